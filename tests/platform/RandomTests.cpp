/*
 * Checks that a seed fixes the sequence of draws and that the values stay within their bounds,
 * including empty ranges.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/platform.h"

namespace {

using platform::Random;

std::vector<int> draws(Random& r) {
    std::vector<int> out;
    for (int i = 0; i < 200; ++i) out.push_back(r.range(0, 15));
    return out;
}

TEST(Random, TheSameSeedGivesTheSameDrawsWithinTheirRanges) {
    Random a(42), b(42), c(43);
    const std::vector<int> first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 15);  // the upper bound of an integer range is never drawn
    }
    // With 200 draws over 15 values, each value should turn up, so a generator stuck in part of
    // its range fails.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 15u);
    a.seed(42);
    EXPECT_EQ(draws(a), first);

    // An empty or reversed range yields its first argument.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    EXPECT_FLOAT_EQ(a.range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 100; ++i) {
        const float v = a.value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

}  // namespace

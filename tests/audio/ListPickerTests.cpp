#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "audio/ListPicker.h"

namespace {

// `cycles` whole cycles of draws.
std::vector<std::vector<int>> cyclesOf(ListPicker& picker, int count, int cycles) {
    std::vector<std::vector<int>> out{std::size_t(cycles)};
    for (auto& cycle : out)
        for (int i = 0; i < count; ++i) cycle.push_back(picker.pickRandomIndex());
    return out;
}

TEST(ListPicker, OneSlotIsDrawnEveryTime) {
    ListPicker picker(1, 7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(picker.pickRandomIndex(), 0);
}

TEST(ListPicker, NoSlotsDrawNothing) {
    ListPicker picker(0, 7);
    EXPECT_EQ(picker.pickRandomIndex(), -1);
    picker.init(-3);
    EXPECT_EQ(picker.pickRandomIndex(), -1);
}

// Every cycle draws each slot once; the next never opens with the slot that closed the last.
TEST(ListPicker, EachCycleDrawsEverySlotOnceAndNoSlotTwiceInARow) {
    for (int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        ListPicker picker(count, 11);
        int previous = -1;
        for (const std::vector<int>& cycle : cyclesOf(picker, count, 200)) {
            std::vector<int> sorted = cycle;
            std::sort(sorted.begin(), sorted.end());
            for (int slot = 0; slot < count; ++slot) EXPECT_EQ(sorted[std::size_t(slot)], slot);
            EXPECT_NE(cycle.front(), previous);
            previous = cycle.back();
        }
    }
}

// Over three slots, each slot takes each place of a cycle: the highest is not always last.
TEST(ListPicker, ThreeSlotsComeInEveryOrder) {
    ListPicker picker(3, 5);
    std::array<std::array<int, 3>, 3> place{};
    for (const std::vector<int>& cycle : cyclesOf(picker, 3, 600))
        for (int i = 0; i < 3; ++i) ++place[std::size_t(cycle[std::size_t(i)])][std::size_t(i)];
    for (int slot = 0; slot < 3; ++slot)
        for (int i = 0; i < 3; ++i) EXPECT_GT(place[std::size_t(slot)][std::size_t(i)], 120);
}

// Two slots must alternate to avoid a repeat, but which comes first is the draw's.
TEST(ListPicker, TwoSlotsAlternateFromEitherStart) {
    int startsWithOne = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ListPicker picker(2, seed);
        const int first = picker.pickRandomIndex();
        startsWithOne += first;
        for (int i = 1; i < 8; ++i) EXPECT_EQ(picker.pickRandomIndex(), (first + i) % 2);
    }
    EXPECT_GT(startsWithOne, 5);
    EXPECT_LT(startsWithOne, 35);
}

TEST(ListPicker, TheSameSeedGivesTheSameOrder) {
    ListPicker a(5, 99), b(5, 99);
    EXPECT_EQ(cyclesOf(a, 5, 4), cyclesOf(b, 5, 4));
}

}  // namespace

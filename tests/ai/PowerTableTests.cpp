#include <gtest/gtest.h>

#include <cmath>

#include "ai/PowerTable.h"

namespace {

struct PowerCase {
    float s;
    int power;
};

// Rows are tested in order, so where two overlap the lower power wins; below one unit the power
// is 100, not 20.
TEST(PowerTable, GivesEachDistanceItsPower) {
    const PowerCase cases[] = {
        {-1, 100},  {0, 100},       {0.5f, 100}, {0.999f, 100}, {1, 20},
        {2.5f, 20}, {2.5001f, 30},  {3, 30},     {3.5f, 30},    {3.5001f, 40},
        {4, 40},    {5.5f, 50},     {6.5f, 60},  {7.5f, 70},    {7.5001f, 80},
        {8.5f, 80}, {8.5001f, 125}, {8.6f, 125}, {40, 125},     {NAN, 100},
    };
    for (const PowerCase& c : cases) EXPECT_EQ(PowerTable::powerFor(c.s), c.power) << "s = " << c.s;
}

}  // namespace

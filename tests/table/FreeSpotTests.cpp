// The place a returned ball takes: its spot when free, else the nearest free place on its line
// along the table, behind the spot before in front of it, never against another ball.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "table/FreeSpot.h"

using platform::Vec3;

namespace {

constexpr float kR = 0.125f;
// Centre to centre when a ball is placed straight past another on its line.
constexpr float kStep = 2 * kR + FreeSpot::kClearance;
const Vec3 kSpot{-4, -2.3f, 0};
const FreeSpot::Span kBed{-13.175f, -2.025f};

struct Case {
    const char* label;
    std::vector<Vec3> others;
    FreeSpot::Span span;
    // Where the ball lands along x; none when the line has no free place.
    std::optional<float> x;
};

class FreeSpotCase : public ::testing::TestWithParam<Case> {};

TEST_P(FreeSpotCase, LandsOnTheNearestFreePlaceOfItsLineAndTouchesNothing) {
    const Case& c = GetParam();
    const std::optional<Vec3> at = FreeSpot::along(kSpot, kR, c.others, c.span);
    ASSERT_EQ(at.has_value(), c.x.has_value());
    if (!at) return;
    EXPECT_NEAR(at->x, *c.x, 1e-4f);
    EXPECT_EQ(at->z, kSpot.z);
    EXPECT_EQ(at->y, kSpot.y);
    EXPECT_TRUE(FreeSpot::isFree(*at, kR, c.others));
    for (const Vec3& o : c.others) EXPECT_GT(platform::distance(*at, o), 2 * kR);
}

const float kOffLine = 0.2f;
const float kPastOffLine =
    -4 + 0.1f + std::sqrt(std::pow(2 * kR + FreeSpot::kClearance / 2, 2.0f) - kOffLine * kOffLine) +
    FreeSpot::kClearance / 2;

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpotCase,
    ::testing::Values(
        Case{"EmptyTableKeepsTheSpot", {}, kBed, -4.0f},
        Case{"BallOnTheSpotSendsItBehind", {kSpot}, kBed, -4 + kStep},
        // A rack leaves this gap between its balls: the apex's neighbour does not take a spot.
        Case{"NeighbourAtTheRacksGapLeavesTheSpotFree",
             {{-4 + 2 * kR + 0.002f, -2.3f, 0}},
             kBed,
             -4.0f},
        Case{"ARowBehindIsSteppedPastBallByBall",
             {kSpot, {-4 + kStep + 0.1f, -2.3f, 0}, {-4 + 2 * kStep + 0.15f, -2.3f, 0}},
             kBed,
             -4 + 3 * kStep + 0.15f},
        Case{"ABallAcrossTheLineCoversLess", {{-3.9f, -2.3f, kOffLine}}, kBed, kPastOffLine},
        Case{"ABallBesideTheLineCoversNothing", {{-4, -2.3f, 2 * kR + 0.01f}}, kBed, -4.0f},
        Case{"NoRoomBehindBeforeTheCushionGoesInFront",
             {kSpot, {-4 + kStep, -2.3f, 0}},
             {-13.175f, -4 + kStep + 0.1f},
             -4 - kStep},
        Case{"TheWholeLineCovered", {kSpot}, {-4.1f, -3.9f}, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace

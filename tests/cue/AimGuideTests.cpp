#include <gtest/gtest.h>

#include <cmath>

#include "cue/AimGuide.h"

using platform::Vec3;

namespace {

constexpr float kR = 0.125f;
const AimGuide::Cloth kMu;
constexpr float kPi = 3.14159265f;

float degrees(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(glm::dot(platform::normalizeOrZero(a), platform::normalizeOrZero(b)),
                                -1.0f, 1.0f)) *
           180 / kPi;
}

// Aimed along +x at an object ball two radii from the contact, cut by `cutDeg`, the cue ball
// `travel` units before the contact.
AimGuide::Shot cut(float cutDeg, float travel, float tipHeight, float speed = 4) {
    const float a = cutDeg * kPi / 180;
    AimGuide::Shot s;
    s.cue = Vec3(-travel, 0, 0);
    s.aim = Vec3(1, 0, 0);
    s.contactDistance = travel;
    s.object = Vec3(2 * kR * std::cos(a), 0, 2 * kR * std::sin(a));
    s.speed = speed;
    s.tipHeight = tipHeight;
    return s;
}

Vec3 finalDirection(const AimGuide& g) {
    const auto& p = g.cuePath;
    return p.size() < 2 ? Vec3(0) : p.back() - p[p.size() - 2];
}

TEST(AimGuide, GhostSitsWhereTheCueBallTouchesAndTheObjectBallLeavesAlongTheCentres) {
    AimGuide::Shot s = cut(0, 0, 0);
    s.cue = Vec3(-3, 0.5f, 2);
    s.aim = Vec3(2, 0.3f, 1);  // a tilted aim counts only for its level part
    s.contactDistance = 1.5f;
    const Vec3 aim = platform::normalizeOrZero(Vec3(2, 0, 1));
    s.object = s.cue + aim * 1.5f + Vec3(0.1f, 0, 0.2f);
    const AimGuide g = AimGuide::plan(s, kMu, 1);
    EXPECT_NEAR(platform::distance(g.ghost, s.cue + aim * 1.5f), 0, 1e-5f);
    EXPECT_NEAR(platform::distance(g.objectDirection,
                                   platform::normalizeOrZero(Vec3(0.1f, 0, 0.2f))),
                0, 1e-5f);
    ASSERT_FALSE(g.cuePath.empty());
    EXPECT_NEAR(platform::distance(g.cuePath.front(), g.ghost), 0, 1e-6f);
}

struct RunCase {
    const char* label;
    float cutDeg, travel, tipHeight;
    // Angle of the cue ball's run, once it rolls, from the line of aim, degrees.
    float minDeg, maxDeg;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.label; }
};

class CueBallRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(CueBallRunTest, LeavesAtTheAngleTheSpinGives) {
    const RunCase& c = GetParam();
    const AimGuide g = AimGuide::plan(cut(c.cutDeg, c.travel, c.tipHeight), kMu, 50);
    ASSERT_GE(g.cuePath.size(), 2u);
    const float angle = degrees(finalDirection(g), Vec3(1, 0, 0));
    EXPECT_GE(angle, c.minDeg);
    EXPECT_LE(angle, c.maxDeg);
    // A cut sends the two balls off on either side of the line of aim.
    if (c.cutDeg > 0) {
        EXPECT_LT(finalDirection(g).z * g.objectDirection.z, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, CueBallRunTest,
    ::testing::Values(
        // A stun shot off the contact leaves along the tangent line, 90° off the object ball's.
        RunCase{"stun_half_ball_along_the_tangent", 30, 0, 0, 59.9f, 60.1f},
        // A rolling ball at a half-ball hit leaves about 30° off the aim (the 30° rule).
        RunCase{"rolling_half_ball_thirty_degrees", 30, 0, 0.4f, 30, 36},
        RunCase{"rolling_quarter_ball_near_thirty_too", 48.6f, 0, 0.4f, 27, 36},
        // A stun shot from far off has rolled by the contact.
        RunCase{"long_stun_has_rolled", 30, 6, 0, 30, 36},
        // Follow pulls the run towards the aim, draw away from it past the tangent.
        RunCase{"follow_half_ball", 30, 0, 0.5f, 20, 33},
        RunCase{"draw_half_ball", 30, 0, -0.4f, 75, 120},
        RunCase{"draw_full_ball_comes_back", 0, 0, -0.4f, 179.9f, 180},
        RunCase{"follow_full_ball_goes_through", 0, 0, 0.4f, 0, 0.1f}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST(AimGuide, NoRunForAStunFullHitOrABallThatStopsShort) {
    EXPECT_TRUE(AimGuide::plan(cut(0, 0, 0), kMu, 2).cuePath.empty());
    // At 0.5 units/s the ball rolls about 0.15 units and stops well short of the contact.
    EXPECT_TRUE(AimGuide::plan(cut(30, 3, 0, 0.5f), kMu, 2).cuePath.empty());
    EXPECT_TRUE(AimGuide::plan(cut(30, 0, 0, 0), kMu, 2).cuePath.empty());
}

TEST(AimGuide, RunIsCutToItsLengthAndBendsSmoothly) {
    const AimGuide g = AimGuide::plan(cut(30, 0.5f, -0.5f, 10), kMu, 1.6f);
    ASSERT_GE(g.cuePath.size(), 3u);
    float length = 0;
    for (std::size_t i = 1; i < g.cuePath.size(); ++i) {
        length += platform::distance(g.cuePath[i], g.cuePath[i - 1]);
        if (i >= 2) {
            EXPECT_LT(degrees(g.cuePath[i] - g.cuePath[i - 1], g.cuePath[i - 1] - g.cuePath[i - 2]),
                      15)
                << "kink at point " << i;
        }
    }
    EXPECT_NEAR(length, 1.6f, 1e-3f);
}

TEST(AimGuide, CircleIsClosedAndRound) {
    const Vec3 c(1, 2, 3);
    const auto points = AimGuide::circle(c, 0.125f, 40);
    ASSERT_EQ(points.size(), 41u);
    EXPECT_EQ(points.front(), points.back());
    for (const Vec3& p : points) {
        EXPECT_NEAR(platform::distance(p, c), 0.125f, 1e-5f);
        EXPECT_FLOAT_EQ(p.y, 2);
    }
}

}  // namespace

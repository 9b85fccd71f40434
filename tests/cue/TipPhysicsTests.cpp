// The stroke at a chosen tip, measured through the game's own shot flags (--spin, --elevation,
// --trace) and set against the ideal sphere on this table's cloth: draw and follow, side spin
// off a cushion, the swerve of an elevated cue, squirt, and the plain centre stroke.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "cue/CueStroke.h"
#include "scenes/TableDef.h"

namespace {

struct Sample {
    float t, x, z, vx, vz, wx, wy, wz;
};

// The cue ball's trace, every frame, of one shot run.
std::vector<Sample> cueBallTrace(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"--headless", "--settings", ::testing::TempDir() + "/tip.db", "--trace", "1"});
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::run(args, out, err), 0) << err.str();
    std::vector<Sample> samples;
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) {
        Sample s{};
        char name[32];
        if (std::sscanf(line.c_str(), "trace t=%f %31s x=%f z=%f vx=%f vz=%f wx=%f wy=%f wz=%f",
                        &s.t, name, &s.x, &s.z, &s.vx, &s.vz, &s.wx, &s.wy, &s.wz) == 9 &&
            std::string(name) == "WhiteBall")
            samples.push_back(s);
    }
    return samples;
}

std::string spin(float side, float vertical) {
    char text[32];
    std::snprintf(text, sizeof text, "%g,%g", side, vertical);
    return text;
}

const TableDef kTable;
const float kR = kTable.ballRadius;
// Sliding friction's deceleration on the cloth, units/s².
const float kSlide = kTable.clothFriction * kTable.gravity;

// The first sample of a ball rolling along +x without slip (its surface at rest on the cloth).
const Sample* naturalRoll(const std::vector<Sample>& trace, std::size_t from = 0) {
    for (std::size_t i = from; i < trace.size(); ++i) {
        const Sample& s = trace[i];
        if (std::abs(s.vx) > 0.05f && std::abs(s.vx + kR * s.wz) < 0.02f * std::abs(s.vx))
            return &s;
    }
    return nullptr;
}

// Cue ball alone along the table from x = -12: a tip at b (fraction of the radius, top
// positive) gives the ideal sphere the spin 5·v0·b/(2R); the cloth then brings it to natural
// roll at 5/7·v0·(1 + b) after sliding (v0² − v²)/(2·μ·g). Draw slides longest and rolls
// slowest, follow at 0.4 rolls at once at the stroke's own speed.
struct RollCase {
    float speed, vertical;
};

class DrawAndFollow : public ::testing::TestWithParam<RollCase> {};

TEST_P(DrawAndFollow, RollsOnAtTheIdealSpheresSpeedAndDistance) {
    const auto [speed, vertical] = GetParam();
    const std::vector<Sample> trace =
        cueBallTrace({"--only", "WhiteBall", "--place", "WhiteBall:-12.5:0", "--aim", "90",
                      "--speed", std::to_string(speed), "--spin", spin(0, vertical)});
    ASSERT_FALSE(trace.empty());
    const float v0 = TableDef::toUnits(speed);
    const float rolling = 5.0f / 7.0f * v0 * (1 + vertical);
    const Sample* roll = naturalRoll(trace);
    ASSERT_NE(roll, nullptr);
    EXPECT_NEAR(roll->vx, rolling, 0.15f * rolling);
    const float slid = (v0 * v0 - rolling * rolling) / (2 * kSlide);
    // The trace's first line comes a frame after the strike: a ball that rolls at once is seen
    // rolling a frame's travel on.
    EXPECT_NEAR(roll->x + 12.5f, slid, 0.15f * slid + v0 / 60 + 0.01f);
    // Follow and draw turn the ball about the axis across its path, and the right way: topspin
    // is negative about z for a ball going along +x. The first line comes a step after the
    // strike, which the cloth's friction has turned by μ·g·dt·5/(2R), about 3 rad/s.
    const Sample& first = trace.front();
    const float spinAtStrike = -2.5f * v0 * vertical / kR;
    EXPECT_NEAR(first.wz, spinAtStrike, 0.15f * std::abs(spinAtStrike) + 4);
    EXPECT_NEAR(first.wy, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Tips, DrawAndFollow,
                         ::testing::Values(RollCase{1, -0.4f}, RollCase{1, 0}, RollCase{1, 0.4f},
                                           RollCase{3, -0.4f}, RollCase{3, 0}, RollCase{3, 0.4f}));

// The first sample of a ball at rest: neither moving nor turning.
const Sample* firstRest(const std::vector<Sample>& trace) {
    for (const Sample& s : trace)
        if (std::hypot(s.vx, s.vz) < 0.01f &&
            std::abs(s.wx) + std::abs(s.wy) + std::abs(s.wz) < 0.1f)
            return &s;
    return nullptr;
}

// A straight hit on a ball just ahead: the cue ball stops dead in the collision and keeps its
// spin, which the cloth turns into (2/7)·R·ω: draw comes back, a stun stays, follow runs on.
// Measured where the cue ball first comes to rest, before the object ball can come back off
// the foot cushion. The balls' rub at the hit takes about an eighth of a 1 m/s stroke's spin
// (its friction falls with speed: a thirtieth at 3 m/s), so a slow draw rests over a third
// short of the ideal sphere's distance and only the direction is held.
TEST(TipPhysics, DrawComesBackStunStaysFollowRunsThrough) {
    const auto after = [](float vertical) {
        const std::vector<Sample> trace =
            cueBallTrace({"--only", "WhiteBall,Ball1", "--place", "WhiteBall:-10:0,Ball1:-9.7:0",
                          "--aim", "90", "--speed", "1", "--spin", spin(0, vertical)});
        const Sample* rest = firstRest(trace);
        EXPECT_NE(rest, nullptr) << "tip " << vertical;
        return rest ? rest->x + 10 : 0.0f;
    };
    const float draw = after(-0.4f), stun = after(0), follow = after(0.4f);
    EXPECT_LT(draw, -0.5f);
    EXPECT_GT(follow, 0.5f);
    EXPECT_LT(std::abs(stun), 0.5f * std::min(-draw, follow));
}

// Straight into the far cushion with side spin: the spin about the vertical axis rubs on the
// rubber, and in Mathavan's impact model the rubber's friction pushes the ball against the way
// its front turns: right-hand side (the front turning to the striker's left) leaves the cushion
// towards the striker's right, left-hand side to the left, and the centre straight back.
TEST(TipPhysics, SideSpinTurnsTheReboundOffACushion) {
    const auto sideways = [](float side) {
        // Along +x from near the foot cushion; the striker's right is +z.
        const std::vector<Sample> trace =
            cueBallTrace({"--only", "WhiteBall", "--place", "WhiteBall:-3.5:0", "--aim", "90",
                          "--speed", "1", "--spin", spin(side, 0), "--frames", "120"});
        for (const Sample& s : trace)
            if (s.vx < -0.5f) return std::atan2(s.vz, -s.vx) * 57.29578f;
        ADD_FAILURE() << "no rebound for side " << side;
        return 0.0f;
    };
    const float right = sideways(0.4f), centre = sideways(0), left = sideways(-0.4f);
    // The squirt sends the side strokes in a few degrees off square, mirrored.
    EXPECT_NEAR(centre, 0, 0.5f);
    EXPECT_GT(right, 3);
    EXPECT_LT(left, -3);
    EXPECT_NEAR(right, -left, 1);
}

// An elevated cue with side spin leaves the ball with spin about its path too: the cloth then
// curves it back across the squirt, towards the side struck (a swerve). Level, it only squirts.
TEST(TipPhysics, ElevatedSideStrokeSwervesTowardsTheSideStruck) {
    const auto drift = [](float elevation) {
        const std::vector<Sample> trace = cueBallTrace(
            {"--only", "WhiteBall", "--place", "WhiteBall:-12.5:0", "--aim", "90", "--speed", "1",
             "--spin", spin(0.4f, 0), "--elevation", std::to_string(elevation), "--frames", "60"});
        return trace.empty() ? 0.0f : trace.back().z;
    };
    // Aiming along +x the striker's right is +z: right side squirts the ball to -z at level.
    const float level = drift(0);
    EXPECT_LT(level, -0.02f);
    // At 45° the swerve to the right wins over the squirt within the second.
    EXPECT_GT(drift(45), 0.05f);
}

// Squirt follows the end-mass model: none at the centre, growing with the offset, a few degrees
// at the miscue limit, and away from the side struck.
TEST(TipPhysics, SquirtGrowsWithTheSideOffsetAndKeepsWithinAFewDegrees) {
    EXPECT_EQ(CueStroke::squirtDeg(0), 0);
    EXPECT_GT(CueStroke::squirtDeg(0.5f), CueStroke::squirtDeg(0.25f));
    EXPECT_GT(CueStroke::squirtDeg(0.25f), 1);
    EXPECT_LT(CueStroke::squirtDeg(0.5f), 5);
    EXPECT_EQ(CueStroke::squirtDeg(-0.3f), -CueStroke::squirtDeg(0.3f));
}

// The stroke never goes past what a cue can do: an offset beyond the miscue limit is brought
// back onto it along its own direction, and the elevation into 0..60°.
TEST(TipPhysics, ATipIsKeptWithinTheMiscueLimitAndTheElevationRange) {
    CueTip far;
    far.offset = platform::Vec2(0.6f, 0.8f);
    far.elevationDeg = 80;
    const CueTip kept = CueStroke::playable(far);
    EXPECT_NEAR(glm::length(kept.offset), CueTip::kMiscueLimit, 1e-5f);
    EXPECT_NEAR(kept.offset.y / kept.offset.x, 0.8f / 0.6f, 1e-4f);
    EXPECT_EQ(kept.elevationDeg, CueTip::kMaxElevationDeg);
    CueTip nan;
    nan.offset = platform::Vec2(std::nanf(""), 0);
    nan.elevationDeg = -5;
    EXPECT_TRUE(CueStroke::playable(nan).isCentre());
}

// The centre of a level cue is the stroke as it always was: the impulse untouched, no spin.
TEST(TipPhysics, ACentreStrokeIsThePlainImpulse) {
    const platform::Vec3 impulse(0.3f, 0.01f, -0.7f);
    const CueStroke s = CueStroke::through(CueTip{}, impulse, kR);
    EXPECT_EQ(s.impulse, impulse);
    EXPECT_EQ(s.angularImpulse, platform::Vec3(0));
}

}  // namespace

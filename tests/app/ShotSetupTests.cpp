// Setting up and watching one shot headless: --place, --only, --speed and --trace, and the one
// line and exit code 2 for each bad value, from the flag's text or from the table it meets.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "scenes/TableDef.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

Outcome play(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"--headless", "--settings", ::testing::TempDir() + "/shot-setup.db"});
    std::ostringstream out, err;
    const int code = GameApp::run(args, out, err);
    return {code, out.str(), err.str()};
}

struct BadSetup {
    std::vector<std::string> args;
    const char* named;
    friend void PrintTo(const BadSetup& c, std::ostream* os) {
        for (const auto& a : c.args) *os << a << ' ';
    }
};

class BadSetupTest : public ::testing::TestWithParam<BadSetup> {};

TEST_P(BadSetupTest, GetsOneLineNamingTheFlagAndExitCodeTwo) {
    const Outcome r = play(GetParam().args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadSetupTest,
    ::testing::Values(
        // The flag's own text.
        BadSetup{{"--place", "Ball1:-8"}, "--place"}, BadSetup{{"--place", "Ball1:x:0"}, "--place"},
        BadSetup{{"--place", ":-8:0"}, "--place"}, BadSetup{{"--place", "Ball1:-8:0,"}, "--place"},
        BadSetup{{"--place", "Ball1:-8:nan"}, "--place"}, BadSetup{{"--only", ""}, "--only"},
        BadSetup{{"--only", "Ball1,,Ball2"}, "--only"}, BadSetup{{"--speed", "0"}, "--speed"},
        BadSetup{{"--speed", "25"}, "--speed"}, BadSetup{{"--trace", "0"}, "--trace"},
        BadSetup{{"--trace"}, "--trace"}, BadSetup{{"--speed", "1", "--spin", "0.6,0"}, "--spin"},
        BadSetup{{"--speed", "1", "--spin", "0,-0.51"}, "--spin"},
        BadSetup{{"--speed", "1", "--spin", "0.2"}, "--spin"},
        BadSetup{{"--speed", "1", "--spin", "0.1,0.1,0"}, "--spin"},
        BadSetup{{"--speed", "1", "--spin", "x,0"}, "--spin"},
        BadSetup{{"--speed", "1", "--elevation", "61"}, "--elevation"},
        BadSetup{{"--speed", "1", "--elevation", "-1"}, "--elevation"},
        // A tip with no strike to take it.
        BadSetup{{"--spin", "0.2,0"}, "--spin"}, BadSetup{{"--elevation", "30"}, "--elevation"},
        // The table: no such ball, off the cloth, onto another ball, a ball --only took away.
        BadSetup{{"--place", "Ball99:-8:0"}, "--place"},
        BadSetup{{"--place", "Ball1:0:0"}, "--place"},
        BadSetup{{"--place", "Ball1:-8:2.99"}, "--place"},
        BadSetup{{"--place", "Ball1:-11:0.1"}, "--place"},
        BadSetup{{"--only", "WhiteBall", "--place", "Ball1:-8:0"}, "--place"},
        BadSetup{{"--only", "Ball99"}, "--only"}));

// Two balls left, the object ball moved into the cue ball's line, the cue ball struck at 1 m/s:
// every 30 frames a line for each ball that moves, in the trace format, and at rest one for each
// ball that moved, standing still; 1 m/s is 4.37 units/s, and the cue ball slides off at that
// (less what a frame of sliding friction takes).
TEST(ShotSetup, PlacedBallsAloneAreStruckAtTheSpeedAskedAndTraced) {
    const Outcome r = play({"--only", "WhiteBall,Ball1", "--place", "Ball1:-8:0,WhiteBall:-11:0",
                            "--speed", "1", "--aim", "90", "--trace", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream in(r.out);
    std::string text;
    int traces = 0;
    float firstSpeed = -1;
    std::string last;
    while (std::getline(in, text)) {
        if (text.rfind("trace ", 0) != 0) continue;
        // The line is exactly what its numbers print as, with 3 and 4 decimals.
        float t, x, z, vx, vz, wx, wy, wz;
        char name[32];
        ASSERT_EQ(
            std::sscanf(text.c_str(), "trace t=%f %31s x=%f z=%f vx=%f vz=%f wx=%f wy=%f wz=%f", &t,
                        name, &x, &z, &vx, &vz, &wx, &wy, &wz),
            9)
            << text;
        char again[224];
        std::snprintf(again, sizeof again,
                      "trace t=%.3f %s x=%.4f z=%.4f vx=%.4f vz=%.4f wx=%.4f wy=%.4f wz=%.4f", t,
                      name, x, z, vx, vz, wx, wy, wz);
        EXPECT_EQ(text, again);
        EXPECT_TRUE(std::string(name) == "WhiteBall" || std::string(name) == "Ball1") << text;
        if (firstSpeed < 0) firstSpeed = vx;
        ++traces;
        last = text;
    }
    EXPECT_GT(traces, 10);
    EXPECT_NEAR(firstSpeed, TableDef::toUnits(1), 0.2f);
    EXPECT_NE(r.out.find("whiteBallHitBall Ball1"), std::string::npos) << r.out;
    // The last trace lines are the resting ones, just before the rest line.
    EXPECT_NE(last.find("vx=0.0000 vz=0.0000 wx="), std::string::npos) << last;
    EXPECT_NE(r.out.find(last + "\n"), std::string::npos);
    EXPECT_NE(r.out.find("rest: every ball at rest"), std::string::npos);
}

// A shot run with computers in the seats is the turn's one stroke: the computer whose turn it
// is waits as a person would, and never strikes the rolling cue ball a second time.
TEST(ShotSetup, AComputerInTheSeatNeverStrikesTheShotRunsRollingBall) {
    for (const char* level : {"0", "2"}) {
        const Outcome r = play({"--humans", "0", "--computers", "2", "--level", level, "--only",
                                "WhiteBall", "--speed", "1", "--trace", "1"});
        ASSERT_EQ(r.code, 0) << r.err;
        std::size_t strokes = 0;
        for (std::size_t at = r.out.find("fireBall"); at != std::string::npos;
             at = r.out.find("fireBall", at + 1))
            ++strokes;
        EXPECT_EQ(strokes, 1u) << "level " << level << "\n" << r.out.substr(0, 2000);
    }
}

// A shot that decides the match (the 8 down early loses it) ends the run when the balls stop,
// and the report says they stopped: it is no run cut off with its balls still rolling.
TEST(ShotSetup, AShotThatDecidesTheMatchEndsAtRestAndPasses) {
    const Outcome r = play({"--scene", "5", "--only", "WhiteBall,Ball8", "--place",
                            "WhiteBall:-5:-0.25,Ball8:-3:1.75", "--aim", "45", "--speed", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("gameover"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("rest: every ball at rest"), std::string::npos) << r.out;
}

// Full power is the table's 11 m/s.
TEST(ShotSetup, FullPowerSendsTheCueBallAtElevenMetresPerSecond) {
    const Outcome r = play(
        {"--only", "WhiteBall", "--aim", "90", "--power", "1", "--trace", "1", "--frames", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto at = r.out.find("vx=");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NEAR(TableDef::toMetres(std::stof(r.out.substr(at + 3))), 11, 0.3f);
}

}  // namespace

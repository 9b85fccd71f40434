// The pool tables under the official rules, asked for on the command line for one run: a
// position set up with --only and --place, one shot, and the official judgement in the report.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

struct OfficialSceneCase {
    const char* label;
    const char* scene;
    const char* only;
    const char* place;
    const char* aim;
    const char* speed;
    // The referee the report names, and the card of its judgement.
    const char* rules;
    const char* card;
    friend void PrintTo(const OfficialSceneCase& c, std::ostream* os) { *os << c.label; }
};

class OfficialRulesFromTheCommandLine : public ::testing::TestWithParam<OfficialSceneCase> {};

TEST_P(OfficialRulesFromTheCommandLine, JudgesTheShotByTheOfficialRules) {
    const OfficialSceneCase& c = GetParam();
    const std::string store = ::testing::TempDir() + "/official-scene-" + c.label + ".db";
    std::remove(store.c_str());
    std::ostringstream out, err;
    const std::vector<std::string> args{
        "--headless", "--scene", c.scene,       "--rules", "official", "--language", "en",
        "--humans",   "2",       "--computers", "0",       "--only",   c.only,       "--place",
        c.place,      "--aim",   c.aim,         "--speed", c.speed,    "--settings", store};
    ASSERT_EQ(GameApp::run(args, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(std::string("showTitleCard ") + c.card + "\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(std::string("rules: ") + c.rules + "\n"), std::string::npos)
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, OfficialRulesFromTheCommandLine,
    ::testing::Values(
        // The break sends the 8 into the corner next to it.
        OfficialSceneCase{"EightOnTheBreak", "5", "WhiteBall,Ball8,Ball3",
                          "WhiteBall:-3.4:1.4,Ball8:-2.5:2.3", "45", "2", "OfficialEightBall",
                          "The 8 on the break is re-spotted."},
        // The 2 stands in front of the cue ball, the 1 elsewhere.
        OfficialSceneCase{"NineBallHigherBallFirst", "20", "WhiteBall,Ball1,Ball2",
                          "WhiteBall:-12:-2,Ball2:-10:-2,Ball1:-8:2", "90", "1", "OfficialNineBall",
                          "FOUL - Lowest ball not hit first: ball in hand."},
        // The cue ball alone runs into the corner.
        OfficialSceneCase{"RaceScratch", "3", "WhiteBall,Ball5", "WhiteBall:-3.4:1.4,Ball5:-6:0",
                          "45", "2", "OfficialRace", "FOUL - Cue ball pocketed: ball in hand."}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace

// The snooker and carom tables open from the command line and judge a shot by their rules.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/GameApp.h"

namespace {

struct SceneCase {
    const char* label;
    const char* scene;
    const char* named;
    // The referee the report names.
    const char* rules;
    // The card of the judgement of a soft shot straight up the table from the break.
    const char* card;
    friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.label; }
};

class RuleSceneFromTheCommandLine : public ::testing::TestWithParam<SceneCase> {};

TEST_P(RuleSceneFromTheCommandLine, OpensHeadlessAndJudgesAShotByItsRules) {
    const SceneCase& c = GetParam();
    const std::string store = ::testing::TempDir() + "/rule-scene-" + c.label + ".db";
    std::remove(store.c_str());
    std::ostringstream out, err;
    const int code = GameApp::run({"--headless", "--scene", c.scene, "--humans", "2", "--computers",
                                   "0", "--aim", "0", "--power", "0.2", "--settings", store},
                                  out, err);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find(std::string("scene ") + c.scene + " " + c.named), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(std::string("showTitleCard ") + c.card + "\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("rest: every ball at rest"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(std::string("rules: ") + c.rules + "\n"), std::string::npos)
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RuleSceneFromTheCommandLine,
    ::testing::Values(
        // Up the table from the head string the cue ball meets only the cushion.
        SceneCase{"ThreeCushion", "6", "3Cushion", "PoolGameScript3Bandas", "FAULT"},
        // The green stands on the cue ball's way before any red.
        SceneCase{"Snooker", "7", "Snooker", "PoolGameScriptSnooker",
                  "FOUL - Wrong ball touched. -1 point"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

}  // namespace

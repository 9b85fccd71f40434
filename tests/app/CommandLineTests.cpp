#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace {

struct BadFlag {
    std::vector<std::string> args;
    const char* named;
    friend void PrintTo(const BadFlag& c, std::ostream* os) {
        for (const auto& a : c.args) *os << a << ' ';
    }
};

class BadFlagTest : public ::testing::TestWithParam<BadFlag> {};

TEST_P(BadFlagTest, GetsOneLineNamingTheFlagAndExitCodeTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::run(GetParam().args, out, err), 2);
    const std::string text = err.str();
    EXPECT_NE(text.find(GetParam().named), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BadFlagTest,
    ::testing::Values(
        BadFlag{{"--bogus"}, "--bogus"}, BadFlag{{"--scene"}, "--scene"},
        BadFlag{{"--scene", "three"}, "--scene"}, BadFlag{{"--scene", "-1"}, "--scene"},
        BadFlag{{"--frames", "0"}, "--frames"}, BadFlag{{"--frame-time", "1"}, "--frame-time"},
        BadFlag{{"--frame-time", "nan"}, "--frame-time"}, BadFlag{{"--power", "2"}, "--power"},
        BadFlag{{"--aim", "400"}, "--aim"}, BadFlag{{"--language", "fr"}, "--language"},
        BadFlag{{"--seed", "x1"}, "--seed"}, BadFlag{{"--strike-frame", "0"}, "--strike-frame"},
        BadFlag{{"--humans", "3"}, "--humans"}, BadFlag{{"--level", "9"}, "--level"},
        BadFlag{{"--size", "12x"}, "--size"},
        BadFlag{{"--screenshot-frames", "-1"}, "--screenshot-frames"},
        BadFlag{{"--input", "/nonexistent/script"}, "/nonexistent/script"}));

TEST(CommandLine, GoodFlagsAreTaken) {
    auto parsed = CommandLine::parse({"--headless", "--scene", "5", "--frames", "30",
                                      "--frame-time", "0.01", "--seed", "7", "--language", "es",
                                      "--aim", "45", "--power", "0.5", "--verbose"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
    const CommandLine& c = std::get<CommandLine>(parsed);
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.scene, 5);
    EXPECT_EQ(c.frames, 30);
    EXPECT_FLOAT_EQ(c.frameTime, 0.01f);
    EXPECT_EQ(c.seed, 7u);
    EXPECT_EQ(c.language, "Spanish");
    EXPECT_FLOAT_EQ(*c.aim, 45.0f);
    EXPECT_FLOAT_EQ(c.power, 0.5f);
    EXPECT_TRUE(c.verbose);
}

TEST(HeadlessRun, PrintsTheShotThePocketedBallsAndTheRest) {
    const std::string settings = ::testing::TempDir() + "/billiards-headless.db";
    std::ostringstream out, err;
    const int code = GameApp::run(
        {"--headless", "--scene", "3", "--aim", "90", "--power", "1", "--settings", settings}, out,
        err);
    EXPECT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("fireBall"), std::string::npos) << text;
    EXPECT_NE(text.find("whiteBallHitBall Ball1"), std::string::npos) << text;
    EXPECT_NE(text.find("rest: every ball at rest"), std::string::npos) << text;
    EXPECT_NE(text.find("shots: 1"), std::string::npos) << text;
}

TEST(HeadlessRun, SceneNotInTheBuildFails) {
    std::ostringstream out, err;
    EXPECT_EQ(
        GameApp::run({"--headless", "--scene", "12", "--settings", ::testing::TempDir() + "/b.db"},
                     out, err),
        1);
}

}  // namespace

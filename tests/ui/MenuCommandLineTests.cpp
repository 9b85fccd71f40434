// The command line of the menus: where a run starts, the choice of main menu, and the stored
// match request left to the menus.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "support/ScratchDir.h"

namespace {

// Checks the parser alone, then whole runs of the game against a settings file on disk. The
// parsing tests read a variant that holds either the accepted command line or the text of a
// refusal. The run tests start the game through one fixture, let the run end, then open the same
// file afresh to see what it left behind. Anything a run writes to its error stream fails the test
// as well.
int sceneOf(const std::vector<std::string>& args) {
    const auto parsed = CommandLine::parse(args);
    return std::holds_alternative<CommandLine>(parsed) ? std::get<CommandLine>(parsed).scene : -1;
}

TEST(MenuCommandLine, AWindowStartsAtTheStartSceneAndHeadlessAtATable) {
    EXPECT_EQ(sceneOf({}), SceneIndex::Start);
    EXPECT_EQ(sceneOf({"--scene", "5"}), SceneIndex::EightBallClassic);
    EXPECT_EQ(sceneOf({"--headless"}), SceneIndex::EightBallRace);
    EXPECT_EQ(sceneOf({"--headless", "--scene", "0"}), SceneIndex::Start);
}

TEST(MenuCommandLine, MenuFlagTakesMainOrAltOnly) {
    const struct {
        std::vector<std::string> args;
        int menu;  // -1: refused
    } cases[] = {{{"--menu", "alt"}, 1},
                 {{"--menu", "main"}, 0},
                 {{"--menu", "ALT"}, -1},
                 {{"--menu", ""}, -1},
                 {{"--menu"}, -1}};
    for (const auto& c : cases) {
        const auto parsed = CommandLine::parse(c.args);
        if (c.menu < 0) {
            ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
            const std::string& error = std::get<std::string>(parsed);
            EXPECT_NE(error.find("--menu"), std::string::npos) << error;
        } else {
            ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
            EXPECT_EQ(std::get<CommandLine>(parsed).menu, c.menu);
        }
    }
    // Without the flag the choice stays empty, which differs from "main": that one is an explicit
    // 0.
    EXPECT_FALSE(std::get<CommandLine>(CommandLine::parse({})).menu.has_value());
    EXPECT_NE(CommandLine::usage().find("--menu"), std::string::npos);
}

class MenuRun : public ::testing::Test {
protected:
    // Must stay above `settings`, whose initialiser calls dir.path(): members are initialised in
    // the order they are declared.
    const test_support::ScratchDir dir{"menu-run"};
    const std::string settings = (dir.path() / "settings.db").string();

    int run(std::vector<std::string> args) {
        args.insert(args.end(), {"--settings", settings});
        std::ostringstream out, err;
        const int code = GameApp::run(args, out, err);
        EXPECT_EQ(err.str(), "");
        return code;
    }
    // Opens the file anew, so it sees what was saved and not a run's memory; -1 means the key is
    // absent.
    int stored(std::string_view key) {
        platform::Log log;
        return platform::SqliteSettings::open(settings, log)->getInt(key, -1);
    }
};

TEST_F(MenuRun, MenuFlagHoldsForItsRunOnly) {
    ASSERT_EQ(run({"--headless", "--scene", "2", "--frames", "2", "--menu", "alt"}), 0);
    EXPECT_EQ(stored(SettingsKeys::MenuAlt), -1);
}

// A window opened straight on a table plays a match for two people at one device, for that run
// only; none of them changes the stored request.
TEST_F(MenuRun, AWindowLeavesTheStoredMatchRequestAsItIs) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    {
        platform::Log log;
        auto store = platform::SqliteSettings::open(settings, log);
        // One person and one computer differ from the two people a table run plays with, so an
        // overwritten request would show.
        store->setInt(SettingsKeys::nomHumans, 1);
        store->setInt(SettingsKeys::nomAI, 1);
    }
    for (const char* scene : {"0", "1", "2"}) {
        ASSERT_EQ(run({"--scene", scene, "--frames", "2"}), 0) << scene;
        EXPECT_EQ(stored(SettingsKeys::nomHumans), 1) << scene;
        EXPECT_EQ(stored(SettingsKeys::nomAI), 1) << scene;
    }
    // Scene 5 is EightBallClassic, a table. The request is not written again between runs, so it
    // must have survived all of them.
    ASSERT_EQ(run({"--scene", "5", "--frames", "2"}), 0);
    EXPECT_EQ(stored(SettingsKeys::nomHumans), 1);
    EXPECT_EQ(stored(SettingsKeys::nomAI), 1);
}

}  // namespace

// The rules a run plays by, as a player launches the game: a choice the menus stored is in force
// in the next run, and --rules holds for its own run only, through the start scene's reload of
// the store, without ever being stored.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "support/ScratchDir.h"

namespace {

class RulesRun : public ::testing::Test {
protected:
    const test_support::ScratchDir dir{"rules-run"};
    const std::string settings = (dir.path() / "settings.db").string();

    void SetUp() override {
        // The consent choice made, so that its panel does not lie over the menus.
        open()->setInt(SettingsKeys::showGDPR, 0);
    }
    std::unique_ptr<platform::Settings> open() {
        platform::Log log;
        return platform::SqliteSettings::open(settings, log);
    }
    // What the stored Rules key holds; -1 when absent.
    int stored() { return open()->getInt(SettingsKeys::Rules, -1); }
    void store(int rules) {
        if (rules < 0)
            open()->deleteKey(SettingsKeys::Rules);
        else
            open()->setInt(SettingsKeys::Rules, rules);
    }

    // The options' screen of a run launched as a player does, from the start scene to the main
    // menu, with the extra flags given.
    std::string optionsScreen(std::vector<std::string> flags = {}) {
        const std::string script = (dir.path() / "script.txt").string();
        std::ofstream(script) << "200 click OptionsButton\n+3 print\n+1 quit\n";
        std::vector<std::string> args = {"--headless", "--scene", "0",       "--language", "en",
                                         "--settings", settings,  "--input", script};
        args.insert(args.end(), flags.begin(), flags.end());
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run(args, out, err), 0) << err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.find("screen: ") != std::string::npos) return line;
        ADD_FAILURE() << "no screen printed: " << out.str();
        return {};
    }
    static bool showsOfficial(const std::string& screen) {
        const bool official = screen.find("RULES: OFFICIAL") != std::string::npos;
        EXPECT_NE(official, screen.find("RULES: GAME") != std::string::npos) << screen;
        return official;
    }
};

TEST_F(RulesRun, AStoredChoiceIsInForceInTheNextRun) {
    for (const int rules : {-1, 0, 1}) {
        SCOPED_TRACE(rules);
        store(rules);
        EXPECT_EQ(showsOfficial(optionsScreen()), rules == 1);
    }
}

TEST_F(RulesRun, TheFlagHoldsForItsRunAndLeavesTheStoredChoiceAsItWas) {
    for (const int rules : {-1, 0, 1}) {
        for (const char* flag : {"game", "official"}) {
            SCOPED_TRACE(std::to_string(rules) + " stored, --rules " + flag);
            store(rules);
            EXPECT_EQ(showsOfficial(optionsScreen({"--rules", flag})),
                      std::string(flag) == "official");
            EXPECT_EQ(stored(), rules);
            // The next run without the flag is back to the stored choice.
            EXPECT_EQ(showsOfficial(optionsScreen()), rules == 1);
        }
    }
}

}  // namespace

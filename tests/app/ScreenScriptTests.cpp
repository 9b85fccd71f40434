// The game run from its command line and worked by scripts that read and tap its screens:
// the scene line at every activation, "print" and "click" on the start and result screens in
// a window and headless, a click on nothing failing the run, and the quit and the window's
// close button ending it from any screen with the settings on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int code = 0;
    std::string out, err;
    // The output's lines that hold `part`, in order.
    std::vector<std::string> lines(const std::string& part) const {
        std::vector<std::string> found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }
};

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

class ScreenScript : public ::testing::Test {
protected:
    fs::path dir;
    std::string settings;

    void SetUp() override {
        dir = fs::path(::testing::TempDir()) /
              ("screen-script-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings = (dir / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game run with `script` as its input, on its own settings file.
    Outcome play(const std::string& script, std::vector<std::string> args) {
        const std::string path = (dir / "script.txt").string();
        std::ofstream(path) << script;
        args.insert(args.end(), {"--input", path, "--settings", settings});
        Outcome r;
        std::ostringstream out, err;
        r.code = GameApp::run(args, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // A value the run left in its settings file, read as the next run would.
    float stored(std::string_view key, float absent) {
        platform::Log log;
        auto store = platform::SqliteSettings::open(settings, log);
        return store->hasKey(key) ? (key == SettingsKeys::AudioVolume ? store->getFloat(key)
                                                                      : float(store->getInt(key)))
                                  : absent;
    }
};

// A winner in one shot: player 1 pots the black with the table open and loses.
const std::vector<std::string> kBlackFirst = {"--scene",  "5",
                                              "--humans", "2",
                                              "--only",   "WhiteBall,Ball8",
                                              "--place",  "Ball8:-7.6:2.3,WhiteBall:-7.6:1.0",
                                              "--aim",    "0",
                                              "--speed",  "1.5"};

struct Flow {
    bool headless;
    bool english;
};

class StartScreenFlow : public ScreenScript, public ::testing::WithParamInterface<Flow> {};

TEST_P(StartScreenFlow, AMatchOpensFrozenBehindItsStartScreenAndPlayRunsIt) {
    const Flow& c = GetParam();
    if (!c.headless && !haveDisplay()) GTEST_SKIP() << "no display";
    std::vector<std::string> args = {"--scene", "3",          "--start-screen",       "--humans",
                                     "2",       "--language", c.english ? "en" : "es"};
    if (c.headless) args.push_back("--headless");
    const std::string playCaption = c.english ? "PLAY" : "JUGAR";
    const Outcome r = play("5 print\n+1 click " + playCaption + "\n+10 print\n+1 quit\n", args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines("scene 3 8BallRace").size(), 1u) << r.out;
    const std::vector<std::string> screens = r.lines("screen: ");
    ASSERT_EQ(screens.size(), 2u) << r.out;
    const std::string title = c.english ? "NORMAL GAME | RACE TO EIGHT | AGAINST A FRIEND"
                                        : "JUEGO NORMAL | CARRERA A OCHO BOLAS | CONTRA UN AMIGO";
    const std::string scores =
        c.english ? "screen: POINTS P1: | 0 | 0 | PLAYER 1 | PLAYER 2 | 0 | POINTS P2: | 0"
                  : "screen: PUNTOS P1: | 0 | 0 | JUGADOR 1 | JUGADOR 2 | 0 | PUNTOS P2: | 0";
    EXPECT_NE(screens[0].find(scores + " | " + title + " | " + playCaption), std::string::npos)
        << screens[0];
    EXPECT_NE(screens[1].find(scores), std::string::npos) << screens[1];
    EXPECT_FALSE(screens[1].ends_with(" | " + playCaption)) << screens[1];
    if (c.headless) {
        // Frozen until PLAY: the game clock stood still for the first frames.
        EXPECT_NE(screens[0].find("t=0.017 screen:"), std::string::npos) << screens[0];
    }
}

INSTANTIATE_TEST_SUITE_P(WindowAndHeadless, StartScreenFlow,
                         ::testing::Values(Flow{true, true}, Flow{true, false}, Flow{false, true},
                                           Flow{false, false}),
                         [](const auto& paramInfo) {
                             return std::string(paramInfo.param.headless ? "Headless" : "Window") +
                                    (paramInfo.param.english ? "English" : "Spanish");
                         });

TEST_F(ScreenScript, ADecidedMatchGoesOnToItsResultScreenAndRetryOpensTheSceneAgain) {
    std::vector<std::string> args = kBlackFirst;
    // Without a network: no house interstitial comes over the replayed match.
    args.insert(args.end(), {"--headless", "--language", "en", "--ads", "offline"});
    const Outcome r = play("400 print\n+1 click RETRY\n+5 print\n+1 quit\n", args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines("scene 5 8BallClassic").size(), 2u) << r.out;
    const std::vector<std::string> screens = r.lines("screen: ");
    ASSERT_EQ(screens.size(), 2u) << r.out;
    EXPECT_NE(
        screens[0].find(
            "screen: POINTS P1: | 0 | PLAYER 1 | OPEN TABLE | PLAYER 2 | OPEN TABLE | POINTS P2: "
            "| 0 | Winner is Player 2 | The 8 ball went down before its group | PLAYER 1 | PLAYER "
            "2 | SHOTS | 1 | 0 | BALLS POTTED | 1 | 0 | FOULS | 0 | 0 | BEST RUN | 1 | 0 | RETRY | "
            "MAIN MENU"),
        std::string::npos)
        << screens[0];
    // Opened by flag, the match played again at once.
    EXPECT_NE(screens[1].find("screen: POINTS P1: | 0 | PLAYER 1 | OPEN TABLE | PLAYER 2 | OPEN "
                              "TABLE | POINTS P2: | 0"),
              std::string::npos)
        << screens[1];
    EXPECT_EQ(screens[1].find("RETRY"), std::string::npos) << screens[1];
}

TEST_F(ScreenScript, MainMenuLeadsToTheGamesMenu) {
    std::vector<std::string> args = kBlackFirst;
    args.insert(args.end(), {"--headless", "--language", "es"});
    const Outcome r = play("400 click MENU PRINCIPAL\n+5 print\n+1 quit\n", args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines("scene 2 Menu").size(), 1u) << r.out;
    const std::vector<std::string> screens = r.lines("screen: ");
    ASSERT_EQ(screens.size(), 1u) << r.out;
    // A first run: the ads consent panel lies over the menu until the player chooses.
    for (const char* shown : {"screen: BILLAR | ", "JUGAR | TUTORIAL / REGLAS | OPCIONES",
                              "Anuncios Personales | Anuncios No Personales"})
        EXPECT_NE(screens[0].find(shown), std::string::npos) << screens[0];
}

TEST_F(ScreenScript, AClickOnNoButtonEndsTheRunInOneLineNamingTheScriptLine) {
    for (const bool headless : {true, false}) {
        if (!headless && !haveDisplay()) continue;
        std::vector<std::string> args = {"--scene", "3", "--start-screen"};
        if (headless) args.push_back("--headless");
        // NEXT only ever follows a won championship stage.
        const Outcome r = play("# start\n2 click PLAY\n+5 click NEXT\n+1 quit\n", args);
        EXPECT_EQ(r.code, 1) << headless;
        EXPECT_EQ(r.err,
                  "billiards: input script line 3: no button 'NEXT' to click on the screen\n");
    }
    // A space that only looks like one is written out, or the caption would seem to be there.
    const Outcome r = play(
        "# start\n2 click PL\xC2\xA0"
        "AY\n+1 quit\n",
        {"--scene", "3", "--start-screen", "--headless"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "billiards: input script line 2: no button 'PL\\xC2\\xA0AY' to click on the screen\n");
}

TEST_F(ScreenScript, ScreenStepsAreCheckedAsTheScriptIsRead) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"1 click\n", "line 1: click needs a button's caption or name"},
        {"1 print\n2 print all\n", "line 2: unexpected 'all'"},
        {"1 quit now\n", "line 1: unexpected 'now'"},
        {"1 close 3\n", "line 1: unexpected '3'"},
    };
    for (const auto& c : cases) {
        const Outcome r = play(c.script, {"--headless"});
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(ScreenScript, AShotStruckByFlagCannotWaitBehindTheStartScreen) {
    for (const char* flag : {"--aim", "--speed"}) {
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run({"--headless", "--start-screen", flag, "1"}, out, err), 2);
        EXPECT_NE(err.str().find(std::string(flag) + " strikes the cue ball on a frozen table"),
                  std::string::npos)
            << err.str();
    }
}

struct Ending {
    const char* name;
    bool headless;
    // The scene the run opens, and where the run is when it ends, and how it ends there.
    std::vector<std::string> scene;
    std::string script;
    // The stored value the end must not lose, read as the next run reads it.
    std::string_view key;
    float value;
};

// The consent answered, then the language button of the options pressed in a Spanish run.
const std::string kChooseEnglish =
    "2 click Anuncios Personales\n+2 click OPCIONES\n+2 click IDIOMA: CASTELLANO\n";

class EndingTest : public ScreenScript, public ::testing::WithParamInterface<Ending> {};

// Each run changes a setting just before it ends, well within the second in which the store
// saves on its own: only the end itself can have saved it.
TEST_P(EndingTest, TheRunEndsCleanlyWithTheSettingsOnDisk) {
    const Ending& c = GetParam();
    if (!c.headless && !haveDisplay()) GTEST_SKIP() << "no display";
    std::vector<std::string> args = c.scene;
    args.insert(args.end(), {"--language", "es"});
    if (c.headless) args.push_back("--headless");
    const Outcome r = play(c.script, args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(stored(c.key, -1), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    FromAnyScreen, EndingTest,
    ::testing::Values(
        // The language chosen in the options over the flag's, which was never stored.
        Ending{"QuitInTheOptions",
               true,
               {"--scene", "2"},
               kChooseEnglish + "+1 quit\n",
               SettingsKeys::isUK,
               1},
        Ending{"CloseInTheOptions",
               false,
               {"--scene", "2"},
               kChooseEnglish + "+1 close\n",
               SettingsKeys::isUK,
               1},
        // The sound, on while never stored, switched off on the pause panel during play.
        Ending{"QuitOnThePausePanel",
               true,
               {"--scene", "3", "--start-screen"},
               "2 click JUGAR\n+2 click PauseButton\n+2 click SoundButton\n+1 quit\n",
               SettingsKeys::AudioVolume,
               0},
        Ending{"CloseOnThePausePanel",
               false,
               {"--scene", "3", "--start-screen"},
               "2 click JUGAR\n+2 click PauseButton\n+2 click SoundButton\n+1 close\n",
               SettingsKeys::AudioVolume,
               0}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace

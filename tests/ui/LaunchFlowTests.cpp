// The whole way from launch to a match, as a player goes it: the start scene, the splash, the
// menu's options (language, sound, controls), a game, the computer as opponent, the start, the
// match's PLAY, and the match running. Played by an input script that clicks the buttons by
// name, in a real window and headless; and the window's close button and the menu's exit,
// which end the game from any screen with what was set kept.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "support/ScratchDir.h"
#include "ui/MenuFixture.h"

namespace {

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Script lines for these steps in turn, a quarter of a second apart, after the launch has had
// the time to reach the menu (it is up within a second).
std::string steps(const std::vector<std::string>& lines) {
    std::string text;
    std::string when = "90";
    for (const std::string& line : lines) {
        text += when + " " + line + "\n";
        when = "+15";
    }
    return text;
}

// The options changed, the screen read before and after the language, then stripes and solids
// against the computer, started and played.
const std::vector<std::string> kToAMatch = {"click OptionsButton",
                                            "print",
                                            "click LanguageButton",
                                            "print",
                                            "click SoundButton",
                                            "click ControlButton",
                                            "click BackButton",
                                            "click PlayButton",
                                            "click ClassicButton",
                                            "click PlayerButton",
                                            "print",
                                            "click StartButton",
                                            "click PLAY"};

class LaunchFlow : public ::testing::Test {
protected:
    test_support::ScratchDir dir{"launch"};
    const std::string settings = (dir.path() / "settings.db").string();
    std::unique_ptr<InputScript> script;
    std::ostringstream out, err;

    void SetUp() override {
        freshStore();
        play(kToAMatch);
    }

    // A store of a run that is not the first: Spanish, the new controls, the sound on, the ads
    // consent chosen.
    void freshStore() {
        dir.clear();
        platform::Log log;
        auto store = platform::SqliteSettings::open(settings, log);
        store->setInt(SettingsKeys::isUK, 0);
        store->setInt(SettingsKeys::ControlGame, 1);
        store->setFloat(SettingsKeys::AudioVolume, 1.0f);
        store->setInt(SettingsKeys::showGDPR, 0);
        store->flush();
    }
    void play(const std::vector<std::string>& lines) {
        auto parsed = InputScript::parse(steps(lines));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed))
            << std::get<std::string>(parsed);
        script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
    }
    CommandLine line(std::vector<std::string> args) {
        args.insert(args.end(), {"--settings", settings, "--frames", "400"});
        auto parsed = CommandLine::parse(args);
        EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
        return std::get<CommandLine>(parsed);
    }
    platform::EngineConfig config() {
        platform::EngineConfig c;
        c.settingsPath = settings;
        return c;
    }
    // The game's scenes, and the match's start screen shown as in the game's own flow, which a
    // run from the start scene is.
    static void prepare(platform::Engine& engine) {
        GameScenes::registerAll(engine);
        RunState::of(engine).showStartScreen = true;
    }

    // The scenes in the order they came, the screens as the script read them, the match the
    // clicks asked for, running, and the options they changed, stored.
    void expectTheWayToTheMatch(platform::Engine& engine) {
        EXPECT_TRUE(script->finished());
        const std::string said = out.str();
        std::size_t at = 0;
        for (const char* line : {"scene 0 Start", "scene 1 Splash", "scene 2 Menu",
                                 "screen: OPCIONES | AUDIO: SI | IDIOMA: CASTELLANO | "
                                 "CONTROL: NUEVO",
                                 "screen: OPTIONS | AUDIO: ON | LANGUAGE: ENGLISH | CONTROL: NEW",
                                 "screen: CLASSIC BILLIARD | VERSUS: COMPUTER | "
                                 "MODE: NORMAL GAME | LEVEL: EASY | START GAME",
                                 "scene 5 8BallClassic"}) {
            at = said.find(line, at);
            EXPECT_NE(at, std::string::npos) << "no '" << line << "' in order in:\n" << said;
            if (at == std::string::npos) return;
        }
        EXPECT_EQ(engine.activeScene().index(), SceneIndex::EightBallClassic);
        EXPECT_EQ(engine.time().timeScale, 1.0f);
        EXPECT_FALSE(RunState::of(engine).isPause);
        platform::Settings& s = engine.settings();
        EXPECT_EQ(s.getInt(SettingsKeys::GameType), SceneIndex::EightBallClassic);
        EXPECT_EQ(s.getInt(SettingsKeys::Enemy), 1);
        EXPECT_EQ(s.getInt(SettingsKeys::nomHumans), 1);
        EXPECT_EQ(s.getInt(SettingsKeys::nomAI), 1);
        EXPECT_EQ(s.getInt(SettingsKeys::modoGame), 0);
        EXPECT_EQ(s.getInt(SettingsKeys::RankChamp), 8);
        EXPECT_EQ(s.getInt(SettingsKeys::isUK, -1), 1);
        EXPECT_TRUE(RunState::of(engine).isUk);
        EXPECT_EQ(s.getFloat(SettingsKeys::AudioVolume, -1), 0.0f);
        EXPECT_EQ(s.getInt(SettingsKeys::ControlGame, -1), 0);
        EXPECT_FALSE(RunState::of(engine).isNuevoControl);
    }
};

TEST_F(LaunchFlow, InAWindow) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const CommandLine options = line({});
    EXPECT_EQ(options.scene, SceneIndex::Start);
    platform::Engine engine(config());
    prepare(engine);
    EXPECT_EQ(WindowRunner(engine, options, out, err, script.get()).run(), 0) << err.str();
    expectTheWayToTheMatch(engine);
}

TEST_F(LaunchFlow, Headless) {
    const CommandLine options = line({"--headless", "--scene", "0"});
    platform::Engine engine(config());
    prepare(engine);
    EXPECT_EQ(HeadlessRunner(engine, options, out, err, script.get()).run(), 0) << err.str();
    expectTheWayToTheMatch(engine);
}

TEST_F(LaunchFlow, ClosingTheWindowOrExitingEndsTheGameAndKeepsTheSettings) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const struct {
        const char* name;
        std::vector<std::string> steps;
        int storedUk;
    } cases[] = {
        {"in the match",
         {"click OptionsButton", "click LanguageButton", "click BackButton", "click PlayButton",
          "click EightBallButton", "click StartButton", "close"},
         1},
        {"at the menu", {"click OptionsButton", "click LanguageButton", "close"}, 1},
        {"by the exit button",
         {"click OptionsButton", "click LanguageButton", "click BackButton", "click ExitButton",
          "click QuitButton"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        play(c.steps);
        {
            const CommandLine options = line({});
            platform::Engine engine(config());
            prepare(engine);
            EXPECT_EQ(WindowRunner(engine, options, out, err, script.get()).run(), 0) << err.str();
            EXPECT_TRUE(script->finished());
            EXPECT_LT(engine.time().frameCount(), 400) << "the game did not end";
        }
        platform::Log log;
        EXPECT_EQ(platform::SqliteSettings::open(settings, log)->getInt(SettingsKeys::isUK, -1),
                  c.storedUk);
    }
}

TEST_F(LaunchFlow, ClosingTheWindowAtTheSplashEndsTheGame) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    auto parsed = InputScript::parse("10 close\n");
    script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
    const CommandLine options = line({});
    platform::Engine engine(config());
    prepare(engine);
    EXPECT_EQ(WindowRunner(engine, options, out, err, script.get()).run(), 0) << err.str();
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Splash);
    EXPECT_LT(engine.time().frameCount(), 20);
}

}  // namespace

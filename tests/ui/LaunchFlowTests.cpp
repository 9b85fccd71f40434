// The whole way from launch to a match, as a player taps it: the start scene, the splash, the
// menu's options (language, sound, controls), a game, the computer as opponent and the start,
// then the match scene. Played by an input script in a real window and headless, with the taps
// at the buttons' places as a twin of the menu, laid out on the same screen, finds them.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "ui/MenuFixture.h"

namespace {

namespace fs = std::filesystem;

// The menu as the run will show it, headless: each press clicks it here too and notes the tap
// for the script, so the next button is looked for where the run will show it.
class FlowScript : public MenuFixture {
protected:
    std::ostringstream lines;

    void TestBody() override {}
    void SetUp() override {
        MenuFixture::SetUp();
        staticValues::isUk = false;
        open();
    }
    void press(const std::string& name, const std::string& when) {
        const platform::GameObject* o = visible(name);
        ASSERT_NE(o, nullptr) << name;
        const platform::Vec2 at = o->getComponent<platform::RectTransform>()->screenRect().center();
        lines << when << " tap " << at.x << " " << at.y << "  # " << name << "\n";
        click(name);
    }

public:
    // Taps on these buttons in turn, after the launch has had the time to reach the menu.
    static std::string build(const std::vector<std::string>& buttons) {
        FlowScript twin;
        twin.SetUp();
        // The menu is up within a second of the launch.
        std::string when = "90";
        for (const std::string& name : buttons) {
            twin.press(name, when);
            when = "+15";
        }
        const std::string text = twin.lines.str();
        twin.TearDown();
        return text;
    }
};

// The options changed, then a match of stripes and solids against the computer.
const std::vector<std::string> kToAMatch = {"OptionsButton", "LanguageButton", "SoundButton",
                                            "ControlButton", "BackButton",     "PlayButton",
                                            "ClassicButton", "PlayerButton",   "StartButton"};

class LaunchFlow : public ::testing::Test {
protected:
    std::string settings;
    std::unique_ptr<InputScript> script;
    std::ostringstream out, err;

    void SetUp() override {
        savedUk_ = staticValues::isUk;
        savedControl_ = staticValues::isNuevoControl;
        freshStore();
        play(kToAMatch);
    }
    // A store of a run that is not the first: Spanish, the new controls, the sound on.
    void freshStore() {
        const fs::path dir =
            fs::path(::testing::TempDir()) /
            ("launch-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        settings = (dir / "settings.db").string();
        platform::Log log;
        auto store = platform::SqliteSettings::open(settings, log);
        store->setInt(SettingsKeys::isUK, 0);
        store->setInt(SettingsKeys::ControlGame, 1);
        store->setFloat(SettingsKeys::AudioVolume, 1.0f);
        store->flush();
    }
    void play(const std::vector<std::string>& buttons) {
        auto parsed = InputScript::parse(FlowScript::build(buttons));
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<InputScript>>(parsed))
            << std::get<std::string>(parsed);
        script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
    }
    void TearDown() override {
        staticValues::isUk = savedUk_;
        staticValues::isNuevoControl = savedControl_;
    }

    CommandLine line(std::vector<std::string> args) {
        args.insert(args.end(), {"--settings", settings, "--frames", "300"});
        auto parsed = CommandLine::parse(args);
        EXPECT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
        return std::get<CommandLine>(parsed);
    }
    platform::EngineConfig config() {
        platform::EngineConfig c;
        c.settingsPath = settings;
        return c;
    }

    // The match the taps asked for, and the options they changed, stored as they go.
    void expectTheRequestedMatch(platform::Engine& engine) {
        EXPECT_TRUE(script->finished());
        EXPECT_EQ(engine.activeScene().index(), SceneIndex::EightBallClassic);
        platform::Settings& s = engine.settings();
        EXPECT_EQ(s.getInt(SettingsKeys::GameType), SceneIndex::EightBallClassic);
        EXPECT_EQ(s.getInt(SettingsKeys::Enemy), 1);
        EXPECT_EQ(s.getInt(SettingsKeys::nomHumans), 1);
        EXPECT_EQ(s.getInt(SettingsKeys::nomAI), 1);
        EXPECT_EQ(s.getInt(SettingsKeys::modoGame), 0);
        EXPECT_EQ(s.getInt(SettingsKeys::RankChamp), 8);
        EXPECT_EQ(s.getInt(SettingsKeys::isUK, -1), 1);
        EXPECT_TRUE(staticValues::isUk);
        EXPECT_EQ(s.getFloat(SettingsKeys::AudioVolume, -1), 0.0f);
        EXPECT_EQ(s.getInt(SettingsKeys::ControlGame, -1), 0);
        EXPECT_FALSE(staticValues::isNuevoControl);
    }

private:
    bool savedUk_ = false, savedControl_ = true;
};

TEST_F(LaunchFlow, InAWindow) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    const CommandLine options = line({});
    EXPECT_EQ(options.scene, SceneIndex::Start);
    platform::Engine engine(config());
    GameScenes::registerAll(engine);
    EXPECT_EQ(WindowRunner(engine, options, err, script.get()).run(), 0) << err.str();
    expectTheRequestedMatch(engine);
}

TEST_F(LaunchFlow, Headless) {
    const CommandLine options = line({"--headless", "--scene", "0"});
    platform::Engine engine(config());
    GameScenes::registerAll(engine);
    EXPECT_EQ(HeadlessRunner(engine, options, out, err, script.get()).run(), 0) << err.str();
    EXPECT_NE(out.str().find("scene 0 Start"), std::string::npos) << out.str();
    expectTheRequestedMatch(engine);
}

// The window's close button ends the game from any screen, with what was set kept; the menu's
// exit does the same after its delay.
TEST_F(LaunchFlow, ClosingTheWindowOrExitingKeepsTheSettings) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    const struct {
        const char* name;
        std::vector<std::string> taps;
        // The frame the window is closed on; 0 leaves it to the taps.
        long closeAt;
        int storedUk;
    } cases[] = {
        {"at the splash", {}, 20, 0},
        {"at the menu", {"OptionsButton", "LanguageButton"}, 125, 1},
        {"in the match", kToAMatch, 260, 1},
        {"by the exit button",
         {"OptionsButton", "LanguageButton", "BackButton", "ExitButton"},
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        play(c.taps);
        long frames = 0;
        {
            const CommandLine options = line({});
            platform::Engine engine(config());
            GameScenes::registerAll(engine);
            WindowRunner runner(engine, options, err);
            engine.setInputSource([&](long frame, platform::Input& input) {
                frames = frame;
                script->feed(engine, frame, input);
                if (frame != c.closeAt) return;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
            EXPECT_EQ(runner.run(), 0) << err.str();
        }
        EXPECT_LT(frames, 300) << "the game did not end";
        platform::Log log;
        EXPECT_EQ(platform::SqliteSettings::open(settings, log)->getInt(SettingsKeys::isUK, -1),
                  c.storedUk);
    }
}

}  // namespace

/*
 * Runs the start scene against a settings store in a scratch directory and checks what a first run
 * writes, what a later run reads back and what happens when the file is unusable. Runs that must
 * leave their result on disk go through a forked child; the test then opens the same path itself
 * to read or change the values. Tests of the run's flags build an engine in their own process,
 * because RunState is looked up by engine. Each engine has its scenes registered before one is
 * opened.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "scenes/GameScenes.h"
#include "support/ScratchDir.h"
#include "ui/RulesChoice.h"
#include "ui/preGameScene.h"

namespace {

namespace fs = std::filesystem;

class StartSceneTest : public ::testing::Test {
protected:
    // Declared before path, which is built from it: members are initialised in the order they are
    // declared.
    const test_support::ScratchDir dir{"billiards-start"};
    const std::string path = (dir.path() / "settings.db").string();

    // One run of the game's start scene in a process of its own, as a launch would be.
    void launch(const std::string& language) {
        // The child works on a copy of this process's memory, so the caller learns of the run only
        // through the settings file and the exit status.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            {
                // The inner block destroys the engine before _exit, which runs no destructors.
                platform::EngineConfig config;
                config.settingsPath = path;
                config.systemLanguage = language;
                platform::Engine engine(std::move(config));
                GameScenes::registerAll(engine);
                engine.openScene(SceneIndex::Start);
                engine.frame(1.0f / 60);
                engine.settings().flush();
            }
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal fails here too, since WIFEXITED is then false. The wait also
        // means that the child is done with the store before the caller opens it.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

struct FirstRunCase {
    const char* language;
    int storedUk;
    // googletest finds this by argument lookup and names the case by its language.
    friend void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.language; }
};

class FirstRunTest : public StartSceneTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRunTest, StoresTheLanguageTheNewControlsAndSoundOn) {
    launch(GetParam().language);
    platform::Log log;
    auto store = platform::SqliteSettings::open(path, log);
    // The default of -1 is none of the expected values, so a key that was never written fails the
    // check.
    EXPECT_EQ(store->getInt(SettingsKeys::isUK, -1), GetParam().storedUk);
    EXPECT_EQ(store->getInt(SettingsKeys::ControlGame, -1), 1);
    EXPECT_FLOAT_EQ(store->getFloat(SettingsKeys::AudioVolume, -1), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRunTest,
                         ::testing::Values(FirstRunCase{"Spanish", 0}, FirstRunCase{"English", 1},
                                           FirstRunCase{"French", 1}));

TEST_F(StartSceneTest, FirstRunSetsTheFlagsInThisRun) {
    platform::EngineConfig config;
    config.systemLanguage = "Spanish";
    platform::Engine engine(std::move(config));
    GameScenes::registerAll(engine);
    // Set to the opposite of what Spanish should give, so the false below can only come from the
    // scene.
    RunState::of(engine).isUk = true;
    engine.openScene(SceneIndex::Start);
    EXPECT_FALSE(RunState::of(engine).isUk);
    EXPECT_TRUE(RunState::of(engine).isNuevoControl);
}

TEST_F(StartSceneTest, LaterRunReadsTheStoredLanguageControlSchemeAndRules) {
    launch("Spanish");
    {
        platform::Log log;
        auto store = platform::SqliteSettings::open(path, log);
        // These three reverse what the Spanish first run stored: 1 becomes 0, 0 becomes 1 and 1.0
        // becomes 0.0. A scene that applied its first-run values again would fail below.
        store->setInt(SettingsKeys::ControlGame, 0);
        store->setInt(SettingsKeys::isUK, 1);
        store->setFloat(SettingsKeys::AudioVolume, 0.0f);
        store->setInt(SettingsKeys::Rules, 1);
    }
    platform::EngineConfig config;
    config.settingsPath = path;
    config.systemLanguage = "Spanish";
    platform::Engine engine(std::move(config));
    GameScenes::registerAll(engine);
    engine.openScene(SceneIndex::Start);
    // The old control scheme although the flag starts out true; sound is left as stored.
    EXPECT_FALSE(RunState::of(engine).isNuevoControl);
    // True although the system language is Spanish: the stored choice wins.
    EXPECT_TRUE(RunState::of(engine).isUk);
    EXPECT_TRUE(RunState::of(engine).officialRules);
    EXPECT_FLOAT_EQ(engine.settings().getFloat(SettingsKeys::AudioVolume, -1), 0.0f);
}

// Rules given on the command line hold for the run, through the start scene's reload of the
// store, on a first run and on a later one, and the store keeps its own.
TEST_F(StartSceneTest, RulesGivenForTheRunOutliveItsReloadAndAreNotStored) {
    const struct {
        const char* name;
        int stored;  // -1: a first run, nothing stored
        // Opposite to the stored value in both later-run cases, so rules taken from the store
        // would show.
        bool forThisRun;
    } cases[] = {{"first run", -1, true}, {"stored official", 1, false}, {"stored own", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Does nothing on the first pass, when there is no file yet; afterwards it clears the
        // previous case.
        fs::remove(path);
        if (c.stored >= 0) {
            launch("English");
            platform::Log log;
            platform::SqliteSettings::open(path, log)->setInt(SettingsKeys::Rules, c.stored);
        }
        platform::EngineConfig config;
        config.settingsPath = path;
        platform::Engine engine(std::move(config));
        GameScenes::registerAll(engine);
        RulesChoice::load(engine, c.forThisRun);
        engine.openScene(SceneIndex::Start);
        EXPECT_EQ(RunState::of(engine).officialRules, c.forThisRun);
        // For the first run, -1 is the default coming back, which shows that no rules were
        // written.
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::Rules, -1), c.stored);
    }
}

TEST_F(StartSceneTest, OpensTheSplashSceneBeforeItsFirstFrame) {
    platform::Engine engine;
    GameScenes::registerAll(engine);
    engine.sceneTable().add(SceneIndex::Splash, "Splash", [](platform::Scene&) {});
    engine.openScene(SceneIndex::Start);
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Splash);
}

// Bytes that are not ours are left for whoever owns them; a damaged store of ours is set aside.
// Either way the game runs.
TEST_F(StartSceneTest, UnusableSettingsFileDoesNotStopTheGame) {
    const std::string junk(5000, '\x01');
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    launch("English");
    {
        platform::Log log;
        auto store = platform::SqliteSettings::open(path, log);
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(fs::file_size(path), junk.size());
    }

    fs::remove(path);
    launch("Spanish");
    // Cutting the end off keeps the start of the file with its SQLite header, unlike the junk
    // above.
    fs::resize_file(path, fs::file_size(path) / 2);
    launch("English");
    platform::Log log;
    auto store = platform::SqliteSettings::open(path, log);
    EXPECT_TRUE(log.lines().empty());
    // The Spanish launch had stored 0, so 1 shows that the English launch began a new store.
    EXPECT_EQ(store->getInt(SettingsKeys::isUK, -1), 1);
    EXPECT_EQ(store->getInt(SettingsKeys::ControlGame, -1), 1);
}

}  // namespace

/*
 * Checks how LevelLoader turns a match request on the menu's hub into stored settings and a scene
 * change. The engine runs on an in-memory SQLite store wrapped in a recorder, and the fixture
 * keeps a plain pointer to that recorder to read the write log. Each test sends connect(), runs a
 * frame and compares the writes, the log and the active scene. A request with bad counts or
 * options must be refused before its first write, whereas one that names an unknown scene is
 * stored but loads nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "core/LevelLoader.h"
#include "platform/platform.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace {

// The real store with a note of every integer write, so that their order can be checked.
class RecordingSettings : public platform::Settings {
public:
    // Takes ownership of the store, which must not be null, as the calls below forward to it
    // unchecked.
    explicit RecordingSettings(std::unique_ptr<platform::Settings> store)
        : store_(std::move(store)) {}
    // Keeps call order and repeated keys. Float writes and setIntForRun() are not noted here.
    std::vector<std::pair<std::string, int>> writes;

    int getInt(std::string_view key, int d) const override { return store_->getInt(key, d); }
    float getFloat(std::string_view key, float d) const override {
        return store_->getFloat(key, d);
    }
    void setInt(std::string_view key, int value) override {
        // The key is copied into a string, because a string_view may point to text that is gone by
        // the time a test reads the list.
        writes.emplace_back(std::string(key), value);
        store_->setInt(key, value);
    }
    void setFloat(std::string_view key, float value) override { store_->setFloat(key, value); }
    void setIntForRun(std::string_view key, int value) override {
        store_->setIntForRun(key, value);
    }
    bool hasKey(std::string_view key) const override { return store_->hasKey(key); }
    void deleteKey(std::string_view key) override { store_->deleteKey(key); }
    std::vector<std::string> keys() const override { return store_->keys(); }
    void flush() override { store_->flush(); }

private:
    std::unique_ptr<platform::Settings> store_;
};

class LevelLoaderTest : public ::testing::Test {
protected:
    // Declared before the engine on purpose: members are destroyed in reverse order, so the log
    // given to the store outlives the engine that owns the store.
    platform::Log storeLog;
    // Not owned; the engine holds the recorder, so the pointer is good only as long as the engine
    // lives.
    RecordingSettings* settings = nullptr;
    std::unique_ptr<platform::Engine> engine;

    void SetUp() override {
        auto recording =
            std::make_unique<RecordingSettings>(platform::SqliteSettings::openInMemory(storeLog));
        // Taken before the move below, after which the unique_ptr is empty.
        settings = recording.get();
        platform::EngineConfig config;
        config.settings = std::move(recording);
        engine = std::make_unique<platform::Engine>(std::move(config));
        engine->sceneTable().add(SceneIndex::Menu, "Menu", [](platform::Scene& s) {
            s.createObject("LevelLoader").addComponent<LevelLoader>();
        });
        // The match scene is empty because the tests only ask which scene index is active.
        engine->sceneTable().add(SceneIndex::EightBallClassic, "Match", [](platform::Scene&) {});
        ASSERT_TRUE(engine->openScene(SceneIndex::Menu));
        // One frame lets the loader start before a test sends its request.
        engine->frame(1.0f / 60);
    }
    // The menu's hub, where the loader hears the requests.
    BaseGameManager& hub() { return hubOf(engine->activeScene()); }
};

TEST_F(LevelLoaderTest, StoresTheRequestInOrderThenLoadsTheScene) {
    // After the scene come humans, computers, mode, level and rank, so 1, 1, 1, 2, 8 must be
    // stored in that order under the five keys below.
    hub().connect(true, SceneIndex::EightBallClassic, 1, 1, 1, 2, 8);
    const std::vector<std::pair<std::string, int>> expected = {
        {"nomHumans", 1}, {"nomAI", 1}, {"modoGame", 1}, {"AIlevel", 2}, {"RankChamp", 8}};
    // Comparing the whole list catches a missing, repeated or reordered write.
    EXPECT_EQ(settings->writes, expected);
    EXPECT_EQ(engine->settings().getInt(SettingsKeys::RankChamp), 8);
    // The scene changes at the end of the frame, as every load does.
    EXPECT_EQ(engine->activeScene().index(), SceneIndex::Menu);
    engine->frame(1.0f / 60);
    EXPECT_EQ(engine->activeScene().index(), SceneIndex::EightBallClassic);
}

TEST_F(LevelLoaderTest, SceneOutsideTheBuildIsRefusedAndTheRequestKept) {
    // Index 42 is not in the scene table, so the load fails, but the counts are valid and are
    // stored first.
    hub().connect(true, 42, 2, 0, 0, 0, 8);
    engine->frame(1.0f / 60);
    EXPECT_EQ(engine->activeScene().index(), SceneIndex::Menu);
    EXPECT_TRUE(engine->log().contains("scene 42"));
    EXPECT_EQ(engine->settings().getInt(SettingsKeys::nomHumans), 2);
}

// A request the store could not keep would start a match no one can play and carry over into
// later runs.
TEST_F(LevelLoaderTest, RequestTheStoreCouldNotKeepIsRefusedWhole) {
    // One request and the piece of the error line that must name its bad value.
    struct Case {
        const char* name;
        int humans, computers, mode, level, rank;
        const char* shown;
    };
    // Each row breaks one rule: 2 + 2 and 1 + 2 exceed the two seats, INT_MAX does so with humans
    // alone, and the last three go outside the range of one option.
    const Case cases[] = {
        {"four players", 2, 2, 0, 0, 8, "2 humans and 2 computers"},
        {"one human and two computers", 1, 2, 0, 0, 8, "1 human and 2 computers"},
        {"humans beyond any count", INT_MAX, 0, 0, 0, 8, "2147483647 humans"},
        {"a third game mode", 1, 1, 2, 0, 8, "\"modoGame\" 2"},
        {"a level above the master", 1, 1, 0, 4, 8, "\"AIlevel\" 4"},
        {"a stage no championship has", 1, 1, 1, 0, 3, "\"RankChamp\" 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the count of one line below belongs to this request alone.
        engine->log().clear();
        hub().connect(true, SceneIndex::EightBallClassic, c.humans, c.computers, c.mode, c.level,
                      c.rank);
        engine->frame(1.0f / 60);
        // The list is not cleared between rows, so a single write by any row also fails the rows
        // after it.
        EXPECT_TRUE(settings->writes.empty());
        EXPECT_EQ(engine->activeScene().index(), SceneIndex::Menu);
        // An assertion rather than an expectation, because the next checks index element 0.
        ASSERT_EQ(engine->log().lines().size(), 1u);
        EXPECT_EQ(engine->log().levels()[0], platform::LogLevel::Error);
        EXPECT_NE(engine->log().lines()[0].find(c.shown), std::string::npos)
            << engine->log().lines()[0];
    }
}

TEST_F(LevelLoaderTest, InactiveLoaderIgnoresRequests) {
    // Switched off after the loader has started, so it must stop answering a hub it was already
    // listening to. The request itself is valid and would otherwise load the match.
    engine->find("LevelLoader")->setActive(false);
    hub().connect(true, SceneIndex::EightBallClassic, 1, 0, 0, 0, 8);
    engine->frame(1.0f / 60);
    EXPECT_TRUE(settings->writes.empty());
    EXPECT_EQ(engine->activeScene().index(), SceneIndex::Menu);
}

}  // namespace

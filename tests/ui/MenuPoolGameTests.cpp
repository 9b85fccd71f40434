// The table template that MenuPoolGame puts into its scene: which one the stored game selects,
// and when it is put there again, replacing the one before.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/MatchContext.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "platform/platform.h"
#include "support/SceneGames.h"
#include "ui/MenuPoolGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Scenes holding a MenuPoolGame, the start scene and a table scene, and the two table
// templates as small trees of their own: a root with one ball under it.
class MenuPoolGameTest : public ::testing::Test {
protected:
    platform::Engine engine;

    void SetUp() override {
        for (const char* name : {"8Ball", "9Ball"})
            engine.templates().add(name, [name](platform::Scene& s) -> platform::GameObject& {
                platform::GameObject& root = s.createObject(std::string(name) + "(Clone)");
                s.createObject("Ball1", &root);
                return root;
            });
        for (int index : {SceneIndex::Start, SceneIndex::EightBallRace})
            engine.sceneTable().add(index, "Scene", [](platform::Scene& s) {
                test_support::describeGameOf(s);
                s.createObject("MenuPoolGame").addComponent<MenuPoolGame>();
            });
    }
    void open(int scene, std::optional<int> gameType) {
        if (gameType) engine.settings().setInt(SettingsKeys::GameType, *gameType);
        ASSERT_TRUE(engine.openScene(scene));
        engine.frame(kFrame);
    }
    // The names of the tables in the scene, once the frame has removed the old ones.
    std::vector<std::string> tables() {
        engine.frame(kFrame);
        std::vector<std::string> out;
        for (const auto& o : engine.activeScene().objects())
            if (!o->transform().parent() && o->name() != "MenuPoolGame") out.push_back(o->name());
        return out;
    }
};

TEST_F(MenuPoolGameTest, EveryGameTheMenusStoreAndNoneStoredSelectNineBall) {
    for (const std::optional<int> stored : {std::optional<int>(), std::optional(3),
                                            std::optional(5), std::optional(6), std::optional(7)}) {
        engine.settings().deleteKey(SettingsKeys::GameType);
        open(SceneIndex::EightBallRace, stored);
        EXPECT_EQ(tables(), std::vector<std::string>{"9Ball"}) << stored.value_or(-1);
    }
}

TEST_F(MenuPoolGameTest, TheGameToggleReplacesTheTableAndOtherButtonsLeaveIt) {
    open(SceneIndex::EightBallRace, 5);
    const platform::GameObject* first = engine.find("9Ball");
    ASSERT_NE(first, nullptr);
    hubOf(engine.activeScene()).buttonPress("Fire");
    EXPECT_EQ(tables(), std::vector<std::string>{"9Ball"});
    EXPECT_EQ(engine.find("9Ball"), first);
    hubOf(engine.activeScene()).buttonPress("GameToggle");
    EXPECT_EQ(tables(), std::vector<std::string>{"9Ball"});
    EXPECT_NE(engine.find("9Ball"), first);
}

TEST_F(MenuPoolGameTest, AGameOverRenewsTheTableOnlyInTheStartScene) {
    open(SceneIndex::EightBallRace, 3);
    const platform::GameObject* table = engine.find("9Ball");
    hubOf(engine.activeScene()).gameover("Player 1: Wins!");
    EXPECT_EQ(engine.find("9Ball"), table);

    open(SceneIndex::Start, 3);
    table = engine.find("9Ball");
    ASSERT_NE(table, nullptr);
    hubOf(engine.activeScene()).gameover("9BallAIPlayer0: Wins!");
    EXPECT_EQ(tables(), std::vector<std::string>{"9Ball"});
    EXPECT_NE(engine.find("9Ball"), table);
}

TEST_F(MenuPoolGameTest, WithoutTheTemplateNothingIsPut) {
    platform::Engine bare;
    bare.sceneTable().add(SceneIndex::Start, "Start", [](platform::Scene& s) {
        test_support::describeGameOf(s);
        s.createObject("MenuPoolGame").addComponent<MenuPoolGame>();
    });
    ASSERT_TRUE(bare.openScene(SceneIndex::Start));
    bare.frame(kFrame);
    hubOf(bare.activeScene()).buttonPress("GameToggle");
    bare.frame(kFrame);
    EXPECT_EQ(bare.activeScene().objects().size(), 1u);
}

}  // namespace

#include "MatchFixture.h"
#include "common/SceneIndex.h"
#include "core/PlayerSpawner.h"

namespace {

class PlayerSpawnerTest : public MatchFixture {
protected:
    // A scene with only a spawner in it, set up by `configure`.
    void openSpawner(int index, std::function<void(PlayerSpawner&)> configure = {}) {
        engine.sceneTable().add(index, "Spawn", [configure](platform::Scene& s) {
            auto& spawner = s.createObject("PlayerSpawner").addComponent<PlayerSpawner>();
            if (configure) configure(spawner);
        });
        ASSERT_TRUE(engine.openScene(index));
        run(kFrame);
    }
    std::vector<std::string> playerNames() {
        std::vector<std::string> names;
        for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>()) names.push_back(p->playerName);
        return names;
    }
};

TEST_F(PlayerSpawnerTest, NoStoredSettingsCreateNoPlayers) {
    openSpawner(SceneIndex::EightBallClassic);
    EXPECT_TRUE(engine.findObjectsOfType<BasePlayer>().empty());
    EXPECT_EQ(hub.gameStarts, 1);
}

TEST_F(PlayerSpawnerTest, StoredCountsCreateHumansThenComputers) {
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    engine.settings().setInt(SettingsKeys::nomAI, 1);
    addPlayerTemplate("8BallAIPlayer0", 1, "8Ball AI");
    openSpawner(SceneIndex::EightBallRace, [](PlayerSpawner& s) { s.aiToSpawn = "8Ball"; });
    EXPECT_EQ(playerNames(), (std::vector<std::string>{"Player 1", "Player 2", "8Ball AI"}));
    for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
        EXPECT_EQ(p->transform().position(), platform::Vec3(0));
    EXPECT_EQ(hub.gameStarts, 1);
}

TEST_F(PlayerSpawnerTest, StartSceneSpawnsTwoComputersAndSkipsAMissingTemplate) {
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    addPlayerTemplate("9BallAIPlayer0", 0, "9Ball AI");
    openSpawner(SceneIndex::Start);
    EXPECT_EQ(playerNames(), (std::vector<std::string>{"9Ball AI"}));
    EXPECT_TRUE(engine.log().contains("9BallAIPlayer1"));
    EXPECT_EQ(hub.gameStarts, 1);
}

}  // namespace

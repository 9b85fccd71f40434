/*
 * Checks which players PlayerSpawner creates from the stored counts, the scene and its aiToSpawn
 * name. The fixture opens a scene holding only a spawner, so the players found there come from the
 * templates registered under the names it asks for. Counts and templates have to be in place
 * before openSpawner(), because the spawning happens as the scene starts. Each test then compares
 * player names in the order found and checks that the game start was announced once, even when
 * nobody was created.
 */
#include <climits>

#include "MatchFixture.h"
#include "common/SceneIndex.h"
#include "core/PlayerSpawner.h"
#include "support/SceneGames.h"

namespace {

class PlayerSpawnerTest : public MatchFixture {
protected:
    // A scene with only a spawner in it, set up by `configure`.
    void openSpawner(int index, const std::function<void(PlayerSpawner&)>& configure = {}) {
        // The callback is captured by value because the scene table keeps this builder after
        // openSpawner() has returned.
        engine.sceneTable().add(index, "Spawn", [configure](platform::Scene& s) {
            test_support::describeGameOf(s);
            auto& spawner = s.createObject("PlayerSpawner").addComponent<PlayerSpawner>();
            if (configure) configure(spawner);
        });
        ASSERT_TRUE(engine.openScene(index));
        run(kFrame);
    }
    // Keeps the order in which the engine finds the players; the tests use it to see humans
    // created before computers.
    std::vector<std::string> playerNames() {
        std::vector<std::string> names;
        for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>()) names.push_back(p->playerName);
        return names;
    }
};

// Counts that were never stored act as zero, and the game start is still announced.
TEST_F(PlayerSpawnerTest, NoStoredSettingsCreateNoPlayers) {
    openSpawner(SceneIndex::EightBallClassic);
    EXPECT_TRUE(engine.findObjectsOfType<BasePlayer>().empty());
    EXPECT_EQ(hub.gameStarts, 1);
}

TEST_F(PlayerSpawnerTest, StoredCountsCreateHumansThenComputers) {
    engine.settings().setInt(SettingsKeys::nomHumans, 1);
    engine.settings().setInt(SettingsKeys::nomAI, 1);
    // Template names join aiToSpawn, "AIPlayer" and a number from 0, so "8Ball" asks for
    // "8BallAIPlayer0". Human templates count from 1.
    addPlayerTemplate("8BallAIPlayer0", 1, "8Ball AI");
    openSpawner(SceneIndex::EightBallRace, [](PlayerSpawner& s) { s.aiToSpawn = "8Ball"; });
    EXPECT_EQ(playerNames(), (std::vector<std::string>{"Player 1", "8Ball AI"}));
    for (BasePlayer* p : engine.findObjectsOfType<BasePlayer>())
        EXPECT_EQ(p->transform().position(), platform::Vec3(0));
    EXPECT_EQ(hub.gameStarts, 1);
}

TEST_F(PlayerSpawnerTest, StartSceneSpawnsTwoComputersAndSkipsAMissingTemplate) {
    // Stored to show that the start scene ignores it: two computers are asked for and no human
    // appears.
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    addPlayerTemplate("9BallAIPlayer0", 0, "9Ball AI");
    openSpawner(SceneIndex::Start);
    EXPECT_EQ(playerNames(), (std::vector<std::string>{"9Ball AI"}));
    // The missing second template costs one log line and one player; the first computer stays and
    // the game still starts.
    EXPECT_TRUE(engine.log().contains("9BallAIPlayer1"));
    EXPECT_EQ(hub.gameStarts, 1);
}

struct BeyondTheSeats {
    const char* name;
    int humans, computers;
    std::vector<std::string> players;
    // GoogleTest finds this function by its name and prints the row's label instead of its raw
    // bytes.
    friend void PrintTo(const BeyondTheSeats& c, std::ostream* os) { *os << c.name; }
};

class StoredCountsTest : public PlayerSpawnerTest,
                         public ::testing::WithParamInterface<BeyondTheSeats> {};

// A settings file may hold any integer: the table still gets at most its two players, and the
// log one line about the stored value rather than one per player it could not make.
TEST_P(StoredCountsTest, NeverSpawnMoreThanTheTableSeats) {
    const BeyondTheSeats& c = GetParam();
    engine.settings().setInt(SettingsKeys::nomHumans, c.humans);
    engine.settings().setInt(SettingsKeys::nomAI, c.computers);
    // Both computer templates exist, so a short player list can only come from the limit on the
    // counts and not from a missing template.
    addPlayerTemplate("9BallAIPlayer0", 1, "AI 0");
    addPlayerTemplate("9BallAIPlayer1", 0, "AI 1");
    openSpawner(SceneIndex::EightBallClassic);
    EXPECT_EQ(playerNames(), c.players);
    // Had the spawner tried each surplus player, the missing templates would have added more lines
    // than this one.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_EQ(engine.log().levels()[0], platform::LogLevel::Warning);
    EXPECT_NE(engine.log().lines()[0].find("settings:"), std::string::npos);
    EXPECT_EQ(hub.gameStarts, 1);
}

// A count that does not fit is dropped whole, not cut down. With 1 human and 2 computers one seat
// is free, yet only "Player 1" appears; INT_MAX humans give nobody; -1 humans count as none, so
// the one computer still plays.
INSTANTIATE_TEST_SUITE_P(
    Counts, StoredCountsTest,
    ::testing::Values(BeyondTheSeats{"humans at the top of int", INT_MAX, 0, {}},
                      BeyondTheSeats{"computers at the top of int", 1, INT_MAX, {"Player 1"}},
                      BeyondTheSeats{"negative humans", -1, 1, {"AI 0"}},
                      BeyondTheSeats{
                          "two humans and two computers", 2, 2, {"Player 1", "Player 2"}},
                      BeyondTheSeats{"one human and two computers", 1, 2, {"Player 1"}}));

}  // namespace

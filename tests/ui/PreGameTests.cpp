// The pre-game panels: the opponent, mode and level choices with their locks and labels, and the
// match request the start button sends, through the match loader, into the match scene.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/HubListeners.h"
#include "common/MatchContext.h"
#include "ui/MenuFixture.h"

namespace {

// The match requests sent on the hubs of the engine's scenes.
struct Requests {
    // The fields stand in the order in which the cases below list their numbers. The defaulted
    // comparison covers all six, so one EXPECT_EQ checks a whole request.
    struct Request {
        int scene, humans, computers, mode, level, stage;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> sent;
    // Each hub handed to the listener gets onConnect subscribed to this object. Both the lambda
    // and the subscriptions keep its address, so it must stay where it was built for as long as it
    // listens.
    explicit Requests(platform::Engine& engine)
        : listening_(HubListeners::of(engine).add([this](BaseGameManager& hub) {
              return subscriptions(hub.onConnect.subscribeScoped(this, &Requests::onConnect));
          })) {}
    // The leading bool is not recorded; the other arguments go into a Request in the same order.
    void onConnect(bool, int scene, int humans, int computers, int mode, int level, int stage) {
        sent.push_back({scene, humans, computers, mode, level, stage});
    }

private:
    // Declared after sent, so it is built last and destroyed first: the listening ends while the
    // vector still exists.
    HubSubscription listening_;
};

// gtest finds this operator through the type's namespace and prints a failed comparison with named
// fields.
std::ostream& operator<<(std::ostream& os, const Requests::Request& r) {
    return os << "scene " << r.scene << " humans " << r.humans << " computers " << r.computers
              << " mode " << r.mode << " level " << r.level << " stage " << r.stage;
}

class PreGameTest : public MenuFixture {
protected:
    // The main menu's panel for a game, from the root.
    void openPanel(const char* game = "ClassicButton") {
        // Opens the menu afresh each time, so settings meant for the panel have to be written
        // before this call.
        open();
        clickAll({"PlayButton", game});
    }
    bool levelPressable() {
        return visible("LevelButton")->getComponent<platform::Button>()->interactable();
    }
};

// What the panel shows and stores after a number of presses, the first entry being the panel as it
// opens.
struct Step {
    int enemy;
    const char* player;
    const char* level;
    bool levelOpen;
};

TEST_F(PreGameTest, OpponentButtonCyclesNobodyComputerFriendAndStoresEachAtOnce) {
    const struct {
        bool uk;
        std::vector<Step> steps;
    } languages[] = {
        {true,
         {{0, "VERSUS: NONE", "LEVEL: RANDOM", false},
          {1, "VERSUS: COMPUTER", "LEVEL: EASY", true},
          {2, "VERSUS: A FRIEND (SAME DEVICE)", "LEVEL: RANDOM", false},
          {0, "VERSUS: NONE", "LEVEL: RANDOM", false},
          {1, "VERSUS: COMPUTER", "LEVEL: EASY", true}}},
        {false,
         {{0, "RIVAL: NADIE", "NIVEL: ALEATORIO", false},
          {1, "RIVAL: VS ORDENADOR", "NIVEL: FÁCIL", true},
          {2, "RIVAL: UN AMIGO (MISMO MÓVIL)", "NIVEL: ALEATORIO", false},
          {0, "RIVAL: NADIE", "NIVEL: ALEATORIO", false},
          {1, "RIVAL: VS ORDENADOR", "NIVEL: FÁCIL", true}}},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.uk ? "English" : "Spanish");
        // Both are set before the panel opens. The first language leaves opponent 1 stored, so the
        // key is deleted to start the second at the default 0 again.
        RunState::of(engine).isUk = language.uk;
        engine.settings().deleteKey(SettingsKeys::Enemy);
        openPanel();
        for (std::size_t i = 0; i < language.steps.size(); ++i) {
            SCOPED_TRACE("after " + std::to_string(i) + " presses");
            const Step& s = language.steps[i];
            // Entry 0 is checked without a press, so five entries take four presses and the stored
            // opponent runs 0, 1, 2, 0, 1. It is read with the start button untouched, which shows
            // that each press stores it.
            if (i > 0) click("PlayerButton");
            EXPECT_EQ(engine.settings().getInt(SettingsKeys::Enemy, 0), s.enemy);
            EXPECT_EQ(text("PlayerButton"), s.player);
            EXPECT_EQ(text("LevelButton"), s.level);
            EXPECT_EQ(levelPressable(), s.levelOpen);
            EXPECT_EQ(text("StartButton"), language.uk ? "START GAME" : "EMPEZAR PARTIDA");
        }
    }
}

// What a press of each button does with each opponent, and the request that follows.
struct LockCase {
    // The texts are those on the panel after the presses and before the start. The request may
    // differ from them: with a friend the level reads RANDOM while the request still carries the
    // stored 2.
    const char* name;
    int enemy;
    std::vector<std::string> presses;
    const char* mode;
    const char* level;
    Requests::Request request;
};

class PreGameLocks : public PreGameTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(PreGameLocks, ModeAndLevelFollowTheOpponentAndTheRequestCarriesThem) {
    const LockCase& c = GetParam();
    // Written before the panel opens, because it takes its first state from the stored settings.
    engine.settings().setInt(SettingsKeys::Enemy, c.enemy);
    // The level of the last request, shown when the panel opens.
    engine.settings().setInt(SettingsKeys::AIlevel, 2);
    openPanel();
    clickAll(c.presses);
    EXPECT_EQ(text("ModeButton"), c.mode);
    EXPECT_EQ(text("LevelButton"), c.level);
    // Listens only from here on, so the one request expected is the one the start button sends.
    Requests requests(engine);
    click("StartButton");
    // Fatal, because the next line would read the first element of an empty vector.
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent[0], c.request);
    // The match loader stored it and opens the game's scene.
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::EightBallClassic);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::nomHumans), c.request.humans);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::nomAI), c.request.computers);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::modoGame), c.request.mode);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::AIlevel), c.request.level);
    EXPECT_EQ(engine.settings().getInt(SettingsKeys::RankChamp), c.request.stage);
}

const int kClassic = SceneIndex::EightBallClassic;

// A request such as {kClassic, 1, 1, 0, 2, 8} reads: the classic scene, one human, one computer,
// mode 0, level 2, stage 8. From the stored level 2 (PRO), one press gives 3 (MASTER) and three
// presses go 3, 0, 1 (NORMAL). In a championship the level button changes nothing and the request
// carries level 0, yet going back to a normal game shows PRO again. A friend makes two humans and
// no computer; nobody makes one human alone.
INSTANTIATE_TEST_SUITE_P(
    Opponents, PreGameLocks,
    ::testing::Values(
        LockCase{"ComputerAtTheLevelLastAskedFor",
                 1,
                 {},
                 "MODE: NORMAL GAME",
                 "LEVEL: PRO",
                 {kClassic, 1, 1, 0, 2, 8}},
        LockCase{"ComputerLevelGoesUpToTheMaster",
                 1,
                 {"LevelButton"},
                 "MODE: NORMAL GAME",
                 "LEVEL: MASTER",
                 {kClassic, 1, 1, 0, 3, 8}},
        LockCase{"ComputerLevelGoesRound",
                 1,
                 {"LevelButton", "LevelButton", "LevelButton"},
                 "MODE: NORMAL GAME",
                 "LEVEL: NORMAL",
                 {kClassic, 1, 1, 0, 1, 8}},
        // Every championship starts at the easiest level, whatever the panel showed.
        LockCase{"ChampionshipStartsEasyAtTheFirstStage",
                 1,
                 {"ModeButton", "LevelButton"},
                 "MODE: CHAMPIONSHIP",
                 "LEVEL: RANDOM",
                 {kClassic, 1, 1, 1, 0, 8}},
        LockCase{"ChampionshipAndBack",
                 1,
                 {"ModeButton", "ModeButton"},
                 "MODE: NORMAL GAME",
                 "LEVEL: PRO",
                 {kClassic, 1, 1, 0, 2, 8}},
        // Away from the computer the championship ends and the level cannot be chosen.
        LockCase{"ChampionshipLeftForAFriend",
                 1,
                 {"ModeButton", "PlayerButton"},
                 "MODE: NORMAL GAME",
                 "LEVEL: RANDOM",
                 {kClassic, 2, 0, 0, 2, 8}},
        LockCase{"FriendHasNoChampionshipNorLevel",
                 2,
                 {"ModeButton", "LevelButton"},
                 "MODE: NORMAL GAME",
                 "LEVEL: RANDOM",
                 {kClassic, 2, 0, 0, 2, 8}},
        LockCase{"NobodyPlaysAlone",
                 0,
                 {"ModeButton", "LevelButton"},
                 "MODE: NORMAL GAME",
                 "LEVEL: RANDOM",
                 {kClassic, 1, 0, 0, 2, 8}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The level reads as random as soon as the championship is on, although the computer is still the
// opponent.
TEST_F(PreGameTest, ChampionshipTextsInSpanish) {
    RunState::of(engine).isUk = false;
    engine.settings().setInt(SettingsKeys::Enemy, 1);
    openPanel();
    EXPECT_EQ(text("ModeButton"), "MODO: PARTIDA NORMAL");
    click("ModeButton");
    // The Spanish championship text begins with a blank.
    EXPECT_EQ(text("ModeButton"), " MODO: CAMPEONATO");
    EXPECT_EQ(text("LevelButton"), "NIVEL: ALEATORIO");
}

TEST_F(PreGameTest, EveryGameButtonOpensThePanelForItsGame) {
    // Each button is paired with its scene index, and that same number is expected as the stored
    // game type, in the request and as the scene that opens.
    const std::pair<const char*, int> games[] = {{"EightBallButton", SceneIndex::EightBallRace},
                                                 {"ClassicButton", SceneIndex::EightBallClassic},
                                                 {"CaromButton", SceneIndex::ThreeCushion},
                                                 {"SnookerButton", SceneIndex::Snooker}};
    engine.settings().setInt(SettingsKeys::Enemy, 1);
    // From the second round on, the active scene is the match the last start opened, so openPanel
    // goes back to the menu first. A new Requests each round keeps the count at one.
    for (const auto& [button, game] : games) {
        SCOPED_TRACE(button);
        openPanel(button);
        EXPECT_EQ(engine.settings().getInt(SettingsKeys::GameType), game);
        Requests requests(engine);
        click("StartButton");
        ASSERT_EQ(requests.sent.size(), 1u);
        EXPECT_EQ(requests.sent[0].scene, game);
        EXPECT_EQ(engine.activeScene().index(), game);
    }
}

TEST_F(PreGameTest, ALevelTheStoreMayNotHoldOpensAtTheEasiest) {
    engine.settings().setInt(SettingsKeys::Enemy, 1);
    // The levels used above run from 0 to 3. A stored 7 lies outside them and has to open as level
    // 0, EASY.
    engine.settings().setInt(SettingsKeys::AIlevel, 7);
    openPanel();
    EXPECT_EQ(text("LevelButton"), "LEVEL: EASY");
}

}  // namespace

// The start and result screen of every match scene, and the championship it leads through:
// frozen behind PLAY, the winner lines and buttons of each ending in both languages, RETRY,
// NEXT and MAIN MENU, and a match opened directly that starts playing at once.

#include <gtest/gtest.h>

#include <string>

#include "MatchScreenFixture.h"
#include "common/SceneIndex.h"
#include "cue/PoolCue.h"

namespace {

using platform::Vec3;

// Supplies the language part of the generated test names: a suffix in TitleTest and the whole name
// in PlayedOutTest, so both results must be distinct and made of characters GoogleTest allows in a
// name.
const char* language(bool english) {
    return english ? "en" : "es";
}

// The parameter is the index of the scene to open, so each match scene is held to the same start
// screen.
class StartScreenTest : public MatchScreenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StartScreenTest, TheMatchStandsStillBehindItUntilPlayRunsIt) {
    openMatch(GetParam());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(RunState::of(engine).isPause);
    EXPECT_TRUE(shows("NORMAL GAME")) << screenLine();
    EXPECT_TRUE(shows("PLAY")) << screenLine();
    EXPECT_FALSE(shows("MAIN MENU")) << screenLine();
    EXPECT_FALSE(object("PauseButton")->activeSelf());
    // One baseline serves both halves of the test: the clock must still equal it exactly after a
    // run at time scale 0, and must have passed it once PLAY has set the scale to 1.
    const double time = engine.time().time();
    const Vec3 at = cue().transform().position();
    run(1);
    EXPECT_EQ(engine.time().time(), time);
    EXPECT_EQ(cue().transform().position(), at);

    click("PLAY");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
    EXPECT_TRUE(object("PauseButton")->activeSelf());
    EXPECT_FALSE(shows("PLAY")) << screenLine();
    EXPECT_FALSE(shows("NORMAL GAME")) << screenLine();
    // PLAY lets the shot preview run.
    for (PoolCue* stick : engine.findObjectsOfType<PoolCue>(true))
        EXPECT_TRUE(stick->activarCapaFantasma);
    run(0.5f);
    EXPECT_GT(engine.time().time(), time);
}

INSTANTIATE_TEST_SUITE_P(EveryMatchScene, StartScreenTest,
                         ::testing::Values(SceneIndex::EightBallRace, SceneIndex::EightBallClassic,
                                           SceneIndex::ThreeCushion, SceneIndex::Snooker,
                                           SceneIndex::NineBall));

// One start screen and the raw text its title label must hold. The championship titles begin with
// a space that belongs to the label's text. In mode 0 the stage does not show: stage 8 still reads
// NORMAL GAME.
struct Title {
    int mode, stage;
    bool english;
    const char* title;
};

class TitleTest : public MatchScreenFixture, public ::testing::WithParamInterface<Title> {};

TEST_P(TitleTest, TheStartScreenNamesTheGameOrTheStage) {
    const Title& c = GetParam();
    // The language is in place before the scene opens, because the title and the button are read
    // straight afterwards.
    RunState::of(engine).isUk = c.english;
    openMatch(SceneIndex::EightBallClassic, {.computers = 0, .mode = c.mode, .stage = c.stage});
    // The label is compared character for character, leading space included. The check after it
    // looks for the normalized title among the texts on the screen, which is why other tests pass
    // "CHAMPIONSHIP: 4/8" without the space.
    EXPECT_EQ(menu().tituloText->text, c.title);
    EXPECT_TRUE(shows(ScreenReader::normalized(c.title))) << screenLine();
    EXPECT_TRUE(shows(c.english ? "PLAY" : "JUGAR")) << screenLine();
}

INSTANTIATE_TEST_SUITE_P(NormalAndChampionship, TitleTest,
                         ::testing::Values(Title{0, 8, true, "NORMAL GAME"},
                                           Title{0, 8, false, "JUEGO NORMAL"},
                                           Title{1, 8, true, " CHAMPIONSHIP: 8/8"},
                                           Title{1, 4, false, " CAMPEONATO: 4/8"},
                                           Title{1, 2, true, " CHAMPIONSHIP: 2/8"}),
                         [](const auto& paramInfo) {
                             // Joins mode, stage and language, so {1, 4, false} becomes
                             // Championship4es. The language is needed for uniqueness: without it
                             // both normal rows would be called Normal8.
                             return std::string(paramInfo.param.mode ? "Championship" : "Normal") +
                                    std::to_string(paramInfo.param.stage) +
                                    language(paramInfo.param.english);
                         });

// One way a match can end and what the result screen must then show. The winner is a seat, 0 for
// player 1 and 1 for the opponent, and computers decides whether that opponent is a machine or a
// friend. Stage 0 is a mark of this table for a match with no stage stored.
struct Ending {
    const char* name;
    int computers, mode, stage;
    int winner;
    bool english;
    const char* line;
    // The retry button's caption; none when it is hidden.
    const char* retry;
    // The title shown over the winner line; none when hidden.
    const char* title;
};

class EndingTest : public MatchScreenFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, TheResultScreenShowsTheWinnerAndWhatMayFollow) {
    const Ending& c = GetParam();
    RunState::of(engine).isUk = c.english;
    // The two seats are always filled: computers 1 leaves one human, computers 0 makes two. A row
    // with stage 0 is first opened at stage 8, and its keys are removed below.
    openMatch(SceneIndex::EightBallClassic, {.humans = 2 - c.computers,
                                             .computers = c.computers,
                                             .mode = c.mode,
                                             .stage = c.stage == 0 ? 8 : c.stage});
    // A run opened on a match by flag stores no stage at all.
    if (c.stage == 0) {
        // The keys are deleted only after openMatch, and the scene is then opened through the
        // engine without a request, so nothing writes a stage or mode back before the match
        // starts.
        engine.settings().deleteKey(SettingsKeys::RankChamp);
        engine.settings().deleteKey(SettingsKeys::modoGame);
        ASSERT_TRUE(engine.openScene(SceneIndex::EightBallClassic));
        run(0.1f);
    }
    click(c.english ? "PLAY" : "JUGAR");
    decide(c.winner);
    EXPECT_TRUE(shows(c.line)) << screenLine();
    EXPECT_NE(ScreenReader::button(engine, c.english ? "MAIN MENU" : "MENU PRINCIPAL"), nullptr)
        << screenLine();
    // An empty caption is found by its first character, the terminating zero. The unbraced else is
    // sound here because GoogleTest guards its macros against capturing it, so it belongs to this
    // if.
    if (*c.retry)
        EXPECT_NE(ScreenReader::button(engine, c.retry), nullptr) << screenLine();
    else
        EXPECT_FALSE(object("RetryButton")->activeSelf()) << screenLine();
    // An empty title means that the title object itself must be inactive. This covers the final
    // won too, where the championship text is the winner line and not the title.
    if (*c.title)
        EXPECT_TRUE(shows(c.title)) << screenLine();
    else
        EXPECT_FALSE(object("ScreenTitle")->activeSelf()) << screenLine();
    // The flag must agree with the caption: true for NEXT or SIGUIENTE, false for a retry and also
    // for the final won, which has no such button. The captions are wrapped in std::string because
    // comparing two char pointers would compare addresses.
    EXPECT_EQ(menu().nextGame,
              std::string(c.retry) == "NEXT" || std::string(c.retry) == "SIGUIENTE");
    // The table stays live, out of reach behind the screen.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    // The centre of the screen is probed: the UI has to claim the pointer there, or a click on the
    // result would reach the running table.
    EXPECT_TRUE(engine.findObjectOfType<platform::EventSystem>()->isPointerOverUi(
        platform::Vec2(float(engine.screen().width) / 2.0f, float(engine.screen().height) / 2.0f)));
}

// In championship mode seat 0 winning at stage 8 or 4 offers the next stage, and at stage 2 it
// ends the course with no retry button. A loss offers a retry at any of these stages. The first
// field is the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    WhoWonAndTheMode, EndingTest,
    ::testing::Values(
        Ending{"Player1WinsNormal", 0, 0, 8, 0, true, "Winner is Player 1", "RETRY", ""},
        Ending{"Player1WinsNormalEs", 1, 0, 8, 0, false, "Ganador es Player 1", "REPETIR", ""},
        Ending{"ComputerWins", 1, 0, 8, 1, true, "Winner is Computer", "RETRY", ""},
        Ending{"ComputerWinsEs", 1, 0, 8, 1, false, "Ganador es la Maquina", "REPETIR", ""},
        // A friend is named as player 2, never as the computer.
        Ending{"FriendWins", 0, 0, 8, 1, true, "Winner is Player 2", "RETRY", ""},
        Ending{"FriendWinsEs", 0, 0, 8, 1, false, "Ganador es Player 2", "REPETIR", ""},
        // A normal game is never a championship won, whatever stage it carries or lacks.
        Ending{"NormalGameAtStage2", 1, 0, 2, 0, true, "Winner is Player 1", "RETRY", ""},
        Ending{"NormalGameWithoutStage", 0, 0, 0, 0, true, "Winner is Player 1", "RETRY", ""},
        Ending{"StageWon", 1, 1, 8, 0, true, "Winner is Player 1", "NEXT", "CHAMPIONSHIP: 8/8"},
        Ending{"StageWonEs", 1, 1, 4, 0, false, "Ganador es Player 1", "SIGUIENTE",
               "CAMPEONATO: 4/8"},
        Ending{"StageLost", 1, 1, 4, 1, true, "Winner is Computer", "RETRY", ""},
        Ending{"FinalWon", 1, 1, 2, 0, true, "WINNER OF CHAMPIONSHIP!", "", ""},
        Ending{"FinalWonEs", 1, 1, 2, 0, false, "¡ERES EL GANADOR DEL CAMPEONATO!", "", ""},
        Ending{"FinalLost", 1, 1, 2, 1, false, "Ganador es la Maquina", "REPETIR", ""}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The parameter is the language, true for English. Unlike EndingTest, no winner is set by hand
// here: the scene's own rules must find it.
class PlayedOutTest : public MatchScreenFixture, public ::testing::WithParamInterface<bool> {};

// The race's own end: player 1, a ball from the eighth, pots it with a real shot.
TEST_P(PlayedOutTest, AMatchPlayedToItsEndShowsItsResultScreen) {
    RunState::of(engine).isUk = GetParam();
    openMatch(SceneIndex::EightBallRace);
    click(GetParam() ? "PLAY" : "JUGAR");
    seat(0)->bolasMetidas = 7;
    PoolBall& one = *ball("Ball1");
    // Both balls and the aim point share x = -7.6, so the shot runs straight along z: cue ball at
    // 1.0, Ball1 at 2.3, aim at 3.0. Moving one of them sideways would turn it into a cut shot
    // that may miss the pocket.
    place(one, -7.6f, 2.3f);
    place(cue(), -7.6f, 1.0f);
    strikeTowards(-7.6f, 3.0f, 3.0f);
    ASSERT_TRUE(finishShot());
    // The end must be announced exactly once. As an assertion it also stops the test before the
    // result screen of an undecided match is read.
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(MatchContext::of(engine.activeScene()).winner, 0);
    EXPECT_TRUE(shows(GetParam() ? "Winner is Player 1" : "Ganador es Player 1")) << screenLine();
    EXPECT_NE(ScreenReader::button(engine, GetParam() ? "RETRY" : "REPETIR"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PlayedOutTest, ::testing::Bool(),
                         [](const auto& paramInfo) { return language(paramInfo.param); });

using ResultScreenTest = MatchScreenFixture;

TEST_F(ResultScreenTest, RetryReplaysTheStageAtItsLevelWithTheStoredKeysKept) {
    // Level 1 and stage 4 differ from where a championship begins, so a retry that started the
    // course afresh would show up in the stored keys.
    const MatchRequest stage{.humans = 1, .computers = 1, .mode = 1, .level = 1, .stage = 4};
    openMatch(SceneIndex::Snooker, stage);
    click("PLAY");
    decide(1);
    // The retry leads to the same scene index, so only a rise in the number of game starts proves
    // that the scene was opened again.
    const int starts = hub.gameStarts;
    // Calls recorded before the retry are dropped, so that the count of 2 below is made up of the
    // retry's query and the new table's alone.
    engine.ads().clearCalls();
    click("RETRY");
    EXPECT_EQ(hub.gameStarts, starts + 1) << "the scene did not open again";
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Snooker);
    EXPECT_EQ(SettingsKeys::RankChamp.read(engine), 4);
    EXPECT_EQ(SettingsKeys::AIlevel.read(engine), 1);
    EXPECT_EQ(SettingsKeys::modoGame.read(engine), 1);
    EXPECT_EQ(SettingsKeys::nomHumans.read(engine), 1);
    EXPECT_EQ(SettingsKeys::nomAI.read(engine), 1);
    // The retry tried the ads first; the table's start asks again, none having been shown.
    EXPECT_EQ(engine.ads().count(platform::AdsService::Op::IsInterstitialLoaded), 2);
    // Again behind the start screen, at the same stage.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(shows("CHAMPIONSHIP: 4/8")) << screenLine();
    EXPECT_TRUE(shows("PLAY")) << screenLine();
}

// A stage won and what NEXT must store. The stage halves, 8 to 4 to 2, while the level goes from 0
// to 1 for the second stage and to 3 for the final, from level 1 and level 2 alike.
struct Next {
    int stage, level;
    int nextStage, nextLevel;
};

class NextTest : public MatchScreenFixture, public ::testing::WithParamInterface<Next> {};

TEST_P(NextTest, NextOpensTheNextStageAtTheNextLevel) {
    const Next& c = GetParam();
    openMatch(SceneIndex::EightBallClassic,
              {.humans = 1, .computers = 1, .mode = 1, .level = c.level, .stage = c.stage});
    click("PLAY");
    decide(0);
    const int starts = hub.gameStarts;
    click("NEXT");
    EXPECT_EQ(hub.gameStarts, starts + 1) << "the scene did not open again";
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::EightBallClassic);
    EXPECT_EQ(SettingsKeys::RankChamp.read(engine), c.nextStage);
    EXPECT_EQ(SettingsKeys::AIlevel.read(engine), c.nextLevel);
    EXPECT_EQ(SettingsKeys::modoGame.read(engine), 1);
    EXPECT_EQ(SettingsKeys::nomHumans.read(engine), 1);
    EXPECT_EQ(SettingsKeys::nomAI.read(engine), 1);
    // The stored key alone would not show that the reopened match took the level up, so the new
    // scene's menu is asked as well.
    EXPECT_EQ(menu().AIlevel, c.nextLevel);
    EXPECT_TRUE(shows("CHAMPIONSHIP: " + std::to_string(c.nextStage) + "/8")) << screenLine();
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ChampionshipCourse, NextTest,
                         ::testing::Values(Next{8, 0, 4, 1},
                                           // The final is the master's, whatever came before.
                                           Next{4, 1, 2, 3}, Next{4, 2, 2, 3}),
                         [](const auto& paramInfo) {
                             // Two rows start from stage 4, so the level is needed to tell them
                             // apart: Stage4Level1 and Stage4Level2.
                             return "Stage" + std::to_string(paramInfo.param.stage) + "Level" +
                                    std::to_string(paramInfo.param.level);
                         });

TEST_F(ResultScreenTest, AWholeChampionshipEndsWithTheFinalWonAndOnlyMainMenu) {
    openMatch(SceneIndex::ThreeCushion, {.humans = 1, .computers = 1, .mode = 1, .stage = 8});
    // Each pass checks the stage it stands on, wins it and moves on, so the title checked in the
    // second pass proves the first NEXT. After two passes the match waits at the start screen of
    // the final.
    for (const char* title : {"CHAMPIONSHIP: 8/8", "CHAMPIONSHIP: 4/8"}) {
        EXPECT_TRUE(shows(title)) << screenLine();
        click("PLAY");
        decide(0);
        click("NEXT");
    }
    EXPECT_TRUE(shows("CHAMPIONSHIP: 2/8")) << screenLine();
    EXPECT_EQ(SettingsKeys::AIlevel.read(engine), SettingsKeys::kMasterLevel);
    click("PLAY");
    decide(0);
    EXPECT_TRUE(shows("WINNER OF CHAMPIONSHIP!")) << screenLine();
    // Neither caption may be found, since the one retry button can carry either.
    EXPECT_EQ(ScreenReader::button(engine, "NEXT"), nullptr);
    EXPECT_EQ(ScreenReader::button(engine, "RETRY"), nullptr);
    EXPECT_NE(ScreenReader::button(engine, "MAIN MENU"), nullptr);
}

TEST_F(ResultScreenTest, MainMenuOpensTheMenuSceneWithTimeRunning) {
    openMatch(SceneIndex::EightBallRace);
    click("PLAY");
    decide(1);
    // PLAY has already left the scale at 1 and the pause off, so both are forced the other way;
    // otherwise the checks at the end would pass even if MAIN MENU restored nothing.
    engine.time().timeScale = 0;  // however the result screen was left
    RunState::of(engine).isPause = true;
    click("MAIN MENU");
    EXPECT_EQ(engine.activeScene().index(), SceneIndex::Menu);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
}

TEST_F(ResultScreenTest, AMatchOpenedDirectlyStartsPlayingAtOnceAndSoDoesItsRetry) {
    // The flag is cleared before the match opens and stays cleared, so the scene that RETRY opens
    // must skip the start screen as well.
    RunState::of(engine).showStartScreen = false;
    openMatch(SceneIndex::EightBallClassic);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(RunState::of(engine).isPause);
    EXPECT_FALSE(shows("PLAY")) << screenLine();
    EXPECT_TRUE(object("PauseButton")->activeSelf());
    for (PoolCue* stick : engine.findObjectsOfType<PoolCue>(true))
        EXPECT_TRUE(stick->activarCapaFantasma);
    decide(0);
    click("RETRY");
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(shows("PLAY")) << screenLine();
}

}  // namespace

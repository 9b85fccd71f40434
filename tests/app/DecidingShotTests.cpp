// The verdict on the shot that decides a match, as the runner and the headless report read it:
// a pot that loses the match is no legal pot, and the deciding shot is summed up whether the
// match was decided while the balls rolled or when they stopped.

#include <sstream>

#include "app/ShotReporter.h"
#include "common/SceneIndex.h"
#include "rules/PoolGameScript9Ball.h"
#include "rules/PoolGameScriptSnooker.h"
#include "rules/RulesFixture.h"

namespace {

// How the match stands just before the deciding pot.
enum class Before { Nothing, EightBallsDown, NineTheLastBall };

class DecidingShotTest : public RulesFixture {
protected:
    std::vector<ShotVerdict> verdicts;
    void onShotJudged(const ShotVerdict& v) { verdicts.push_back(v); }
    HubSubscription listening{HubListeners::of(engine).add([this](BaseGameManager& matchHub) {
        return subscriptions(
            matchHub.onShotJudged.subscribeScoped(this, &DecidingShotTest::onShotJudged));
    })};

    const ShotVerdict* deciding() const {
        for (const ShotVerdict& v : verdicts)
            if (v.decided) return &v;
        return nullptr;
    }
    void prepare(Before before) {
        if (before == Before::EightBallsDown) seat(0)->bolasMetidas = 7;
        if (before == Before::NineTheLastBall)
            referee<PoolGameScript9Ball>().m_totalBallsPocketed = 8;
    }
};

struct DecidingPot {
    const char* label;
    int scene;
    const char* ball;
    Before before;
    int winner;
    bool scored;
};

class DecidingPotTest : public DecidingShotTest,
                        public ::testing::WithParamInterface<DecidingPot> {};

TEST_P(DecidingPotTest, CountsAsALegalPotOnlyWhenItWinsTheMatch) {
    const DecidingPot& c = GetParam();
    open(c.scene);
    prepare(c.before);
    ASSERT_TRUE(pot(c.ball, 1));
    const ShotVerdict* v = deciding();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->winner, c.winner);
    EXPECT_EQ(v->scored, c.scored);
    EXPECT_FALSE(v->countedFoul);
}

// Seat 0 plays each pot.
INSTANTIATE_TEST_SUITE_P(
    Games, DecidingPotTest,
    ::testing::Values(DecidingPot{"EightTooEarlyLoses", SceneIndex::EightBallClassic, "Ball8",
                                  Before::Nothing, 1, false},
                      DecidingPot{"NineOutOfTurnLoses", SceneIndex::NineBall, "Ball9",
                                  Before::Nothing, 1, false},
                      DecidingPot{"NineLastWins", SceneIndex::NineBall, "Ball9",
                                  Before::NineTheLastBall, 0, true},
                      DecidingPot{"EighthBallOfTheRaceWins", SceneIndex::EightBallRace, "Ball1",
                                  Before::EightBallsDown, 0, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// Snooker's frame is decided by the points its stop scores: the black, the last ball, potted
// with the scores level.
TEST_F(DecidingShotTest, ReportSumsUpAFrameDecidedWhenTheBallsStopped) {
    std::ostringstream out;
    open(SceneIndex::Snooker);
    ShotReporter reporter(engine, out);
    auto& snooker = referee<PoolGameScriptSnooker>();
    std::string black;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        if (b->isCueBall()) continue;
        if (b->ballSnookerType == PoolBall::BallSnookerType::BLACK)
            black = b->gameObject().name();
        else
            engine.destroy(b->gameObject());
    }
    snooker.totalRedBall = 0;
    snooker.libertad = true;
    for (int s : {0, 1}) seat(s)->libertadSnooker = true;
    snooker.yellowBallPocket = snooker.greenBallPocket = snooker.brownBallPocket =
        snooker.blueBallPocket = snooker.purpleBallPocket = true;
    run(kFrame);
    ASSERT_TRUE(pot(black, 1));
    const ShotVerdict* v = deciding();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->judged);
    EXPECT_TRUE(v->decidedInShot);
    EXPECT_EQ(v->winner, 0);
    reporter.finish();
    EXPECT_NE(out.str().find("shot 1: first ball " + black + ", pocketed " + black +
                             ", match decided\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("judgement: PoolGameScriptSnooker, tipoFalta -1, match decided, "
                             "cards \"GREAT!\", score 7-0\n"),
              std::string::npos)
        << out.str();
}

}  // namespace

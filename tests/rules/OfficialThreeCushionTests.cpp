// Official three-cushion in its real scene: which contacts make a point, how the turn passes with
// each player's own cue ball, and the match to 15. A judged shot is the cue ball fired in place
// and told its contacts in order, as its collisions would tell them; the contacts themselves are
// recorded from a real shot.

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "common/HubListeners.h"
#include "common/SceneIndex.h"
#include "rules/OfficialThreeCushion.h"

namespace {

using Contacts = std::vector<std::string>;
using platform::Vec4;

const std::string kW1 = "Wall_cushion_1", kW2 = "Wall_cushion_2", kW3 = "Wall_cushion_3",
                  kW4 = "Wall_cushion_4";

class OfficialCaromTest : public GameSceneFixture {
protected:
    std::vector<ShotVerdict> verdicts;
    HubSubscription listening;

    void open(int humans = 2, bool official = true) {
        runState().officialRules = official;
        listening = HubListeners::of(engine).add([this](BaseGameManager& h) {
            return subscriptions(h.onShotJudged.subscribeScoped(this, &OfficialCaromTest::heard));
        });
        GameSceneFixture::open(SceneIndex::ThreeCushion, humans);
    }
    void heard(const ShotVerdict& v) { verdicts.push_back(v); }
    OfficialThreeCushion& rules() { return *engine.findObjectOfType<OfficialThreeCushion>(); }
    PoolBall& yellow() { return *ball("Ball1"); }

    // A shot whose cue ball met `contacts` in this order, run to its hand-over.
    bool shoot(const Contacts& contacts) {
        engine.frame(kFrame);
        fireInPlace();
        for (const std::string& c : contacts) cue().contacts.note(c);
        return finishShot();
    }
};

TEST(OfficialThreeCushionRules, TheSceneRefereesByTheRulesChosen) {
    platform::Engine engine;
    GameScenes::registerAll(engine);
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    for (bool official : {false, true}) {
        RunState::of(engine).officialRules = official;
        ASSERT_TRUE(engine.openScene(SceneIndex::ThreeCushion));
        test_support::runFor(engine, 0.1f);
        const PoolGameScript* referee = engine.findObjectOfType<PoolGameScript>();
        ASSERT_NE(referee, nullptr);
        EXPECT_EQ(std::string(referee->rulesName()),
                  official ? "OfficialThreeCushion" : "PoolGameScript3Bandas");
        EXPECT_EQ(static_cast<const PoolGameScript3Bandas*>(referee)->TotalCarambolas,
                  official ? 15 : 3);
    }
}

struct JudgedCase {
    const char* label;
    Contacts contacts;
    bool point;
    friend void PrintTo(const JudgedCase& c, std::ostream* os) { *os << c.label; }
};

class OfficialCaromJudgement : public OfficialCaromTest,
                               public ::testing::WithParamInterface<JudgedCase> {};

TEST_P(OfficialCaromJudgement, APointNeedsBothBallsAndThreeCushionsBeforeTheSecond) {
    const JudgedCase& c = GetParam();
    open();
    const std::size_t cards = hub.titleCards.size();
    ASSERT_TRUE(shoot(c.contacts));
    EXPECT_EQ(match().puntosP1, c.point ? 1 : 0);
    EXPECT_EQ(match().puntosP2, 0);
    // A point plays on; anything else passes the turn.
    EXPECT_EQ(referee().m_playerTurn, c.point ? 0 : 1);
    ASSERT_FALSE(cardsSince(cards).empty());
    EXPECT_EQ(cardsSince(cards).front(), c.point ? "POINT" : "NO POINT");
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].rules, "OfficialThreeCushion");
    EXPECT_EQ(verdicts[0].scored, c.point);
    EXPECT_FALSE(verdicts[0].countedFoul);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfficialCaromJudgement,
    ::testing::Values(
        JudgedCase{"ThreeCushionsBetweenTheBalls", {"Ball3", kW1, kW2, kW3, "Ball1"}, true},
        JudgedCase{"ThreeCushionsBeforeBothBalls", {kW1, kW2, kW3, "Ball3", "Ball1"}, true},
        JudgedCase{"CushionsOnEitherSideOfTheFirstBall", {kW4, "Ball3", kW1, kW2, "Ball1"}, true},
        JudgedCase{"TheOtherCueBallFirst", {"Ball1", kW1, kW2, kW3, kW4, "Ball3"}, true},
        JudgedCase{"TwoCushions", {"Ball3", kW1, kW2, "Ball1"}, false},
        JudgedCase{"ThreeCushionsOnlyAfterTheSecondBall", {"Ball3", "Ball1", kW1, kW2, kW3}, false},
        JudgedCase{"TheFirstBallAgainIsNoSecondBall", {"Ball3", kW1, kW2, kW3, "Ball3"}, false},
        JudgedCase{"OneBallOnly", {kW1, "Ball1", kW2, kW3, kW4}, false},
        JudgedCase{"NothingTouched", {}, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

TEST_F(OfficialCaromTest, EachPlayerStrikesHisOwnCueBallWhichTheTurnHandsOver) {
    open();
    place(cue(), -11.0f, 0.7f);
    place(yellow(), -11.0f, 0.0f);
    run(0.1f);
    auto colour = [](PoolBall& b) -> Vec4 {
        const auto* r = b.getComponent<platform::MeshRenderer>();
        const platform::ShaderProperties::Value* v = r ? r->properties.find("iColor") : nullptr;
        return v ? std::get<Vec4>(*v) : Vec4(-1);
    };
    const Vec4 white = colour(cue()), yellowLook = colour(yellow());
    ASSERT_NE(white, yellowLook) << "the table look paints the two cue balls";

    // Player 1 misses: player 2's yellow becomes the struck ball, where the yellow lay.
    std::size_t cards = hub.titleCards.size();
    ASSERT_TRUE(shoot({"Ball3"}));
    EXPECT_EQ(rules().cueBallSeat(), 1);
    EXPECT_NEAR(cue().transform().position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(yellow().transform().position().z, 0.7f, 1e-3f);
    EXPECT_EQ(colour(cue()), yellowLook);
    EXPECT_EQ(colour(yellow()), white);
    EXPECT_EQ(cardsSince(cards).back(), "Player 2: YELLOW BALL");

    // Player 2 scores off the white, his object ball now, with the red: he plays on with his own.
    ASSERT_TRUE(shoot({"Ball1", kW1, kW2, kW3, "Ball3"}));
    EXPECT_EQ(match().puntosP2, 1);
    EXPECT_EQ(referee().m_playerTurn, 1);
    EXPECT_EQ(rules().cueBallSeat(), 1);
    EXPECT_NEAR(cue().transform().position().z, 0.0f, 1e-3f);

    // His miss hands the white back to player 1, in its place.
    cards = hub.titleCards.size();
    ASSERT_TRUE(shoot({}));
    EXPECT_EQ(rules().cueBallSeat(), 0);
    EXPECT_NEAR(cue().transform().position().z, 0.7f, 1e-3f);
    EXPECT_EQ(colour(cue()), white);
    EXPECT_EQ(cardsSince(cards).back(), "Player 1: WHITE BALL");
    EXPECT_EQ(match().puntosP1, 0);
}

TEST_F(OfficialCaromTest, PlayingAloneKeepsTheWhite) {
    open(1);
    place(cue(), -11.0f, 0.7f);
    ASSERT_TRUE(shoot({"Ball3"}));
    EXPECT_EQ(rules().cueBallSeat(), 0);
    EXPECT_NEAR(cue().transform().position().z, 0.7f, 1e-3f);
}

TEST_F(OfficialCaromTest, TheFifteenthPointWinsAndNotBefore) {
    open();
    match().puntosP1 = 13;
    const Contacts point{"Ball3", kW1, kW2, kW3, "Ball1"};
    ASSERT_TRUE(shoot(point));
    EXPECT_TRUE(hub.gameOvers.empty());
    ASSERT_TRUE(shoot(point));
    ASSERT_EQ(hub.gameOvers.size(), 1u);
    EXPECT_EQ(hub.gameOvers[0].text, "Player 1: Wins!");
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(match().puntosP1, 15);
    ASSERT_FALSE(verdicts.empty());
    EXPECT_TRUE(verdicts.back().decided);
}

TEST_F(OfficialCaromTest, TheCardsAreInSpanishToo) {
    runState().isUk = false;
    open();
    std::size_t cards = hub.titleCards.size();
    ASSERT_TRUE(shoot({"Ball3", kW1, kW2, kW3, "Ball1"}));
    EXPECT_EQ(cardsSince(cards).front(), "PUNTO");
    cards = hub.titleCards.size();
    ASSERT_TRUE(shoot({"Ball3"}));
    EXPECT_EQ(cardsSince(cards),
              (std::vector<std::string>{"SIN PUNTO", "Player 2: BOLA AMARILLA"}));
}

// The contacts come from the cue ball's own collisions, cushions and balls in their order, and
// the verdict counts them, in the game's own carom and in pool alike.
TEST_F(OfficialCaromTest, ARealShotRecordsItsContactsInOrderForTheVerdict) {
    for (const bool official : {true, false}) {
        SCOPED_TRACE(official);
        verdicts.clear();
        open(2, official);
        // Straight into the near long cushion, back into the red behind the cue ball.
        place(cue(), -10.0f, -1.5f);
        place(*ball("Ball3"), -10.0f, 0.5f);
        place(yellow(), -4.0f, 2.0f);
        strikeTowards(-10.0f, -2.9f, 1.5f);
        ASSERT_TRUE(finishShot());
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_EQ(cue().contacts.all().front(), kW1);
        EXPECT_EQ(cue().contacts.ballsTouched(), (std::vector<std::string>{"Ball3"}));
        EXPECT_EQ(verdicts[0].cushions, cue().contacts.cushions());
        EXPECT_GE(verdicts[0].cushions, 1);
        EXPECT_EQ(verdicts[0].cushionsBeforeSecondBall, -1);
    }
}

}  // namespace

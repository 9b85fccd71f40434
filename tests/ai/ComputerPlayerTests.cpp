// The computer player on the game's own tables: what it may aim at, how it counts the balls in
// the way and sets its power, which ball level 0 takes, the one shot of each turn, and the turns
// that would have left it waiting for ever.

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AI_CapaFantasma.h"
#include "ai/CaromSearch.h"
#include "ai/ComputerFixture.h"
#include "ai/GeometricSearch.h"
#include "ai/SimulatedSearch.h"
#include "common/SceneIndex.h"
#include "table/PocketTrigger.h"

using platform::Vec3;

namespace {

struct Spot {
    float x, z;
};

Vec3 at(Spot s) {
    return Vec3(s.x, -2.3f, s.z);
}

Vec3 flat(Vec3 v) {
    v.y = 0;
    return platform::normalizeOrZero(v);
}

}  // namespace

class ComputerPlayer : public ComputerFixture {
protected:
    // A computer that decides nothing by itself, for calling its operations directly.
    AIPlayer& passiveComputer(int scene) {
        open(scene, 0, 1);
        AIPlayer* player = computer(0);
        EXPECT_NE(player, nullptr);
        player->m_gameOver = true;
        return *player;
    }
    // Lays the balls out: the cue ball and `named` at their spots, every other object ball off
    // the table, then lets the physics world see the new layout.
    void layOut(Spot cue, const std::vector<std::pair<std::string, Spot>>& named) {
        std::vector<std::string> kept;
        for (const auto& [name, spot] : named) kept.push_back(name);
        keepOnly(kept);
        place(cueBall(), cue.x, cue.z);
        for (const auto& [name, spot] : named) place(*ball(name), spot.x, spot.z);
        engine.frame(kFrame);
    }
};

// ---------------------------------------------------------------- obstruction count and power

TEST_F(ComputerPlayer, CountsTheDistinctBallsOnBothLegsAndSetsThePowerFromThem) {
    // The cue ball at (-10, 0), the target at (-6, 0) and the pocket point at (-3, 0); the
    // sweeps are one cue ball wide, so a ball counts when its centre is within 0.25 of a leg.
    struct Case {
        const char* what;
        std::vector<Spot> others;
        int count;
        float power;
    };
    const Case cases[] = {
        {"clear: the target alone", {}, 1, 100},
        {"one before the target", {{-8, 0}}, 2, 60},
        {"one between the target and the pocket", {{-4.5f, 0}}, 2, 60},
        {"one grazing the first leg", {{-8, 0.2f}}, 2, 60},
        {"one just clear of the first leg", {{-8, 0.3f}}, 1, 100},
        {"one on each leg", {{-8, 0}, {-4.5f, 0}}, 3, 80},
        {"two before and one after", {{-8.5f, 0}, {-7.5f, 0}, {-4.5f, 0}}, 4, 100},
        {"one off both legs", {{-8, 1.5f}}, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIPlayer& player = passiveComputer(SceneIndex::EightBallRace);
        std::vector<std::pair<std::string, Spot>> named{{"Ball1", {-6, 0}}};
        for (std::size_t i = 0; i < c.others.size(); ++i)
            named.push_back({"Ball" + std::to_string(i + 2), c.others[i]});
        layOut({-10, 0}, named);
        const Vec3 pocket = at({-3, 0});
        EXPECT_EQ(
            player.getNomBallsInPath(&cueBall(), ball("Ball1"), pocket, cueBall().getRadius()),
            c.count);
        player.m_targetBall = ball("Ball1");
        player.m_targetPos = pocket;
        player.getNomBallsInWay();
        EXPECT_FLOAT_EQ(player.m_power, c.power);
    }
}

TEST_F(ComputerPlayer, LevelZeroStrikesDeadCentreAtFullPowerFirstThenByFoulAndObstruction) {
    // The target near the bottom right corner pocket, the cue ball far up the table; blockers
    // lie on the line between them, farther from every pocket than the target.
    const Spot cue{-9, 1}, target{-2.4f, -2.4f};
    const auto onLine = [&](float t) {
        return Spot{cue.x + (target.x - cue.x) * t, cue.z + (target.z - cue.z) * t};
    };
    struct Case {
        const char* what;
        bool firstShotDone;
        bool foul;
        int blockers;
        float power;
    };
    const Case cases[] = {
        {"the first shot, after a foul and behind a ball", false, true, 1, 100},
        {"a later shot after a foul", true, true, 0, 30},
        {"a later shot, clear", true, false, 0, 100},
        {"a later shot behind one ball", true, false, 1, 60},
        {"a later shot behind two balls", true, false, 2, 80},
        {"a later shot behind three balls", true, false, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(SceneIndex::EightBallRace, 0, 1);
        AIPlayer& player = *computer(0);
        player.m_firstShot = c.firstShotDone;
        player.foul = c.foul;
        std::vector<std::pair<std::string, Spot>> named{{"Ball1", target}};
        for (int i = 0; i < c.blockers; ++i)
            named.push_back({"Ball" + std::to_string(i + 2), onLine(0.35f + 0.15f * float(i))});
        layOut(cue, named);
        ASSERT_TRUE(runUntilShot());
        EXPECT_FLOAT_EQ(shots[0].power, c.power);
        EXPECT_TRUE(player.m_firstShot);
        const Vec3 towards = flat(at(target) - shots[0].from);
        EXPECT_NEAR(glm::dot(flat(shots[0].forward), towards), 1.0f, 1e-5f);
    }
}

TEST_F(ComputerPlayer, LevelZeroTakesTheNearestPairOrNineBallsLowestNumber) {
    // Ball5 lies at a pocket's mouth, Ball3 mid-table: the race takes the one nearest a pocket,
    // nine-ball the lowest number whatever its place.
    struct Case {
        int scene;
        const char* target;
    };
    for (const Case c :
         {Case{SceneIndex::EightBallRace, "Ball5"}, Case{SceneIndex::NineBall, "Ball3"}}) {
        SCOPED_TRACE(c.scene);
        open(c.scene, 0, 1);
        layOut({-11, 0}, {{"Ball3", {-6, 1}}, {"Ball5", {-2.3f, -2.5f}}, {"Ball9", {-9, -2}}});
        ASSERT_TRUE(runUntilShot());
        EXPECT_EQ(computer(0)->m_targetBall.get(), ball(c.target));
        const Vec3 towards = flat(ball(c.target)->transform().position() - shots[0].from);
        EXPECT_NEAR(glm::dot(flat(shots[0].forward), towards), 1.0f, 1e-5f);
    }
}

// ---------------------------------------------------------------- which balls each game allows

TEST_F(ComputerPlayer, EachGameLetsItAimAtTheBallsItsRulesAllow) {
    const std::vector<std::string> solidsDown = {"Ball8",  "Ball9",  "Ball10", "Ball11",
                                                 "Ball12", "Ball13", "Ball14", "Ball15"};
    const std::vector<std::string> stripesDown = {"Ball1", "Ball2", "Ball3", "Ball4",
                                                  "Ball5", "Ball6", "Ball7", "Ball8"};
    struct Case {
        const char* what;
        int scene;
        int group;
        bool bonus, freePlay;
        // Empty: the whole rack stays.
        std::vector<std::string> left;
        const char* ball;
        bool usable;
    };
    const Case cases[] = {
        {"open table: a solid", SceneIndex::EightBallClassic, 0, false, false, {}, "Ball3", true},
        {"open table: a stripe", SceneIndex::EightBallClassic, 0, false, false, {}, "Ball12", true},
        {"open table: the black",
         SceneIndex::EightBallClassic,
         0,
         false,
         false,
         {},
         "Ball8",
         false},
        {"open table, only the black left",
         SceneIndex::EightBallClassic,
         0,
         false,
         false,
         {"Ball8"},
         "Ball8",
         true},
        {"solids: a solid", SceneIndex::EightBallClassic, -1, false, false, {}, "Ball3", true},
        {"solids: a stripe", SceneIndex::EightBallClassic, -1, false, false, {}, "Ball12", false},
        {"solids: the black, solids left",
         SceneIndex::EightBallClassic,
         -1,
         false,
         false,
         {},
         "Ball8",
         false},
        {"solids: the black, solids down", SceneIndex::EightBallClassic, -1, false, false,
         solidsDown, "Ball8", true},
        {"stripes: a stripe", SceneIndex::EightBallClassic, 1, false, false, {}, "Ball12", true},
        {"stripes: a solid", SceneIndex::EightBallClassic, 1, false, false, {}, "Ball3", false},
        {"stripes: the black, stripes down", SceneIndex::EightBallClassic, 1, false, false,
         stripesDown, "Ball8", true},
        {"the race: the black", SceneIndex::EightBallRace, -1, false, false, {}, "Ball8", true},
        {"nine-ball: the lowest ball", SceneIndex::NineBall, 0, false, false, {}, "Ball1", true},
        {"nine-ball: a higher ball", SceneIndex::NineBall, 0, false, false, {}, "Ball9", false},
        {"snooker: a red", SceneIndex::Snooker, 0, false, false, {}, "Ball5", true},
        {"snooker: a colour", SceneIndex::Snooker, 0, false, false, {}, "Ball19", false},
        {"snooker: a colour after a red", SceneIndex::Snooker, 0, true, false, {}, "Ball19", true},
        {"snooker: a colour in free play", SceneIndex::Snooker, 0, false, true, {}, "Ball19", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIPlayer& player = passiveComputer(c.scene);
        if (!c.left.empty()) {
            keepOnly(c.left);
            engine.frame(kFrame);
        }
        player.m_greaterThen8 = c.group;
        player.bonusBall = c.bonus;
        player.libertadSnooker = c.freePlay;
        ASSERT_NE(ball(c.ball), nullptr);
        EXPECT_EQ(player.canUseBall(ball(c.ball)), c.usable);
    }
}

// ---------------------------------------------------------------- the candidates of levels 1, 2

TEST_F(ComputerPlayer, TheCandidatesAreTheUsableBallsInSightOrElseTheFirstUsable) {
    struct Case {
        const char* what;
        bool sacar;
        std::vector<std::pair<std::string, Spot>> balls;
        std::vector<std::string> candidates;
    };
    const Case cases[] = {
        {"two balls in sight",
         false,
         {{"Ball1", {-8, 1}}, {"Ball2", {-7, -1}}},
         {"Ball1", "Ball2"}},
        {"one hidden straight behind another",
         false,
         {{"Ball1", {-6, 0}}, {"Ball2", {-8, 0}}},
         {"Ball2"}},
        {"after a pocketed cue ball only the balls up the table",
         true,
         {{"Ball1", {-12, 1}}, {"Ball2", {-7, -1}}},
         {"Ball2"}},
        {"none in sight up the table: the first usable ball",
         true,
         {{"Ball1", {-12, 1}}, {"Ball2", {-12.5f, -1}}},
         {"Ball1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIPlayer& player = passiveComputer(SceneIndex::EightBallRace);
        layOut({-10, 0}, c.balls);
        cueBall().sacar = c.sacar;
        player.buildCandidates();
        std::vector<std::string> names;
        for (const auto& ref : player.bolasUtiles)
            names.push_back(ref ? ref->gameObject().name() : std::string("(none)"));
        EXPECT_EQ(names, c.candidates);
    }
}

TEST_F(ComputerPlayer, NineBallTakesOnlyTheLowestBallOnTheTableAsCandidate) {
    // Every ball in sight; the referee calls a first touch of any but the lowest a foul.
    AIPlayer& player = passiveComputer(SceneIndex::NineBall);
    layOut({-10, 0}, {{"Ball3", {-6, 1.5f}}, {"Ball5", {-7, -1.5f}}, {"Ball9", {-5, 0}}});
    const auto candidates = [&] {
        player.buildCandidates();
        std::vector<std::string> names;
        for (const auto& ref : player.bolasUtiles)
            names.push_back(ref ? ref->gameObject().name() : std::string("(none)"));
        return names;
    };
    EXPECT_EQ(candidates(), std::vector<std::string>{"Ball3"});
    EXPECT_FALSE(player.canUseBall(ball("Ball5")));
    // Once the 3 is down the 5 is the ball on.
    ball("Ball3")->pocketed = true;
    EXPECT_EQ(candidates(), std::vector<std::string>{"Ball5"});
}

TEST_F(ComputerPlayer, WithNoUsableBallTheCandidateListIsEmpty) {
    AIPlayer& player = passiveComputer(SceneIndex::Snooker);
    // Only colours, and no red potted before: snooker allows none of them.
    layOut({-11, 0.4f}, {{"Ball19", {-7.6f, 0}}, {"Ball20", {-4.75f, 0}}});
    player.buildCandidates();
    EXPECT_TRUE(player.bolasUtiles.empty());
}

// ---------------------------------------------------------------- firing

TEST_F(ComputerPlayer, APointShotIsSofterOnlyOnThePoolTablesOfTheRaceAndStripesAndSolids) {
    struct Case {
        int scene;
        float power;
    };
    for (const Case c : {Case{SceneIndex::EightBallRace, 125 / 1.35f},
                         Case{SceneIndex::EightBallClassic, 125 / 1.35f},
                         Case{SceneIndex::Snooker, 125}, Case{SceneIndex::NineBall, 125}}) {
        SCOPED_TRACE(c.scene);
        open(c.scene, 0, 1);
        computer(0)->DisparBolaApuntando(at({-6, 0.5f}), 125, -1);
        ASSERT_TRUE(runUntilShot());
        EXPECT_NEAR(shots[0].power, c.power, 1e-3f);
        EXPECT_EQ(computer(0)->m_targetBall.get(), &cueBall());
    }
    // A straight shot at a candidate keeps its power.
    open(SceneIndex::EightBallClassic, 0, 1);
    computer(0)->DispararBola(0, 125);
    ASSERT_TRUE(runUntilShot());
    EXPECT_NEAR(shots[0].power, 125, 1e-3f);
}

TEST_F(ComputerPlayer, ATurnFiresOneShotHoweverOftenAShotIsHandedOver) {
    open(SceneIndex::EightBallRace, 0, 1);
    AIPlayer& player = *computer(0);
    player.DispararBola(-1, 100);
    player.DispararBola(0, 50);
    player.DisparBolaApuntando(at({-6, 0}), 80, -1);
    ASSERT_TRUE(runUntilShot());
    // The balls of a break take a while to stop; nothing else fires before the next turn.
    const std::size_t turnsBefore = shots.size();
    run(1.5f);
    EXPECT_EQ(shots.size(), turnsBefore);
    EXPECT_FLOAT_EQ(shots[0].power, 100);
}

// A search's tip goes to the cue for that shot only: the cue ball leaves with the chosen draw,
// and the cue and the player are back at the centre for whatever comes next.
TEST_F(ComputerPlayer, TheChosenTipIsStruckOnceAndThenTheCentreAgain) {
    open(SceneIndex::EightBallRace, 0, 1);
    AIPlayer& player = *computer(0);
    CueTip draw;
    draw.offset = platform::Vec2(0, -0.4f);
    player.chooseTip(draw);
    player.DispararBola(0, 50);
    ASSERT_TRUE(runUntilShot());
    const platform::Vec3 v = cueBall().m_rigidbody->velocity();
    const platform::Vec3 w = cueBall().m_rigidbody->angularVelocity();
    // Backspin turns about the ball's right, the cue's line crossed with the vertical.
    const platform::Vec3 right = glm::cross(platform::normalizeOrZero(v), platform::Vec3(0, 1, 0));
    EXPECT_GT(glm::dot(w, right), 10);
    EXPECT_TRUE(player.m_tip.isCentre());
    EXPECT_TRUE(player.m_cue->tip.isCentre());
}

TEST_F(ComputerPlayer, ATurnThatEndsDuringTheWaitBeforeTheStrikeFiresNothing) {
    open(SceneIndex::EightBallRace, 0, 1);
    AIPlayer& player = *computer(0);
    // The shot is chosen at 0.3 s and struck 1 s later.
    run(0.6f);
    ASSERT_FALSE(player.m_canFire);
    hub().gameover("AI Player 2: Wins!");
    run(1.5f);
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(player.m_canFire);
}

TEST_F(ComputerPlayer, ATurnWithNoUsableBallStillEndsWithAShotAtEveryLevel) {
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        open(SceneIndex::Snooker, 0, 1, level);
        layOut({-11, 0.4f}, {{"Ball19", {-7.6f, 0}}, {"Ball20", {-4.75f, 0}}});
        EXPECT_TRUE(runUntilShot());
    }
}

TEST_F(ComputerPlayer, AKeptTargetThatWentDownIsNoTarget) {
    open(SceneIndex::Snooker, 0, 1);
    AIPlayer& player = *computer(0);
    layOut({-11, 0.4f}, {{"Ball19", {-7.6f, 0}}});
    // Last turn's target, a colour, is in a pocket now, and no red is left to take.
    ball("Ball19")->pocketed = true;
    player.m_targetBall = ball("Ball19");
    ASSERT_TRUE(runUntilShot());
    EXPECT_EQ(player.m_targetBall.get(), &cueBall());
}

// ---------------------------------------------------------------- the shot search's turns

TEST_F(ComputerPlayer, ASearchTurnThatBeginsBeforeTheSearchIsReadyWaitsForIt) {
    open(SceneIndex::EightBallClassic, 0, 1, 1);
    const AI_CapaFantasma* search = engine.findObjectOfType<AI_CapaFantasma>();
    ASSERT_NE(search, nullptr);
    // The turn is dispatched at 0.1 s; the search finds its player only after a second.
    EXPECT_FALSE(search->correcto);
    ASSERT_TRUE(runUntilShot());
    EXPECT_TRUE(search->correcto);
}

TEST_F(ComputerPlayer, WithoutASearchInTheSceneAComputerPlaysTheEasyLevel) {
    open(SceneIndex::EightBallClassic, 0, 1, 2);
    engine.destroy(engine.findObjectOfType<AI_CapaFantasma>()->gameObject());
    ASSERT_TRUE(runUntilShot(0, AIPlayer::kSearchReadyLimit + 3));
    EXPECT_NE(computer(0)->m_targetBall.get(), &cueBall());
    bool warned = false;
    for (std::size_t i = 0; i < engine.log().lines().size(); ++i)
        warned =
            warned || (engine.log().levels()[i] == platform::LogLevel::Warning &&
                       engine.log().lines()[i].find("search is not ready") != std::string::npos);
    EXPECT_TRUE(warned);
}

TEST_F(ComputerPlayer, TwoComputersAtSearchLevelsEachGetTheirShots) {
    // The search serves whoever asked, not the computer it found first.
    open(SceneIndex::EightBallClassic, 0, 2, 1);
    for (std::size_t n = 0; n < 6; ++n) ASSERT_TRUE(runUntilShot(n, 40)) << "shot " << n + 1;
    bool seat[2] = {false, false};
    for (const Shot& s : shots)
        for (int i : {0, 1}) seat[i] = seat[i] || s.firer == computer(i)->playerName;
    EXPECT_TRUE(seat[0]);
    EXPECT_TRUE(seat[1]);
}

TEST_F(ComputerPlayer, ItChoosesItsShotByLevelAndTheCaromTableByItsRoutine) {
    enum class Search { None, Simulated, Geometric, Carom };
    struct Case {
        int scene;
        int level;
        Search search;
        // One ball is knocked out of the rack first: the shot is no break.
        bool rackBroken = false;
    };
    const Case cases[] = {
        {SceneIndex::EightBallClassic, 0, Search::None},
        // The search levels' break goes straight at the apex, without a search.
        {SceneIndex::EightBallClassic, 1, Search::None},
        {SceneIndex::EightBallClassic, 1, Search::Simulated, true},
        {SceneIndex::EightBallClassic, 2, Search::None},
        {SceneIndex::EightBallClassic, 2, Search::Geometric, true},
        {SceneIndex::Snooker, 2, Search::Geometric},
        // Three-cushion has no pockets for the pool routines: the carom search at every level.
        {SceneIndex::ThreeCushion, 0, Search::Carom},
        {SceneIndex::ThreeCushion, 1, Search::Carom},
        {SceneIndex::ThreeCushion, 2, Search::Carom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scene) + " at level " + std::to_string(c.level) +
                     (c.rackBroken ? ", rack broken" : ""));
        open(c.scene, 0, 1, c.level);
        if (c.rackBroken) place(*ball("Ball15"), -9, 2);
        const AI_CapaFantasma& search = *engine.findObjectOfType<AI_CapaFantasma>();
        Search seen = Search::None;
        // The carom search plays hundreds of strokes on its copy of the table at level 2.
        for (int i = 0; i < int(30 / kFrame) && shots.empty(); ++i) {
            engine.frame(kFrame);
            if (!search.searching()) continue;
            const ShotSearch* running = search.lastSearch();
            if (dynamic_cast<const SimulatedSearch*>(running)) seen = Search::Simulated;
            if (dynamic_cast<const GeometricSearch*>(running)) seen = Search::Geometric;
            if (dynamic_cast<const CaromSearch*>(running)) seen = Search::Carom;
        }
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(seen, c.search);
        // Level 0 strikes a ball; the geometric search and the carom search aim at a point, as
        // the blind shot does.
        const bool pointShot = computer(0)->m_targetBall.get() == &cueBall();
        if (c.search == Search::None) {
            EXPECT_FALSE(pointShot);
        } else if (c.search != Search::Simulated) {
            EXPECT_TRUE(pointShot);
        }
    }
}

TEST_F(ComputerPlayer, TheComputerTemplatesSeatEachComputerAfterTheHumans) {
    struct Case {
        int humans, computers;
        std::vector<int> seats;
    };
    for (const Case& c : {Case{1, 1, {1}}, Case{0, 2, {0, 1}}, Case{0, 1, {0}}}) {
        SCOPED_TRACE(c.humans);
        open(SceneIndex::Snooker, c.humans, c.computers);
        std::vector<int> seats;
        for (const AIPlayer* p : engine.findObjectsOfType<AIPlayer>()) {
            seats.push_back(p->playerIndex);
            EXPECT_NE(p->playerName.find("AI"), std::string::npos);
        }
        std::sort(seats.begin(), seats.end());
        EXPECT_EQ(seats, c.seats);
    }
}

// The master's search on the real tables: it pots a ball on left near a pocket in each pool
// game, past a nearer ball that is not on; it finds a hidden ball on off the cushions; no frame
// of it plays more of the copy than its share, and no real ball moves while it thinks; and its
// copy of the table takes a pocketed ball off, as the real pockets do, and strikes its cue ball
// as the real cue does at every tip.

#include <algorithm>

#include "ComputerFixture.h"
#include "ai/AI_CapaFantasma.h"
#include "ai/MasterSearch.h"
#include "ai/TableCopy.h"
#include "common/SceneIndex.h"
#include "cue/CueStroke.h"
#include "cue/PoolCue.h"
#include "table/PocketTrigger.h"

namespace {

using platform::Vec3;

class MasterSearchTest : public ComputerFixture {
protected:
    std::vector<ShotVerdict> verdicts;
    HubSubscription listening = HubListeners::of(engine).add([this](BaseGameManager& h) {
        return subscriptions(h.onShotJudged.subscribeScoped(this, &MasterSearchTest::heard));
    });
    void heard(const ShotVerdict& v) { verdicts.push_back(v); }

    void openMaster(int scene, const std::vector<std::string>& kept) {
        open(scene, 0, 1, SettingsKeys::kMasterLevel);
        keepOnly(kept);
        engine.frame(kFrame);
    }
    // The corner pocket at the foot of the table, and a unit direction from it into the bed.
    Vec3 cornerPocket() const {
        Vec3 best(0);
        for (const PocketTrigger* p : engine.findObjectsOfType<PocketTrigger>()) {
            const Vec3 at = p->getPosition();
            if (at.x > best.x || (at.x == best.x && at.z < best.z) || best == Vec3(0)) best = at;
        }
        return best;
    }
    // Puts `b` `reach` units from the foot's near corner pocket, along the line at `degrees`
    // from the long cushion (45 is the corner's diagonal).
    void nearCorner(PoolBall& b, float reach, float degrees) {
        const Vec3 corner = cornerPocket();
        const float a = glm::radians(degrees);
        const float x = corner.x - reach * std::cos(a), z = corner.z + reach * std::sin(a);
        place(b, x, z);
    }
    const ShotVerdict* runUntilJudged(float maxSeconds = 60) {
        for (int i = 0; i < int(maxSeconds / kFrame) && verdicts.empty(); ++i) engine.frame(kFrame);
        return verdicts.empty() ? nullptr : &verdicts.front();
    }
};

struct PotCase {
    const char* label;
    int scene;
    // The ball on near the corner, and a ball not on nearer the cue ball.
    const char* on;
    const char* notOn;
    friend void PrintTo(const PotCase& c, std::ostream* os) { *os << c.label; }
};

class MasterPots : public MasterSearchTest, public ::testing::WithParamInterface<PotCase> {};

TEST_P(MasterPots, ItPotsTheBallOnAndLeavesTheOtherAlone) {
    const PotCase& c = GetParam();
    openMaster(c.scene, {c.on, c.notOn});
    // A modest cut from a metre and a half; the ball not on lies off the line, near the cue ball.
    nearCorner(*ball(c.on), 0.8f, 40);
    nearCorner(cueBall(), 3.0f, 47);
    nearCorner(*ball(c.notOn), 4.5f, 80);
    engine.frame(kFrame);
    const ShotVerdict* v = runUntilJudged();
    ASSERT_NE(v, nullptr) << "no shot was judged";
    EXPECT_EQ(v->firstBall, c.on);
    EXPECT_NE(std::find(v->pocketed.begin(), v->pocketed.end(), c.on), v->pocketed.end());
    EXPECT_EQ(std::count(v->pocketed.begin(), v->pocketed.end(), "WhiteBall"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, MasterPots,
    ::testing::Values(PotCase{"StripesAndSolids", SceneIndex::EightBallClassic, "Ball3", "Ball8"},
                      PotCase{"NineBallLowestFirst", SceneIndex::NineBall, "Ball1", "Ball2"},
                      PotCase{"SnookerRedBeforeAColour", SceneIndex::Snooker, "Ball1", "Ball16"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.label); });

// The only ball on lies behind two others: no straight stroke meets it first, a stroke off a
// cushion does.
TEST_F(MasterSearchTest, AHiddenBallOnIsFoundOffTheCushions) {
    openMaster(SceneIndex::NineBall, {"Ball1", "Ball2", "Ball3"});
    place(cueBall(), -10, 0);
    place(*ball("Ball2"), -8.5f, -0.2f);
    place(*ball("Ball3"), -8.5f, 0.2f);
    place(*ball("Ball1"), -7.5f, 0);
    engine.frame(kFrame);
    const ShotVerdict* v = runUntilJudged();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->firstBall, "Ball1");
}

TEST_F(MasterSearchTest, NoFramePlaysMoreThanItsShareAndNoRealBallMoves) {
    openMaster(SceneIndex::Snooker, {"Ball1", "Ball2", "Ball3", "Ball16", "Ball17", "Ball18"});
    nearCorner(*ball("Ball1"), 0.8f, 40);
    nearCorner(cueBall(), 3.0f, 47);
    engine.frame(kFrame);
    std::vector<Vec3> before;
    for (const PoolBall* b : engine.findObjectsOfType<PoolBall>())
        before.push_back(b->transform().position());
    const AI_CapaFantasma* search = engine.findObjectOfType<AI_CapaFantasma>();
    ASSERT_NE(search, nullptr);
    int frames = 0, most = 0, budget = 0;
    for (int i = 0; i < 6000 && shots.empty(); ++i) {
        engine.frame(kFrame);
        const auto* master = dynamic_cast<const MasterSearch*>(search->lastSearch());
        if (!master || !search->searching()) continue;
        ++frames;
        most = std::max(most, master->lastFrameSteps());
        // The balls the copy holds: the six kept and the cue ball.
        budget = MasterSearch::kBallStepsPerFrame / 7;
        // Resting balls settle by a hair on the real cloth; a trial's stroke would move them.
        std::size_t k = 0;
        for (const PoolBall* b : engine.findObjectsOfType<PoolBall>())
            ASSERT_LT(platform::distance(b->transform().position(), before[k++]), 1e-4f)
                << "a real ball moved during the search";
    }
    ASSERT_FALSE(shots.empty());
    EXPECT_GT(frames, 1) << "the search did not run over several frames";
    EXPECT_GT(most, 0);
    EXPECT_LE(most, budget);
}

TEST_F(MasterSearchTest, TheCopyTakesAPocketedBallOffAndLeavesTheRealOneAlone) {
    openMaster(SceneIndex::EightBallClassic, {"Ball3"});
    nearCorner(*ball("Ball3"), 0.9f, 45);
    nearCorner(cueBall(), 2.3f, 45);
    engine.frame(kFrame);
    const Vec3 real = ball("Ball3")->transform().position();
    TableCopy copy(engine);
    copy.reset();
    ASSERT_TRUE(copy.hasCueBall());
    ASSERT_EQ(copy.balls().size(), 2u);
    const Vec3 towards = platform::normalizeOrZero(real - cueBall().transform().position());
    // Half the cue's full power.
    copy.strike(towards * (engine.findObjectsOfType<PoolCue>(true).front()->power * 0.5f),
                CueTip{});
    for (int i = 0; i < 1800 && !copy.allStill(0.01f); ++i) copy.step();
    const TableCopy::Ball& object = copy.balls()[copy.cueIndex() == 0 ? 1 : 0];
    EXPECT_TRUE(object.trial->pocketed);
    EXPECT_FALSE(copy.cueBall().trial->pocketed);
    EXPECT_EQ(copy.cueBall().trial->contacts.ballsTouched(), std::vector<std::string>{"Ball3"});
    EXPECT_EQ(ball("Ball3")->transform().position(), real);
    EXPECT_FALSE(ball("Ball3")->pocketed);
}

// The copy's trial stroke is the real cue's: the same squirt off the aim and the same spin for a
// tip off the centre, so that a trial with side, draw or an elevated cue plays as the real one.
TEST_F(MasterSearchTest, TheCopysStrokeIsTheRealCuesAtEveryTip) {
    openMaster(SceneIndex::EightBallClassic, {"Ball3"});
    place(cueBall(), -10, 0);
    engine.frame(kFrame);
    const platform::Rigidbody& real = *cueBall().getComponent<platform::Rigidbody>();
    const Vec3 impulse =
        Vec3(0.8f, 0, -0.6f) * (engine.findObjectsOfType<PoolCue>(true).front()->power * 0.5f);
    for (const CueTip& tip :
         {CueTip{{0.4f, 0}, 0}, CueTip{{0, -0.5f}, 0}, CueTip{{-0.3f, 0.3f}, 20}}) {
        SCOPED_TRACE(testing::Message() << tip.offset.x << "," << tip.offset.y);
        TableCopy copy(engine);
        copy.reset();
        copy.strike(impulse, tip);
        const platform::Rigidbody& trial = *copy.cueBall().body;
        const Vec3 before = real.velocity(), spinBefore = real.angularVelocity();
        CueStroke::through(tip, impulse, cueBall().getRadius()).fire(cueBall());
        EXPECT_LT(platform::distance(trial.velocity(), real.velocity() - before), 1e-4f);
        EXPECT_LT(platform::distance(trial.angularVelocity(), real.angularVelocity() - spinBefore),
                  1e-3f);
        EXPECT_GT(platform::length(trial.angularVelocity()), 1.0f);
    }
}

}  // namespace

// A ball put back on the table with another ball on its spot goes behind that ball on the
// table's long axis, clear of it, in the game's own rules: the pool cue ball after a scratch and
// snooker's colours while reds remain.

#include "GameSceneFixture.h"
#include "RulesFixture.h"
#include "common/SceneIndex.h"
#include "table/FreeSpot.h"

namespace {

using Colour = PoolBall::BallSnookerType;

// Lies on its spot's lengthwise line, behind the ball that took the spot, and touches it not.
::testing::AssertionResult behindAndClear(const PoolBall& moved, const PoolBall& onSpot) {
    const platform::Vec3 at = moved.transform().position(), spot = moved.m_initalPos;
    const float gap = platform::distance(at, onSpot.transform().position());
    const float diameter = 2 * FreeSpot::radiusOf(moved);
    if (std::abs(at.z - spot.z) > 1e-4f || at.x <= spot.x)
        return ::testing::AssertionFailure()
               << "at x " << at.x << " z " << at.z << ", spot x " << spot.x << " z " << spot.z;
    if (gap <= diameter || gap > diameter + 2 * FreeSpot::kClearance)
        return ::testing::AssertionFailure() << "centres " << gap << " apart";
    return ::testing::AssertionSuccess();
}

class PoolCueBallRespot : public RulesFixture {};

TEST_F(PoolCueBallRespot, AScratchWithABallOnTheCueBallsSpotPutsItBehindThatBall) {
    open(SceneIndex::EightBallClassic);
    PoolBall& three = *ball("Ball3");
    const platform::Vec3 u = into(1);
    layout({{"WhiteBall", mouth(1) - u * 0.6f}, {"Ball3", cue().m_initalPos}});
    strike(u, 3);
    ASSERT_TRUE(finishShot());
    ASSERT_EQ(hub.pockets.back().ball, "WhiteBall");
    EXPECT_TRUE(behindAndClear(cue(), three));
}

class SnookerColourRespot : public GameSceneFixture {
protected:
    PoolBall& colour(Colour c) {
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>(true))
            if (b->ballSnookerType == c && !b->isCueBall()) return *b;
        return cue();
    }
};

TEST_F(SnookerColourRespot, APottedColourWhoseSpotARedTookGoesBehindTheRed) {
    open(SceneIndex::Snooker);
    for (Colour c : {Colour::BROWN, Colour::BLACK}) {
        SCOPED_TRACE(int(c));
        PoolBall& potted = colour(c);
        PoolBall& red = *ball("Ball7");
        place(red, potted.m_initalPos.x, potted.m_initalPos.z);
        place(potted, -5.0f, -2.5f);
        seat(referee().m_playerTurn)->bonusBall = true;
        fireInPlace();
        touch(potted);
        pot(potted);
        ASSERT_TRUE(finishShot());
        run(0.2f);
        EXPECT_TRUE(behindAndClear(potted, red));
    }
}

// The cue ball comes back from a pocket as a ball like any other: a colour re-spotted later
// does not land on it.
TEST_F(SnookerColourRespot, AColourWhoseSpotTheCueBallTookGoesBehindItAfterTheCueBallsScratch) {
    open(SceneIndex::Snooker);
    fireInPlace();
    touch(*ball("Ball3"));
    pot(cue());
    ASSERT_TRUE(finishShot());
    run(0.2f);
    PoolBall& brown = colour(Colour::BROWN);
    place(cue(), brown.m_initalPos.x, brown.m_initalPos.z);
    place(brown, -5.0f, -2.5f);
    seat(referee().m_playerTurn)->bonusBall = true;
    fireInPlace();
    touch(brown);
    pot(brown);
    ASSERT_TRUE(finishShot());
    run(0.2f);
    EXPECT_TRUE(behindAndClear(brown, cue()));
}

}  // namespace

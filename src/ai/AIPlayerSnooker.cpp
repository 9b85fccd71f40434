/*
 * Rules on each ball from the flags bonusBall and libertadSnooker, scanning the table for the
 * lowest colour when only that one may be played.
 */
#include "ai/AIPlayerSnooker.h"

#include "common/RunState.h"
#include "table/PoolBall.h"

using Colour = PoolBall::BallSnookerType;

bool AIPlayerSnooker::canUseBall(PoolBall* ball) {
    if (!ball) return false;
    const bool red = ball->ballSnookerType == Colour::RED;
    if (!RunState::of(engine()).officialRules) {
        if (libertadSnooker || red) return true;
        return bonusBall;
    }
    // Tested before libertadSnooker, so with both flags set every colour passes, not just the
    // lowest.
    if (bonusBall) return !red;
    if (libertadSnooker) return !red && int(ball->ballSnookerType) == lowestColourOnTable();
    return red;
}

int AIPlayerSnooker::lowestColourOnTable() const {
    int lowest = -1;
    for (const PoolBall* b : engine().findObjectsOfType<PoolBall>()) {
        if (b->isCueBall() || b->pocketed || b->ballSnookerType == Colour::RED) continue;
        // The enum's numeric order decides which colour is lowest: with 3 and 5 left, 3 is
        // returned.
        const int c = int(b->ballSnookerType);
        if (lowest < 0 || c < lowest) lowest = c;
    }
    return lowest;
}

void AIPlayerSnooker::findBallAndPocket() {
    findNearestBallAndPocket();
}

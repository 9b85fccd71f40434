/*
 * Reds, or any ball under libertadSnooker, pass at once; for the others bonusBall decides.
 */
#include "ai/AIPlayerSnooker.h"

#include "table/PoolBall.h"

bool AIPlayerSnooker::canUseBall(PoolBall* ball) {
    if (!ball) return false;
    if (libertadSnooker || ball->ballSnookerType == PoolBall::BallSnookerType::RED) return true;
    return bonusBall;
}

void AIPlayerSnooker::findBallAndPocket() {
    findNearestBallAndPocket();
}

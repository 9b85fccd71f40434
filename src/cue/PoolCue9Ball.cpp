/*
 * Compares ballIndex with the lowest one, looked up afresh per call; null is illegal.
 */
#include "cue/PoolCue9Ball.h"

#include "table/PoolBall.h"

bool PoolCue9Ball::isBallOkay(PoolBall* ball) {
    return ball && ball->ballIndex == getLowestPoolBall();
}

int PoolCue9Ball::getLowestPoolBall() const {
    return PoolBall::lowestIndexOnTable(engine());
}

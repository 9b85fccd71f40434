#include "cue/PoolCue9Ball.h"

#include <algorithm>

#include "table/PoolBall.h"

bool PoolCue9Ball::isBallOkay(PoolBall* ball) {
    return ball && ball->ballIndex == getLowestPoolBall();
}

int PoolCue9Ball::getLowestPoolBall() const {
    int lowest = 1000;
    for (const PoolBall* b : engine().findObjectsOfType<PoolBall>())
        if (b->ballType != PoolBall::BallType::WHITE) lowest = std::min(lowest, b->ballIndex);
    return lowest;
}

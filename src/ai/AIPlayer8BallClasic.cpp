#include "ai/AIPlayer8BallClasic.h"

#include "table/PoolBall.h"

using Type = PoolBall::BallType;

bool AIPlayer8BallClasic::canUseBall(PoolBall* ball) {
    if (!ball) return false;
    const bool black = ball->ballType == Type::BLACK;
    // The cue ball and the black alone on the table: the black is the only ball to play.
    if (black && engine().findObjectsOfType<PoolBall>().size() == 2) return true;
    switch (m_greaterThen8) {
        case 0:
            return !black;
        case -1:
            return ball->ballType == Type::SOLID || (black && areAllBallsDown());
        case 1:
            return ball->ballType == Type::STRIPE || (black && areAllBallsDown());
        default:
            return black && areAllBallsDown();
    }
}

void AIPlayer8BallClasic::findBallAndPocket() {
    findNearestBallAndPocket();
}

/*
 * Aims by name and judges by index: findBallAndPocket takes the lowest digit among the names of
 * the balls still up, canUseBall compares ballIndex with the lowest index on the table.
 */
#include "ai/AIPlayer9Ball.h"

#include "table/PoolBall.h"

void AIPlayer9Ball::findBallAndPocket() {
    int best = 10;
    PoolBall* lowest = nullptr;
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        PoolBall* ball = ref.get();
        if (!ball || ball->ballType == PoolBall::BallType::WHITE) continue;
        // The number is the one digit after "Ball": nine-ball's balls are 1 to 9.
        const std::string& name = ball->gameObject().name();
        if (name.size() < 5 || name[4] < '0' || name[4] > '9') continue;
        const int number = name[4] - '0';
        if (number < best && !ball->pocketed && !ball->isCueBall()) {
            lowest = ball;
            best = number;
        }
    }
    // With no numbered ball left, the previous target ball and position stay as they were.
    if (!lowest) return;
    m_targetBall = lowest;
    float nearest = 100000;
    m_targetPos = findClosestPocketToBall(lowest, nearest);
}

bool AIPlayer9Ball::canUseBall(PoolBall* ball) {
    return ball && ball->ballIndex == PoolBall::lowestIndexOnTable(engine());
}

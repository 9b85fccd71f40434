/*
 * Leaves the whole choice of ball and pocket to findNearestBallAndPocket.
 */
#include "ai/AIPlayer8Ball.h"

void AIPlayer8Ball::findBallAndPocket() {
    findNearestBallAndPocket();
}

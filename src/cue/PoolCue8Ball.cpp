#include "cue/PoolCue8Ball.h"

#include "table/PoolBall.h"

bool PoolCue8Ball::isBallOkay(PoolBall* ball) {
    // Only stripes and solids judge the group here: the race to eight counts every ball and
    // nine-ball wants the lowest, so a group test there would paint balls red that may be hit.
    if (game.groups != GameTraits::Groups::StripesAndSolids) return true;
    if (!ball) return false;
    using Type = PoolBall::BallType;
    if (areAllBallsDown) return ball->ballType == Type::BLACK;
    switch (greaterThen8) {
        case 0:
            return ball->ballType != Type::BLACK;
        case 1:
            return ball->ballType == Type::STRIPE;
        case -1:
            return ball->ballType == Type::SOLID;
        default:
            return true;
    }
}

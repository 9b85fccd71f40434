#include "cue/PoolCue8Ball.h"

#include "common/SceneIndex.h"
#include "table/PoolBall.h"

namespace {

// The match scene of the stripes-and-solids game: the only one where the group decides. (The
// race to eight counts every ball, and its players' group test always answers "all down", so
// judging it there would paint every ball but the eight red.)
constexpr int kStripesSolidsScene = SceneIndex::EightBallClassic;

}  // namespace

bool PoolCue8Ball::isBallOkay(PoolBall* ball) {
    if (levelGame != kStripesSolidsScene) return true;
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

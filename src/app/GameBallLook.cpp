/*
 * Picks a look by the first test that fits: objects without a PoolBall get none, and white comes
 * before the snooker test, so every scene shares one cue ball.
 */
#include "app/GameBallLook.h"

#include "common/SceneIndex.h"
#include "table/PoolBall.h"

std::optional<platform::BallLook> GameBallLook::of(const platform::GameObject& object) {
    const PoolBall* ball = object.getComponent<PoolBall>();
    if (!ball) return std::nullopt;
    if (ball->ballType == PoolBall::BallType::WHITE) return platform::BallLook::cueBall();
    if (object.scene().index() == SceneIndex::Snooker)
        return platform::BallLook::snooker(int(ball->ballSnookerType));
    return platform::BallLook::fromName(object);
}

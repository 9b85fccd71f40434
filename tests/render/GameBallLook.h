#pragma once
// The game's answer to which objects are balls and how each looks: from the PoolBall on the
// object, with snooker colours in the snooker scene. The renderer's own default reads names
// only, which cannot tell a snooker red from a pool ball.

#include <optional>

#include "platform/BallLook.h"
#include "platform/platform.h"
#include "table/PoolBall.h"
#include "ui/SceneIndex.h"

inline std::optional<platform::BallLook> gameBallLook(const platform::GameObject& object) {
    const PoolBall* ball = object.getComponent<PoolBall>();
    if (!ball) return std::nullopt;
    if (ball->ballType == PoolBall::BallType::WHITE) return platform::BallLook::cueBall();
    if (object.scene().index() == SceneIndex::Snooker)
        return platform::BallLook::snooker(int(ball->ballSnookerType));
    return platform::BallLook::fromName(object);
}

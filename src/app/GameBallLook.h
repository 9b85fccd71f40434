#pragma once
// The game's answer to which objects are balls and how each looks: from the PoolBall on the
// object, with snooker colours in the snooker scene. The renderer's own default reads names
// only, which cannot tell a snooker red from a pool ball.

#include <optional>

#include "platform/render/BallLook.h"
#include "platform/platform.h"

class GameBallLook {
public:
    static std::optional<platform::BallLook> of(const platform::GameObject& object);
};

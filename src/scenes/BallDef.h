#pragma once
// One ball to place on a table: its object name, group, snooker colour and spot.

#include <string>

#include "platform/platform.h"
#include "table/PoolBall.h"

struct BallDef {
    std::string name;
    PoolBall::BallType type = PoolBall::BallType::SOLID;
    PoolBall::BallSnookerType snookerType = PoolBall::BallSnookerType::RED;
    // Centre on the cloth, at ball height.
    platform::Vec3 spot{0};
};

#pragma once
// Dimensions and physical constants of the pool table. One world unit is about 0.22 m (the
// cloth is 11.4 units long for a 2.54 m bed), so a ball of radius 0.125 is a real 57 mm ball.
// Each constant says where it comes from; the physics tests hold them to billiards facts.

#include <vector>

#include "scenes/BallDef.h"
#include "scenes/PocketDef.h"

struct TableDef {
    // Playing field: the cloth inside the cushion noses.
    float clothMinX = -13.3f, clothMaxX = -1.9f;
    float clothMinZ = -2.9f, clothMaxZ = 3.0f;
    float ballRadius = 0.125f;
    // Ball centres rest here, so the cloth's surface is one radius below.
    float ballY = -2.3f;

    // Cushion boxes: thickness across, height above the cloth. The nose stands a little above
    // the ball's equator, as on a real table, so a ball meets it at its widest.
    float cushionThickness = 0.3f;
    float cushionHeight = 0.25f;
    // Pocket mouths, as widths across the opening: corners about 2.2 ball diameters,
    // middles about 2.4.
    float cornerMouth = 0.55f;
    float middleMouth = 0.6f;

    // Mass of a ball in kilograms: a real 170 g ball. With the cue's impulse range 1.25..10
    // the cue ball leaves at 7.4..59 units/s, i.e. 1.6..13 m/s, a soft touch to a power break.
    float ballMass = 0.17f;
    // Gravity in units/s²: 9.81 m/s² at 0.22 m per unit, so rolling and sliding friction
    // act at their real scale.
    float gravity = 44.6f;
    // Linear and angular drag per second: real cloth alone lets a medium shot roll for half a
    // minute; this shortens the tail of every roll so that shots end in a few seconds.
    float ballDrag = 0.3f;
    float ballAngularDrag = 0.3f;

    // Ball against ball: phenolic balls, restitution about 0.95, little friction.
    float ballBallRestitution = 0.95f;
    float ballBallFriction = 0.05f;
    // Ball against cloth: sliding friction about 0.2; rolling resistance as the deceleration
    // of a rolling ball over g (cloth: 0.005..0.015); spin about the vertical axis braked in
    // rad/s².
    float clothFriction = 0.2f;
    float clothRestitution = 0.0f;
    float clothRollingResistance = 0.01f;
    float clothSpinDeceleration = 10.0f;
    // Ball against cushion: restitution about 0.85.
    float cushionRestitution = 0.85f;
    float cushionFriction = 0.03f;

    std::vector<BallDef> balls;
    std::vector<PocketDef> pockets;

    float centerX() const { return (clothMinX + clothMaxX) * 0.5f; }
    float centerZ() const { return (clothMinZ + clothMaxZ) * 0.5f; }
    float length() const { return clothMaxX - clothMinX; }
    float width() const { return clothMaxZ - clothMinZ; }
    platform::Vec3 cueBallSpot() const { return {-11.0f, ballY, 0.0f}; }

    // The eight-ball table: fifteen numbered balls racked on the foot spot, six pockets.
    static TableDef eightBall();
    // The snooker table: fifteen reds and six colours on their spots, six pockets.
    static TableDef snooker();
};

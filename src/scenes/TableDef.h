#pragma once
// Dimensions and physical constants of the pool table. One world unit is about 0.22 m (the
// cloth is 11.4 units long for a 2.54 m bed), so a ball of radius 0.125 is a real 57 mm ball.
// Each constant says where it comes from; the physics tests hold them to billiards facts.

#include <vector>

#include "scenes/BallDef.h"
#include "scenes/PocketDef.h"

struct TableDef {
    // Playing field: the cloth inside the cushion noses, as the hand-placement bounds need it.
    float clothMinX = -13.3f, clothMaxX = -1.9f;
    float clothMinZ = -2.9f, clothMaxZ = 3.0f;
    // A real 57 mm ball.
    float ballRadius = 0.125f;
    // Ball centres rest here, so the cloth's surface is one radius below.
    float ballY = -2.3f;

    // Cushion boxes: thickness across the rail, height above the cloth. Their faces are
    // vertical, so a ball meets one at its equator and the push is level. (A real nose stands
    // above the equator and presses the ball onto the cloth; a slanted face does that here too,
    // but then continuous collision clamps a hard-hit ball into the cloth, and the next ball to
    // touch it rides up over it.) As tall as a ball, so that no hop takes one over a cushion.
    float cushionThickness = 0.3f;
    float cushionHeight = 0.25f;
    // Pocket mouths, as widths across the opening: corners 2.2 ball diameters, middles 2.4, a
    // shade wider than a match table's (2.0 and 2.2) for a game played on a small screen.
    float cornerMouth = 0.55f;
    float middleMouth = 0.6f;

    // The engine's physics step on this table, in seconds. Bullet answers a contact once two
    // balls touch, and its continuous collision sweeps each ball past where the others were at
    // the start of the step, so two fast balls closing on each other sink in by up to their
    // closing distance in one step. Over thousands of full-power shots they sank up to 0.14
    // units (over half a diameter) at 1/120 s, 0.04 at 1/180 s and 0.02 at 1/240 s; the table
    // runs about 180, 140 and 110 times faster than real time at those steps. 1/180 s keeps
    // balls apart and the game well above a hundred times real time headless, and a 1/60 s
    // frame takes exactly three steps.
    float physicsStep = 1.0f / 180;

    // Mass of a ball in kilograms: a real 170 g ball. With the cue's impulse range 1.25..10
    // the cue ball leaves at 7.4..59 units/s, i.e. 1.6..13 m/s, a soft touch to a power break.
    float ballMass = 0.17f;
    // Gravity in units/s²: 9.81 m/s² at 0.22 m per unit, so that friction acts at its real
    // scale (sliding brakes a ball at 0.2 g = 8.9 units/s²).
    float gravity = 44.6f;
    // Linear and angular drag per second (speed falls as e^(-drag·t)). The cloth's rolling
    // resistance alone lets a 3 m/s shot roll for 20 s over nine table lengths; 0.3 ends it
    // after a length or so, done in 5 to 6 s, and a break in about 6 s, while a slow ball
    // still rolls out over a second or more instead of stopping dead. Angular drag is the
    // same, so that drag slows a rolling ball's spin as fast as its speed and it keeps rolling.
    float ballDrag = 0.3f;
    float ballAngularDrag = 0.3f;

    // Ball against ball: phenolic balls, restitution 0.95 (research: 0.92..0.98) and friction
    // 0.05 (0.03..0.08), which throws a cut object ball by 2 to 4 degrees.
    float ballBallRestitution = 0.95f;
    float ballBallFriction = 0.05f;
    // Ball against cloth: sliding friction 0.2, as measured on match cloth. No bounce: nothing
    // falls onto this cloth, and a hop should land dead rather than skip across the table.
    float clothFriction = 0.2f;
    float clothRestitution = 0.0f;
    // Rolling resistance of the cloth, as the deceleration of a rolling ball over g (cloth:
    // 0.005..0.015): 0.45 units/s². Applied by each ball's RollingResistance, since Bullet's own
    // rolling friction brakes each world axis apart and bends diagonal rolls.
    float clothRollingResistance = 0.01f;
    // Spin friction of the cloth (measured about 0.044) on a spin about the vertical axis,
    // braking it at 5·mu·g/(2·r) = 39 rad/s²: side spin as strong as a 3 m/s roll (110 rad/s)
    // lasts about 3 s.
    float clothSpinFriction = 0.044f;
    // Ball against cushion: restitution 0.9, the lively end of the measured 0.6..0.9, and no
    // friction. The face meets a ball at its equator, where a rolling ball's surface moves down
    // the face at the speed of the hit, so any friction there lifts the ball: the hop is small,
    // but a ball in the air meets the next ball above its centre and rides up over it (0.03
    // sent a cue ball a diameter high). Without friction a ball keeps its speed along the rail
    // and leaves 2.5 to 3.5 degrees wider than the mirrored angle; side spin does not change a
    // rebound.
    float cushionRestitution = 0.9f;
    float cushionFriction = 0.0f;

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
    // The nine-ball table: balls 1 to 9 in a diamond on the foot spot, the 1 at the apex and
    // the 9 in the middle, six pockets.
    static TableDef nineBall();
};

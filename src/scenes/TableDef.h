#pragma once
// Dimensions and physical constants of the pool table. Each constant says where it comes from;
// the physics tests hold them to billiards facts.

#include <vector>

#include "scenes/BallDef.h"
#include "scenes/PocketDef.h"

struct TableDef {
    // The table's scale, taken from the ball: a pool ball is 57.15 mm across (the WPA's
    // equipment rules: 2 1/4 in) and 0.25 units here, so one unit is 0.2286 m. The
    // cloth below, 11.4 x 5.7 units, is then 2.61 x 1.30 m, twice as long as it is wide as
    // every match table is, a nine-foot table's 2.54 x 1.27 m to within 3 percent. Every
    // figure given in metres is turned into units with this.
    static constexpr float kBallDiameterMetres = 0.05715f;
    static constexpr float kBallDiameter = 0.25f;
    static constexpr float kMetresPerUnit = kBallDiameterMetres / kBallDiameter;
    static constexpr float toUnits(float metres) { return metres / kMetresPerUnit; }
    static constexpr float toMetres(float units) { return units * kMetresPerUnit; }

    // Playing field: the cloth inside the cushion noses, as the hand-placement bounds need it;
    // centred across on the long axis, where the spots and the rack stand.
    float clothMinX = -13.3f, clothMaxX = -1.9f;
    float clothMinZ = -2.85f, clothMaxZ = 2.85f;
    float ballRadius = kBallDiameter / 2;
    // Ball centres rest here, so the cloth's surface is one radius below.
    float ballY = -2.3f;

    // Cushion boxes: thickness across the rail, height above the cloth. Their faces are
    // upright and find a ball's contact at its equator; each cushion's CushionNose then moves
    // the contact up to the rubber's nose (below). As tall as a ball, so that nothing that
    // touches a face is above it.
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

    // Mass of a ball in kilograms: the WPA's 5.5 to 6 oz (156 to 170 g), at the top.
    float ballMass = 0.17f;
    // Gravity in units/s²: 9.81 m/s², so that friction acts at its real scale (sliding brakes
    // a ball at 0.2 g).
    float gravity = toUnits(9.81f);
    // The cue ball's speed off a full-power stroke: a strong break on a real table sends it at
    // 9 to 11 m/s (Alciatore, "The Illustrated Principles of Pool and Billiards": 20 to 25 mph
    // for a good break), so full power is the top of that. The cue's power range below it is
    // the game's own: an eighth of this at the slider's bottom.
    float fullPowerSpeed = toUnits(11.0f);
    // The cue's impulse for that, in kg·units/s: what the cue's full power is set to.
    float fullPowerImpulse() const { return ballMass * fullPowerSpeed; }

    // Ball against ball: phenolic balls, restitution 0.95 (research: 0.92..0.98). Their
    // friction falls with the speed at which the surfaces slip across each other (Alciatore,
    // "Throw", after Marlow's measurements: mu = a + b·e^(-c·v), a = 0.00995, b = 0.108,
    // c = 1.088 per m/s): 0.07 at a slow cut's slip of 0.4 m/s, 0.02 at 3 m/s, so a slow cut
    // throws the object ball by up to 4 degrees and a hard one by about 1. The balls meet as
    // impacts solved pair by pair, so that a touching row hands an impulse on ball by ball.
    float ballBallRestitution = 0.95f;
    float ballBallFriction = 9.951e-3f;
    float ballBallSlowFriction = 0.108f;
    float ballBallFrictionFade = toUnits(1 / 1.088f);
    // Ball against cloth: sliding friction 0.2, as measured on match cloth (Alciatore: 0.2;
    // Mathavan, Jackson and Parkin 2010: 0.212). No bounce: nothing falls onto this cloth, and
    // a hop should land dead rather than skip across the table.
    float clothFriction = 0.2f;
    float clothRestitution = 0.0f;
    // Rolling resistance of the cloth, as the deceleration of a rolling ball over g (measured
    // on cloth: 0.005..0.015; Alciatore: about 0.01): 0.43 units/s², the only brake on a
    // rolling ball, whatever its speed: a ball rolling at 1 m/s goes 5.1 m, two table lengths,
    // and stops in 10 s. Applied by each ball's RollingResistance, since Bullet's own rolling
    // friction brakes each world axis apart and bends diagonal rolls.
    float clothRollingResistance = 0.01f;
    // Spin friction of the cloth (measured about 0.044) on a spin about the vertical axis,
    // braking it at 5·mu·g/(2·r) = 38 rad/s²: side spin as strong as a 3 m/s roll (105 rad/s)
    // lasts about 3 s.
    float clothSpinFriction = 0.044f;

    // Ball against cushion, after Han ("Dynamics in carom and three cushion billiards", 2005)
    // and Mathavan, Jackson and Parkin ("A theoretical analysis of billiard ball dynamics under
    // cushion impacts", 2010): the rubber's nose meets the ball above its centre, at 0.635 of
    // a diameter above the cloth (the WPA: 62.5 to 64.5 percent), so it pushes the ball in
    // along the line from the nose through the centre, 15.7 degrees below level, and rubs it
    // there. The push onto the cloth makes the cloth's friction work on the ball during the
    // impact too, which turns a rolling ball's topspin around and keeps a ball on the cloth
    // (the nose's friction lifts a rolling ball by less than that push presses it down).
    float cushionNoseHeight = 0.635f * kBallDiameter;
    // Restitution of the rubber along that line falls with the speed the ball comes in at
    // (Mathavan, Jackson and Parkin 2010 measured about 0.9 for slow balls and 0.7..0.8 for
    // fast ones): 0.72 for the hardest hits, 0.2 more for the slowest, fading with a scale of
    // 3 m/s. The cloth under the ball holds it level, so a ball sliding straight in leaves at
    // about that share of its speed. Friction of the rubber on the ball: 0.2, within the
    // 0.14..0.2 cushion models take. At most angles the nose stops the slip of a rolling ball's
    // surface within the impact (it sticks), so a rolling rebound hardly depends on it; it
    // cuts the run along the rail of a ball that comes in steep.
    float cushionRestitution = 0.78f;
    float cushionSlowRestitution = 0.14f;
    float cushionRestitutionFade = toUnits(3.0f);
    // The rubber's restitution for a ball coming in at `speed` (units/s), as the contacts use it.
    float cushionRestitutionAt(float speed) const;
    float cushionFriction = 0.2f;
    std::vector<BallDef> balls;
    std::vector<PocketDef> pockets;

    float centerX() const { return (clothMinX + clothMaxX) * 0.5f; }
    float centerZ() const { return (clothMinZ + clothMaxZ) * 0.5f; }
    float length() const { return clothMaxX - clothMinX; }
    float width() const { return clothMaxZ - clothMinZ; }
    platform::Vec3 cueBallSpot() const { return {-11.0f, ballY, 0.0f}; }
    // Where a pool rack's apex ball stands: a quarter of the table's length from the foot
    // cushion, on the long axis.
    platform::Vec3 footSpot() const { return {clothMaxX - length() / 4, ballY, 0.0f}; }
    // Its mirror a quarter of the length from the head cushion, on the head string (the second
    // diamonds); a pool break's cue ball starts behind it.
    platform::Vec3 headSpot() const { return {clothMinX + length() / 4, ballY, 0.0f}; }

    // The eight-ball table: fifteen numbered balls racked on the foot spot, six pockets.
    static TableDef eightBall();
    // The snooker table: fifteen reds and six colours on their spots, six pockets.
    static TableDef snooker();
    // The carom table: no pockets, cushions closed all round; the cue ball and the two object
    // balls in the opening layout.
    static TableDef threeCushion();
    // The nine-ball table: balls 1 to 9 in a diamond on the foot spot, the 1 at the apex and
    // the 9 in the middle, six pockets.
    static TableDef nineBall();
};

#pragma once
// What the player is shown of an aimed shot before it is struck, from the ghost-ball picture of
// the contact: where the cue ball's centre is when it touches the object ball, the line the
// object ball leaves along, and the cue ball's run from the contact as its draw or follow bends
// it off the tangent line while the cloth's friction turns its slide into a roll.

#include <vector>

#include "platform/math.h"

class AimGuide {
public:
    // The shot as aimed. Positions are ball centres in world units; the aim is level.
    struct Shot {
        platform::Vec3 cue{0};
        platform::Vec3 aim{0, 0, 1};
        // How far the cue ball's centre travels to the contact, units.
        float contactDistance = 0;
        platform::Vec3 object{0};
        // The cue ball's speed off the tip, units/s.
        float speed = 0;
        // The tip's height on the ball as a fraction of its radius: follow above, draw below.
        float tipHeight = 0;
    };
    // How the cloth brakes a ball, units/s²: sliding (μ g, which also turns a slide into a
    // roll) and rolling (the cloth's rolling resistance).
    struct Cloth {
        float slideDeceleration = 8.58f;
        float rollDeceleration = 0.43f;
    };

    static AimGuide plan(const Shot& shot, const Cloth& cloth, float pathLength);

    // Where the cue ball's centre is at the contact.
    platform::Vec3 ghost{0};
    // Level unit direction of the object ball after the contact.
    platform::Vec3 objectDirection{0};
    // The cue ball's centre from the contact on, `pathLength` long at most; empty when the cue
    // ball stops on the contact (a stun shot full on the object ball) or never gets there.
    std::vector<platform::Vec3> cuePath;

    // `count` points round a level circle, the first repeated at the end to close it.
    static std::vector<platform::Vec3> circle(platform::Vec3 centre, float radius, int count);

private:
    // Speed and forward spin (as the speed it would roll at) of the cue ball at the contact,
    // units/s; a speed of zero when it stops first.
    static platform::Vec2 arrival(const Shot& shot, const Cloth& cloth);
};

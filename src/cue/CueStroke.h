#pragma once
// The cue's impulse on the cue ball at a chosen tip: the linear impulse (squirted off the aim by
// side spin, its downward part taken by the cloth) and the angular impulse of the contact's
// offset, as a cue stick gives them. A centre, level tip is the plain stroke along the aim.

#include "cue/CueTip.h"
#include "platform/math.h"

class WhiteBall;

struct CueStroke {
    // kg·units/s, horizontal.
    platform::Vec3 impulse{0};
    // kg·units²/s, about the ball's centre; zero for a centre hit.
    platform::Vec3 angularImpulse{0};

    // The stroke of the level cue's impulse `level` (kg·units/s, along the aim) through `tip`,
    // on a ball of `radius` units. The tip is first brought within the miscue limit and the
    // elevation range.
    static CueStroke through(const CueTip& tip, platform::Vec3 level, float radius);
    // The tip as far as a cue can take it: offset within the miscue limit, elevation 0..max.
    static CueTip playable(const CueTip& tip);
    // Degrees the cue ball leaves off the cue's line for a side offset (fraction of the
    // radius), away from the side struck.
    static float squirtDeg(float side);

    // Fires `ball` with this stroke: the announced shot, then its spin.
    void fire(WhiteBall& ball) const;
};

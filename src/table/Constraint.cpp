#include "table/Constraint.h"

#include "common/MatchContext.h"

void Constraint::awake() {
    game = MatchContext::of(*this).game;
}

void Constraint::lateUpdate() {
    platform::Vec3 p = transform().position();
    if (game.cueBallAlongTable) {
        p.x = turnoInicial ? platform::clamp(p.x, IlimitXmin, IlimitXmax)
                           : platform::clamp(p.x, limitXmin, limitXmax);
        if (constraintY) p.y = platform::clamp(p.y, yAxis.x, yAxis.y);
    } else if (anywhere) {
        p.x = platform::clamp(p.x, limitXmin, limitXmax);
        p.y = -2.3f;
    } else {
        // In a match the cue ball only slides across the table on the head string.
        p.x = -11;
        p.y = -2.3f;
    }
    p.z = platform::clamp(p.z, limitZmin, limitZmax);
    transform().setPosition(p);
}

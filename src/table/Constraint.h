#pragma once
// Keeps the cue ball inside the area where a player may place it by hand. Enabled by the cue
// ball only while it is dragged; clamps its object's position after every frame.

#include "common/GameTraits.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class Constraint : public platform::Component {
public:
    // Apply the height range (the menu's demonstration table only).
    bool constraintY = false;
    platform::Vec2 yAxis{0, 40};
    // Lengthwise range after the match's first shot.
    float limitXmin = -13, limitXmax = -2.2f;
    // Crosswise range, always applied.
    float limitZmin = -2.6f, limitZmax = 2.7f;
    // Lengthwise range before the first shot: the break area.
    float IlimitXmin = -13, IlimitXmax = -10.5f;
    // Ball in hand anywhere: in a match the cue ball may be placed over the whole bed (the
    // lengthwise and crosswise ranges) rather than on the head string. Set by the referee.
    bool anywhere = false;
    // The match's first shot has not been judged yet; the referee clears it.
    bool turnoInicial = true;
    // The game of the scene, read as the constraint wakes.
    GameTraits game;

protected:
    // The scene index is read in awake: the cue ball disables this component before its
    // first frame, so start would come too late.
    void awake() override;
    void lateUpdate() override;
};

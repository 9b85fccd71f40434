#pragma once
// The rubber nose of a cushion. The cushion's collider is a box with an upright face, which
// meets a ball at its equator; before each physics step solves such a contact, this moves it up
// to where the nose meets the ball, above the ball's centre, and turns its normal to run from
// the nose through the centre: the cushion pushes the ball in and down onto the cloth, and its
// friction and restitution act there, as on a real rail.

#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class CushionNose : public platform::Component {
public:
    // Height of the nose above a resting ball's centre, in units; radius of the balls.
    float noseAboveCentre = 0;
    float ballRadius = 0.125f;
    // Height of a resting ball's centre.
    float restY = 0;

    // The contact at the nose for one detected at the face (the modifier the box runs).
    void moveToNose(platform::ContactPoint& contact) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

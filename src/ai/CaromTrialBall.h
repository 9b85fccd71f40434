#pragma once
// A ball of a search's copy of the table: it keeps what it touched during a trial, and whether
// it dropped into a pocket.

#include "platform/physics.h"
#include "platform/runtime.h"
#include "table/CueBallContacts.h"

class CaromTrialBall : public platform::Component {
public:
    CueBallContacts contacts;
    bool pocketed = false;

protected:
    void onCollisionEnter(const platform::Collision& collision) override;
};

#pragma once
// A ball of the carom search's copy of the table: it keeps what it touched during a trial.

#include "platform/physics.h"
#include "platform/runtime.h"
#include "table/CueBallContacts.h"

class CaromTrialBall : public platform::Component {
public:
    CueBallContacts contacts;

protected:
    void onCollisionEnter(const platform::Collision& collision) override;
};

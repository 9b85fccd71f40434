#pragma once
// A pocket of a search's copy of the table: a ball that drops in is marked pocketed and taken off
// the copy's cloth, as the real pocket takes it off the real one.

#include "platform/physics.h"
#include "platform/runtime.h"

class TrialPocket : public platform::Component {
protected:
    void onTriggerEnter(platform::Collider& other) override;
};

#pragma once
// Holds the game in landscape: the device turns between the two landscape orientations only.
// Its object survives scene loads.

#include "platform/platform.h"

class RotateDevice : public platform::Component {
protected:
    void start() override;
};

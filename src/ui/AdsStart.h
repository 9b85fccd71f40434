#pragma once
// Starts the runtime's ads stand-in when its scene starts, once per run, standing in for the
// ads manager's own start until the game has one; the splash waits for it.

#include "platform/platform.h"

class AdsStart : public platform::Component {
protected:
    void start() override;
};

#pragma once
// Starts its object's audio source once, before its first frame; silent without a source.

#include "platform/platform.h"

class PlayOnStart : public platform::Component {
protected:
    void start() override;
};

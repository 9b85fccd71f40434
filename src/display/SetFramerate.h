#pragma once
// Fixes the frame pacing for the whole run before the first frame: a target of 60 frames per
// second, paced by that target rather than by the display's vertical sync.

#include "platform/platform.h"

class SetFramerate : public platform::Component {
protected:
    void start() override;
};

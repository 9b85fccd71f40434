#pragma once
// The start scene's settings loader: applies the first-run defaults or loads the stored
// language and control scheme, and the stored rules unless the run was given its own; then
// opens the splash scene.

#include "platform/platform.h"

class preGameScene : public platform::Component {
protected:
    void awake() override;
    void start() override;
};

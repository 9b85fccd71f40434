#pragma once
// Starts the tutorial scene's game before its first frame: the game-start event, then the
// ghost-layer event (the cue of the tutorial never runs the shot preview; the event only marks
// it as allowed to).

#include "platform/platform.h"

class TutorialSpawn : public platform::Component {
protected:
    void start() override;
};

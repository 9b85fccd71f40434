#pragma once
// The eight-ball cue: in the eight-ball match scene only the current player's group (or the
// eight-ball once the group is down) is a legal first target; elsewhere every ball is.

#include "cue/PoolCue.h"

class PoolCue8Ball : public PoolCue {
public:
    bool isBallOkay(PoolBall* ball) override;
};

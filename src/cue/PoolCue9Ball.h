#pragma once
// The nine-ball cue: only the lowest-numbered ball still on the table is a legal first target.

#include "cue/PoolCue.h"

class PoolCue9Ball : public PoolCue {
public:
    bool isBallOkay(PoolBall* ball) override;
    // Lowest ballIndex among the scene's balls other than the cue ball; 1000 when there is none.
    int getLowestPoolBall() const;
};

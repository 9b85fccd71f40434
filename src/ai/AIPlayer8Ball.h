#pragma once
// The computer of the race to eight: every ball is its to aim at, and level 0 takes the ball
// nearest a pocket.

#include "ai/AIPlayer.h"

class AIPlayer8Ball : public AIPlayer {
public:
    void findBallAndPocket() override;
};

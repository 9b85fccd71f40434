#pragma once
// The computer of nine-ball: level 0 takes the lowest-numbered ball on the table and its nearest
// pocket; every ball may be aimed at.

#include "ai/AIPlayer.h"

class AIPlayer9Ball : public AIPlayer {
public:
    void findBallAndPocket() override;
};

#pragma once
// The computer of nine-ball: it may aim only at the lowest-numbered ball on the table, since the
// referee calls a first touch of any other a foul; level 0 takes that ball and its nearest pocket.

#include "ai/AIPlayer.h"

class AIPlayer9Ball : public AIPlayer {
public:
    void findBallAndPocket() override;
    bool canUseBall(PoolBall* ball) override;
};

#pragma once
// The computer of stripes and solids: it aims at its own group (any ball but the black while the
// groups are open) and at the black once its group is down or the black is the last ball.

#include "ai/AIPlayer.h"

class AIPlayer8BallClasic : public AIPlayer {
public:
    bool canUseBall(PoolBall* ball) override;
    void findBallAndPocket() override;
};

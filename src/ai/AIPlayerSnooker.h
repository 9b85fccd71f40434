#pragma once
// The computer of snooker: reds are always its to aim at; the colours only after a potted red
// (bonusBall) or once every red is gone (libertadSnooker).

#include "ai/AIPlayer.h"

class AIPlayerSnooker : public AIPlayer {
public:
    bool canUseBall(PoolBall* ball) override;
    void findBallAndPocket() override;
};

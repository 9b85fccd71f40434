#pragma once
// The computer of snooker. Under the game's own rules reds are always its to aim at, and the
// colours only after a potted red (bonusBall) or once every red is gone (libertadSnooker).
// Under the official rules it aims at the balls on only: the reds, a colour after a potted red
// or under a free ball (the ball its cue is laid on is its nomination), and in the clearance the
// lowest colour left.

#include "ai/AIPlayer.h"

class AIPlayerSnooker : public AIPlayer {
public:
    bool canUseBall(PoolBall* ball) override;
    void findBallAndPocket() override;

private:
    // The lowest colour still on the table; -1 when none is.
    int lowestColourOnTable() const;
};

#pragma once
// Nine-ball: the cue ball must first touch the lowest-numbered ball on the table; the match ends
// when the 9 is pocketed, won by the shooter when it was the ninth ball pocketed in the match and
// lost otherwise. The turn passes by scene 20's policy, so no tipoFalta is set.

#include "core/PoolGameScript.h"

class PoolGameScript9Ball : public PoolGameScript {
public:
    // Balls other than the cue ball pocketed in the match, the 9 included.
    int m_totalBallsPocketed = 0;
    // Number of the first ball touched in the shot; -1 after each judgement.
    int m_ballIndex = 0;

    const char* rulesName() const override { return "PoolGameScript9Ball"; }
    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

    // The lowest number among the balls still on the table; 1000 when none is left.
    int getLowestPoolBall() const;
};

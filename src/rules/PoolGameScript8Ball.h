#pragma once
// The race: colours do not matter, every ball a player pockets is a point, and the first to
// pocket totalGanarBolas balls wins.

#include <string>

#include "core/PoolGameScript.h"

class PoolGameScript8Ball : public PoolGameScript {
public:
    // Pocketed balls that win the match.
    int totalGanarBolas = 8;

    const char* rulesName() const override { return "PoolGameScript8Ball"; }
    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

    // Accounts for the ball named `name`, pocketed by seat `playerTurn`.
    void enterPocketRPC(const std::string& name, int playerTurn);
};

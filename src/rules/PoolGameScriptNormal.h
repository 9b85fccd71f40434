#pragma once
// Eight-ball with stripes and solids: the first numbered ball pocketed gives the shooter its
// group; a player must hit a ball of their own group first, must not pocket the opponent's, and
// must pocket the black last. The black ends the match: won with the group cleared, else lost.

#include <string>

#include "core/PoolGameScript.h"
#include "table/PoolBall.h"

class PoolGameScriptNormal : public PoolGameScript {
public:
    // The shot pocketed a ball of the shooter's opponent's group; cleared by each judgement.
    bool errorBall = false;

    const char* rulesName() const override { return "PoolGameScriptNormal"; }
    static constexpr GameTraits kGame{.groups = GameTraits::Groups::StripesAndSolids};
    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

    // Accounts for the ball named `name`, pocketed by seat `playerTurn`.
    void enterPocketRPC(const std::string& name, int playerTurn, PoolBall::BallType bt);
};

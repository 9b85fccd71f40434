#pragma once
// Nine-ball: the cue ball must first touch the lowest-numbered ball on the table; the match ends
// when the 9 is pocketed, won by the shooter when it was the ninth ball pocketed in the match and
// lost otherwise. The turn passes unless the shooter pocketed a ball cleanly, so no tipoFalta is
// set.

#include "core/PoolGameScript.h"

class PoolGameScript9Ball : public PoolGameScript {
public:
    // Balls other than the cue ball pocketed in the match, the 9 included.
    int m_totalBallsPocketed = 0;
    // Number of the first ball touched in the shot; -1 after each judgement.
    int m_ballIndex = 0;

    const char* rulesName() const override { return "PoolGameScript9Ball"; }
    static constexpr GameTraits kGame{.groups = GameTraits::Groups::LowestFirst,
                                      .computer = GameTraits::Computer::NineBall,
                                      .groupIcons = false};
    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

    // The lowest number among the balls still on the table; 1000 when none is left.
    int getLowestPoolBall() const;

protected:
    // The shooter stays at the table while a shot pockets a ball without a foul.
    void passTurn(bool foulResult) override;
    // Every foul counts, and a shot scores when it pockets a ball without one.
    bool scoredShot(bool foulResult, int pots) const override;
    bool countedFoul(bool foulResult) const override;
};

/*
 * Judges a race shot: a foul returns its pots to the table before any scoring, while a legal shot
 * adds them to the match score and the shooter's tally, which decides the win.
 */
#include "rules/OfficialRace.h"

#include "common/MatchContext.h"
#include "core/BasePlayer.h"

OfficialPoolRules::Judgement OfficialRace::judge() {
    Judgement verdict;
    if (m_whiteEnteredPocket)
        verdict.foul = &kScratch;
    else if (!firstContact())
        verdict.foul = &kNoContact;
    const std::vector<PoolBall*> down = potted();
    if (verdict.foul) {
        // Must happen before returning: handleFouls then destroys potted balls still marked
        // pocketed.
        for (PoolBall* ball : down) bringBack(*ball);
        if (!down.empty()) note(kNotCounted);
        return verdict;
    }
    const int seat = m_playerTurn;
    const int points = int(down.size());
    verdict.staysAtTable = points > 0;
    (seat == 0 ? match().puntosP1 : match().puntosP2) += points;
    if (BasePlayer* shooter = playerAt(seat)) {
        shooter->bolasMetidas += points;
        // One shot can pot several balls, taking 7 to 9, so equality would miss the win.
        if (shooter->bolasMetidas >= totalGanarBolas)
            endMatch(seat, seat, kWins, MatchEnd::TargetReached);
    }
    return verdict;
}

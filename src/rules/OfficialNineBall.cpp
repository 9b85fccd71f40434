/*
 * Referees nine-ball: the first contact of a shot records the lowest ball on the table, and
 * judge() later compares that contact with it. A legal shot clears the shooter's foul count and
 * may win with the 9; a foul raises it.
 */
#include "rules/OfficialNineBall.h"

void OfficialNineBall::handleFirstBallHitByWhiteBall(PoolBall* ball) {
    // Nothing has dropped before the first contact, so the ball on is the lowest on the table.
    if (!firstContact() && ball) lowestAtContact_ = PoolBall::lowestIndexOnTable(engine());
    OfficialPoolRules::handleFirstBallHitByWhiteBall(ball);
}

OfficialPoolRules::Judgement OfficialNineBall::judge() {
    const int seat = m_playerTurn;
    const PoolBall* first = firstContact();
    Judgement verdict;
    if (m_whiteEnteredPocket)
        verdict.foul = &kScratch;
    else if (!first)
        verdict.foul = &kNoContact;
    else if (first->ballIndex != lowestAtContact_)
        verdict.foul = &kLowestFirst;
    // Reset for the next shot, after the comparison above has used it.
    lowestAtContact_ = 1000;

    const std::vector<PoolBall*> down = potted();
    PoolBall* nine = nullptr;
    for (PoolBall* ball : down)
        if (ball->ballIndex == 9) nine = ball;

    if (!verdict.foul) {
        fouls_[seat] = 0;
        verdict.staysAtTable = !down.empty();
        if (nine) endMatch(seat, seat, kWins, MatchEnd::NinePotted);
        return verdict;
    }
    if (nine) {
        bringBack(*nine);
        note(kNineRespotted);
    }
    // Only the shooter's own count rises; with two fouls standing, this one makes three and the
    // opponent wins.
    if (++fouls_[seat] >= kFoulsThatLose) {
        note(kThreeFouls);
        endMatch(1 - seat, seat, kLoses, MatchEnd::ThreeFouls);
    }
    return verdict;
}

/*
 * Judges a nine-ball shot in stages linked by m_foul. First contact compares the touched ball with
 * the lowest number left, drops feed the counts, and the judgement can still raise the flag before
 * a card is shown. passTurn then reads that flag rather than its argument, so m_foul must outlive
 * the judgement.
 */
#include "rules/PoolGameScript9Ball.h"

#include "common/MatchContext.h"
#include "table/WhiteBall.h"

namespace {

constexpr RuleText kLowestFirst{"FOUL - Failed to hit the lowest ball first!",
                                "FALTA - Bola erronea tocada."};

}  // namespace

int PoolGameScript9Ball::getLowestPoolBall() const {
    return PoolBall::lowestIndexOnTable(engine());
}

void PoolGameScript9Ball::handleFirstBallHitByWhiteBall(PoolBall* ball) {
    if (!ball) return;
    m_ballIndex = ball->ballIndex;
    m_foul = ball->ballIndex != getLowestPoolBall();
}

void PoolGameScript9Ball::enterPocket(PoolBall* ball) {
    if (!ball) return;
    if (ball != m_whiteBall.get()) {
        m_totalBallsPocketed += 1;
        m_ballsPocketed += 1;
    }
    if (ball->ballIndex != 9) return;
    // The 9 is already in the total here, so it wins only as the last of nine: potted after four
    // others it makes 5, and the opponent wins.
    if (m_totalBallsPocketed == 9)
        endMatch(m_playerTurn, m_playerTurn, kWins, MatchEnd::NinePotted);
    else
        endMatch(1 - m_playerTurn, m_playerTurn, kLoses, MatchEnd::NinePottedEarly);
}

bool PoolGameScript9Ball::handleFouls() {
    // A shot that touches no ball has not hit the lowest ball first either, whatever the shot
    // before it was judged.
    if (const WhiteBall* white = m_whiteBall.get(); !white || !white->m_hitBall) m_foul = true;
    if (m_foul) m_foulSTR = shown(kLowestFirst);
    // Tested last so that its text replaces the lowest-ball one when both fouls apply.
    if (m_whiteEnteredPocket) {
        m_foul = true;
        m_foulSTR = shown(kCueBallPocketed);
    }
    if (m_foul) hubOf(*this).showTitleCard(m_foulSTR);
    m_ballIndex = -1;
    return m_foul;
}

void PoolGameScript9Ball::passTurn(bool) {
    if (m_ballsPocketed == 0 || m_whiteEnteredPocket || m_foul) flipTurn();
}

bool PoolGameScript9Ball::scoredShot(bool foulResult, int pots) const {
    return !foulResult && pots > 0;
}

bool PoolGameScript9Ball::countedFoul(bool foulResult) const {
    return foulResult;
}

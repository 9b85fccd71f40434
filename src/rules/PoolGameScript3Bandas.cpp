#include "rules/PoolGameScript3Bandas.h"

#include "common/MatchContext.h"
#include "common/RunState.h"
#include "core/BasePlayer.h"
#include "table/PoolBall.h"

namespace {

// Pocketed balls that win a match played on a table with pockets.
constexpr int kPocketedToWin = 8;

}  // namespace

void PoolGameScript3Bandas::handleFirstBallHitByWhiteBall(PoolBall*) {
    m_foul = false;
}

void PoolGameScript3Bandas::enterPocket(PoolBall* ball) {
    enterPocketRPC(ball ? ball->gameObject().name() : std::string(), m_playerTurn);
}

void PoolGameScript3Bandas::enterPocketRPC(const std::string& name, int playerTurn) {
    m_playerTurn = playerTurn;
    const platform::GameObject* found = name.empty() ? nullptr : engine().find(name);
    const PoolBall* ball = found ? found->getComponent<PoolBall>() : nullptr;
    BasePlayer* shooter = m_currentPlayer.get();
    if (ball && ball->isCueBall()) {
        m_whiteEnteredPocket = true;
    } else if (ball && !ball->pocketed) {
        m_ballsPocketed += 1;
        if (shooter) shooter->bolasMetidas += 1;
    }
    if (shooter && shooter->bolasMetidas >= kPocketedToWin)
        endMatch(m_playerTurn, m_playerTurn, kWins, MatchEnd::TargetReached);
}

bool PoolGameScript3Bandas::madePoint() const {
    // Object balls that a ball hit during the shot; the cue ball's own flag is never set by a
    // contact, so with two object balls two means a carom.
    int hit = 0;
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (const PoolBall* ball = ref.get(); ball && ball->ballHit) ++hit;
    return hit >= 2;
}

bool PoolGameScript3Bandas::handleFouls() {
    RunState::of(engine()).sacarBolaBlanca = false;
    bool result = false;
    if (debug || madePoint()) {
        int& score = scoreOf(m_playerTurn);
        score += 1;
        if (score >= TotalCarambolas)
            endMatch(m_playerTurn, m_playerTurn, kWins, MatchEnd::TargetReached);
        // The game-over message is the last word on the winning shot.
        if (!m_gameover) hubOf(*this).showTitleCard(shown(pointCard()));
    } else if (!m_gameover) {
        hubOf(*this).showTitleCard(shown(missCard()));
        result = true;
    }
    m_foul = result;
    clearWallHit();
    return result;
}

int& PoolGameScript3Bandas::scoreOf(int seat) {
    return seat == 0 ? match().puntosP1 : match().puntosP2;
}

void PoolGameScript3Bandas::passTurn(bool) {
    if (m_foul) flipTurn();
}

bool PoolGameScript3Bandas::scoredShot(bool foulResult, int) const {
    return !foulResult;
}

#include "rules/PoolGameScript8Ball.h"

#include "common/MatchContext.h"
#include "common/RunState.h"
#include "core/BasePlayer.h"
#include "table/WhiteBall.h"

namespace {

// Any ball may be hit first, so the card is only ever shown when no ball was hit.
constexpr RuleText kNoBallHit{"FOUL - wrong ball.", "FALTA - bola erronea."};

}  // namespace

void PoolGameScript8Ball::handleFirstBallHitByWhiteBall(PoolBall*) {
    m_foul = false;
}

void PoolGameScript8Ball::enterPocket(PoolBall* ball) {
    if (ball) enterPocketRPC(ball->gameObject().name(), m_playerTurn);
}

void PoolGameScript8Ball::enterPocketRPC(const std::string& name, int playerTurn) {
    m_playerTurn = playerTurn;
    platform::GameObject* found = engine().find(name);
    PoolBall* ball = found ? found->getComponent<PoolBall>() : nullptr;
    BasePlayer* shooter = playerAt(m_playerTurn);
    if (ball && ball->ballType != PoolBall::BallType::WHITE && !ball->pocketed) {
        m_ballsPocketed += 1;
        if (shooter) shooter->bolasMetidas += 1;
        (m_playerTurn == 0 ? match().puntosP1 : match().puntosP2) += 1;
    }
    if (shooter && shooter->bolasMetidas >= totalGanarBolas)
        endMatch(m_playerTurn, m_playerTurn, kWins, MatchEnd::TargetReached);
}

bool PoolGameScript8Ball::handleFouls() {
    tipoFalta = 0;
    RunState::of(engine()).sacarBolaBlanca = false;
    WhiteBall* white = m_whiteBall.get();
    bool foul = judgeCueBallPocketed();
    if (!foul && (m_foul || !white || !white->m_hitBall)) {
        showTitleCard(kNoBallHit);
        tipoFalta = 2;
        foul = true;
    }
    if (!foul) {
        if (m_ballsPocketed != 0)
            tipoFalta = -1;
        else
            showTitleCard(kNothingPocketed);
    }
    // Kept for the hand-over: a cue ball that touched nothing may then be placed by hand.
    m_foul = foul;
    clearWallHit();
    if (white) white->sacar = RunState::of(engine()).sacarBolaBlanca;
    return foul;
}

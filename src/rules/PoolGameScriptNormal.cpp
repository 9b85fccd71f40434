/*
 * Referees stripes and solids by collecting marks during the shot and judging them at its end.
 * First contact sets m_foul and a drop may set errorBall, both measured against the current
 * player's group, while the black calls the end of the match from its own drop. The judgement
 * turns the marks into tipoFalta and a foul result, then clears both for the next shot.
 */
#include "rules/PoolGameScriptNormal.h"

#include "common/RunState.h"
#include "core/BasePlayer.h"
#include "table/WhiteBall.h"

using Type = PoolBall::BallType;

namespace {

constexpr RuleText kWrongBall{"FOUL - Bola rival o metida",
                              "FALTA - no se ha tocado nada o bola metida erronea."};

}  // namespace

void PoolGameScriptNormal::handleFirstBallHitByWhiteBall(PoolBall* ball) {
    m_foul = false;
    if (!ball) return;
    BasePlayer* shooter = m_currentPlayer.get();
    // 0 is no group yet, -1 solids, 1 stripes; a missing player also reads as 0, which leaves the
    // black as the only wrong first ball.
    const int group = shooter ? shooter->m_greaterThen8 : 0;
    if (group == 0 && ball->ballType == Type::BLACK) {
        m_foul = true;
        return;
    }
    // On the black, any ball may be hit first.
    if (shooter && shooter->areAllBallsDown()) return;
    if ((group == -1 && ball->ballType == Type::STRIPE) ||
        (group == 1 && ball->ballType == Type::SOLID) || ball->ballType == Type::BLACK)
        m_foul = true;
}

void PoolGameScriptNormal::enterPocket(PoolBall* ball) {
    if (ball) enterPocketRPC(ball->gameObject().name(), m_playerTurn, ball->ballType);
}

void PoolGameScriptNormal::enterPocketRPC(const std::string& name, int playerTurn, Type bt) {
    const BasePlayer* current = m_currentPlayer.get();
    const int group = current ? current->m_greaterThen8 : 0;
    // Set before the lookup by name, so a solid potted by group 1 is marked even when no ball is
    // found.
    if ((bt == Type::SOLID && group == 1) || (bt == Type::STRIPE && group == -1)) errorBall = true;
    m_playerTurn = playerTurn;
    platform::GameObject* found = engine().find(name);
    PoolBall* ball = found ? found->getComponent<PoolBall>() : nullptr;
    if (!ball) return;
    if (ball->ballType == Type::BLACK) {
        BasePlayer* shooter = playerAt(m_playerTurn);
        if (shooter && shooter->areAllBallsDown())
            endMatch(m_playerTurn, m_playerTurn, kWins, MatchEnd::BlackPotted);
        else
            endMatch(1 - m_playerTurn, m_playerTurn, kLoses, MatchEnd::BlackPottedEarly);
    }
    if (ball->ballType != Type::WHITE && !ball->pocketed) m_ballsPocketed += 1;
}

bool PoolGameScriptNormal::handleFouls() {
    tipoFalta = 0;
    RunState::of(engine()).sacarBolaBlanca = false;
    WhiteBall* white = m_whiteBall.get();
    // The -1 is provisional: a pot with a wrong first contact passes through here and ends as 2
    // below.
    if (m_ballsPocketed != 0)
        tipoFalta = -1;
    else
        showTitleCard(kNothingPocketed);

    bool foul = judgeCueBallPocketed();
    if (!foul && (m_foul || errorBall || !white || !white->m_hitBall)) {
        showTitleCard(kWrongBall);
        tipoFalta = 2;
        foul = true;
    }

    clearWallHit();
    errorBall = false;
    // The cue ball goes back to its spot after a foul here, never into the player's hand.
    m_foul = false;
    if (white) white->sacar = RunState::of(engine()).sacarBolaBlanca;
    return foul;
}

#include "rules/OfficialPoolRules.h"

#include "common/RunState.h"
#include "table/Constraint.h"
#include "table/FreeSpot.h"
#include "table/WhiteBall.h"

using platform::Vec3;

void OfficialPoolRules::start() {
    PoolGameScript::start();
    // Every object ball may have to come back, so none leaves the scene before the judgement.
    for (const platform::Ref<PoolBall>& ball : m_balls)
        if (ball && !ball->isCueBall()) ball->keptWhenPocketed = true;
}

void OfficialPoolRules::handleFirstBallHitByWhiteBall(PoolBall* ball) {
    if (!firstContact_ && ball) firstContact_ = ball;
}

void OfficialPoolRules::enterPocket(PoolBall* ball) {
    if (!ball || ball->isCueBall()) return;
    for (const platform::Ref<PoolBall>& seen : potted_)
        if (seen.get() == ball) return;
    potted_.emplace_back(ball);
}

std::vector<PoolBall*> OfficialPoolRules::potted() const {
    std::vector<PoolBall*> balls;
    for (const platform::Ref<PoolBall>& ball : potted_)
        if (ball) balls.push_back(ball.get());
    return balls;
}

bool OfficialPoolRules::handleFouls() {
    // Never again behind the head string with the forward aim of the break: the cue ball in
    // hand goes anywhere.
    RunState::of(engine()).sacarBolaBlanca = false;
    notes_.clear();
    const Judgement verdict = judge();
    const bool foul = verdict.foul != nullptr;
    if (foul) showTitleCard(*verdict.foul);
    for (const RuleText* card : notes_) showTitleCard(*card);
    // The balls left down are gone for good; those the judgement brought back are on the table.
    for (PoolBall* ball : potted())
        if (ball->pocketed) engine().destroy(ball->gameObject());
    tipoFalta = foul ? (m_whiteEnteredPocket ? 1 : 2) : verdict.staysAtTable ? -1 : 0;
    m_foul = foul;
    ballInHand_ = foul;
    staysAtTable_ = !foul && verdict.staysAtTable;
    firstContact_.reset();
    potted_.clear();
    clearWallHit();
    // Nobody picks the cue ball up between the judgement and the hand-over, which gives it.
    if (WhiteBall* white = m_whiteBall.get()) white->sacar = false;
    return foul;
}

void OfficialPoolRules::passTurn(bool) {
    if (!staysAtTable_) flipTurn();
}

void OfficialPoolRules::changeTurnRPC(bool foul, int turn) {
    PoolGameScript::changeTurnRPC(foul, turn);
    WhiteBall* white = m_whiteBall.get();
    if (!white) return;
    // The drag needs both: the referee allows it, and the cue ball may leave its place.
    white->foul = ballInHand_;
    white->sacar = ballInHand_;
    if (Constraint* area = white->getComponent<Constraint>()) area->anywhere = ballInHand_;
}

void OfficialPoolRules::bringBack(PoolBall& ball) {
    ball.placeOnTable(FreeSpot::forBall(ball, footSpot));
}

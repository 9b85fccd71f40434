#include "rules/OfficialPoolRules.h"

#include "common/RunState.h"
#include "table/Constraint.h"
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

bool OfficialPoolRules::isFree(Vec3 at, float radius) const {
    for (const platform::Ref<PoolBall>& ref : m_balls) {
        const PoolBall* ball = ref.get();
        // The cue ball counts where it lies: its pocketed mark outlives its return.
        if (!ball || (ball->pocketed && !ball->isCueBall()) ||
            !ball->gameObject().activeInHierarchy())
            continue;
        Vec3 d = ball->transform().position() - at;
        d.y = 0;
        if (platform::length(d) < 2 * radius) return false;
    }
    return true;
}

Vec3 OfficialPoolRules::freeSpotOnLongLine(float radius) const {
    const float step = 2 * radius;
    const float back = ct ? ct->limitXmax : footSpot.x;
    const float front = ct ? ct->limitXmin : footSpot.x;
    // Behind the spot first, towards the foot cushion; in front of it only when that is full.
    for (Vec3 at = footSpot; at.x <= back; at.x += step)
        if (isFree(at, radius)) return at;
    for (Vec3 at = footSpot - Vec3(step, 0, 0); at.x >= front; at.x -= step)
        if (isFree(at, radius)) return at;
    return footSpot;
}

void OfficialPoolRules::bringBack(PoolBall& ball) {
    const auto* collider = ball.getComponent<platform::SphereCollider>();
    const float radius = collider ? collider->radius() * ball.transform().localScale().x : 0;
    ball.m_initalPos = freeSpotOnLongLine(radius);
    ball.resetBall();
}

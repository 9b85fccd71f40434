/*
 * Keeps one player's match state in step with the hub's events. Creation collects the cue and
 * balls, start resets the counters and opens with seat 0, and from then on each turn event either
 * readies this player or stands it down. Handlers compare the seat in the event with playerIndex,
 * because every subscribed player hears the same raise.
 */
#include "core/BasePlayer.h"

#include "common/MatchContext.h"
#include "cue/PoolCue.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

void BasePlayer::awake() {
    game = MatchContext::of(*this).game;
    // The cue may be hidden between turns; it is still the one cue of the table.
    const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
    m_cue = cues.empty() ? nullptr : cues.front();
    m_balls.clear();
    for (PoolBall* ball : engine().findObjectsOfType<PoolBall>()) m_balls.emplace_back(ball);
    // Provisional: start() replaces it with the cue ball found in the scene.
    m_ball = gameObject().getComponentInChildren<WhiteBall>();
}

void BasePlayer::start() {
    m_ball = engine().findObjectOfType<WhiteBall>();
    numDisparos = 1;
    libertadSnooker = false;
    bolasMetidas = 0;
    m_myTurn = playerIndex == 0;
    // A virtual call, so a subclass's onMyTurn can run from here before the rest of its own
    // start() has run.
    onPlayerTurn(0);
}

void BasePlayer::onEnable() {
    hubOf(*this).onGameOver.subscribe(this, &BasePlayer::onGameOver);
    // Through the member pointer of a virtual: a raise reaches the most derived override.
    hubOf(*this).onPlayerTurn.subscribe(this, &BasePlayer::onPlayerTurn);
    hubOf(*this).onResetPlayer.subscribe(this, &BasePlayer::onResetPlayer);
    hubOf(*this).onSetStripesOrSolids.subscribe(this, &BasePlayer::onSetStripesOrSolids);
    hubOf(*this).onGameStart.subscribe(this, &BasePlayer::onGameStart);
}

void BasePlayer::onDisable() {
    hubOf(*this).onGameOver.unsubscribe(this, &BasePlayer::onGameOver);
    hubOf(*this).onPlayerTurn.unsubscribe(this, &BasePlayer::onPlayerTurn);
    hubOf(*this).onResetPlayer.unsubscribe(this, &BasePlayer::onResetPlayer);
    hubOf(*this).onSetStripesOrSolids.unsubscribe(this, &BasePlayer::onSetStripesOrSolids);
    hubOf(*this).onGameStart.unsubscribe(this, &BasePlayer::onGameStart);
}

// Games without groups count as cleared, an open table does not. With m_greaterThen8 at 1, a
// single unpocketed stripe gives false; balls that no longer exist are skipped.
bool BasePlayer::areAllBallsDown() {
    if (game.groups == GameTraits::Groups::None) return true;
    if (m_greaterThen8 == 0) return false;
    const PoolBall::BallType own =
        m_greaterThen8 == 1 ? PoolBall::BallType::STRIPE : PoolBall::BallType::SOLID;
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (const PoolBall* ball = ref.get(); ball && !ball->pocketed && ball->ballType == own)
            return false;
    return true;
}

void BasePlayer::notMyTurn() {}

void BasePlayer::onMyTurn() {
    PoolCue* cue = m_cue.get();
    if (!cue) return;
    // The cue holds copies, so a group assigned during a visit reaches it only at the next
    // onMyTurn.
    cue->greaterThen8 = m_greaterThen8;
    cue->areAllBallsDown = areAllBallsDown();
    cue->gameObject().setActive(true);
}

void BasePlayer::onPlayerTurn(int pi) {
    myTurnRPC(pi);
}

void BasePlayer::reset() {
    m_fired = false;
}

void BasePlayer::fireBall() {}

void BasePlayer::onGameStart() {
    m_myTurn = playerIndex == 0;
}

// Nothing else marks the end of a match for a player, and its controls must stop with it.
void BasePlayer::onGameOver(const std::string&) {
    m_gameOver = true;
}

void BasePlayer::onSetStripesOrSolids(int pi, bool greater8) {
    // The other seat keeps its value; it needs a raise of its own.
    if (pi == playerIndex) m_greaterThen8 = greater8 ? 1 : -1;
}

void BasePlayer::onResetPlayer(int pi) {
    if (pi == playerIndex) onMyTurn();
    // Runs for either seat, so the fired mark is cleared even on the player not named.
    reset();
}

void BasePlayer::myTurnRPC(int pi) {
    if (pi == playerIndex) {
        InterfazVisible = true;
        hubActivado = true;
        // Overrides of onMyTurn run while m_myTurn still has its previous value, so they cannot
        // rely on it to tell whose turn it is.
        onMyTurn();
        m_fired = false;
        m_myTurn = true;
    } else {
        notMyTurn();
        m_myTurn = false;
    }
}

#include "core/PoolGameScript.h"

#include <cstdlib>

#include "common/MatchContext.h"
#include "common/RunState.h"
#include "core/BasePlayer.h"
#include "cue/PoolCue.h"
#include "table/Constraint.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

namespace {

constexpr RuleText kTurn{": TURN!", ": SU TURNO"};

}  // namespace

void PoolGameScript::showTitleCard(const RuleText& card) {
    hubOf(*this).showTitleCard(shown(card));
}

MatchContext& PoolGameScript::match() const {
    return MatchContext::of(*this);
}

std::string PoolGameScript::shown(const RuleText& text) const {
    return text.shown(RunState::of(engine()).isUk);
}

bool PoolGameScript::judgeCueBallPocketed() {
    if (!m_whiteEnteredPocket) return false;
    showTitleCard(kCueBallPocketed);
    RunState::of(engine()).sacarBolaBlanca = true;
    tipoFalta = 1;
    return true;
}

void PoolGameScript::onEnable() {
    hubOf(*this).onFireBall.subscribe(this, &PoolGameScript::onFireBall);
    hubOf(*this).onBallEnterPocket.subscribe(this, &PoolGameScript::onBallEnterPocket);
    hubOf(*this).onWhiteBallHitBall.subscribe(this, &PoolGameScript::onWhiteBallHitWall);
    hubOf(*this).onGameStart.subscribe(this, &PoolGameScript::onGameStart);
    hubOf(*this).onIsMyTurn.subscribe(this, &PoolGameScript::onIsMyTurn);
    hubOf(*this).onShowTitleCard.subscribe(this, &PoolGameScript::onShowTitleCard);
}

void PoolGameScript::onDisable() {
    hubOf(*this).onFireBall.unsubscribe(this, &PoolGameScript::onFireBall);
    hubOf(*this).onBallEnterPocket.unsubscribe(this, &PoolGameScript::onBallEnterPocket);
    hubOf(*this).onWhiteBallHitBall.unsubscribe(this, &PoolGameScript::onWhiteBallHitWall);
    hubOf(*this).onGameStart.unsubscribe(this, &PoolGameScript::onGameStart);
    hubOf(*this).onIsMyTurn.unsubscribe(this, &PoolGameScript::onIsMyTurn);
    hubOf(*this).onShowTitleCard.unsubscribe(this, &PoolGameScript::onShowTitleCard);
    stopSequence(m_turnChange);
    m_turnChange = {};
}

void PoolGameScript::start() {
    MatchContext& match = MatchContext::of(*this);
    match.winner = -1;
    m_playerTurn = 0;
    match.puntosP1 = 0;
    match.puntosP2 = 0;
    m_balls.clear();
    for (PoolBall* ball : engine().findObjectsOfType<PoolBall>()) m_balls.emplace_back(ball);
    m_whiteBall = engine().findObjectOfType<WhiteBall>();
    for (const platform::Ref<PoolBall>& ball : m_balls) ball->minSpeed = minBallSpeed;
    // A scene that wires nothing gets the table's one cue ball constraint and one cue.
    if (!ct && m_whiteBall) ct = m_whiteBall->getComponent<Constraint>();
    if (!pb) {
        const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
        if (!cues.empty()) pb = cues.front();
    }
}

void PoolGameScript::update() {
    if (m_gameover) return;
    if (m_state == State::DONE_ROLLING) {
        if (m_whiteEnteredPocket) {
            m_whiteEnteredPocket = false;
            if (WhiteBall* white = m_whiteBall.get()) white->reset();
        }
        respotBalls();
    }
    if (m_state == State::ROLLING) endOfShotCheck();
}

// ---------------------------------------------------------------- the end of a shot

bool PoolGameScript::allBallsStopped() const {
    // A hidden ball counts as stopped even if its state is still ROLL; otherwise it would hold up
    // the judgement for good.
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (const PoolBall* ball = ref.get(); ball && ball->m_state == PoolBall::State::ROLL &&
                                              ball->gameObject().activeInHierarchy())
            return false;
    return true;
}

void PoolGameScript::endOfShotCheck() {
    const bool stopped = allBallsStopped();
    bool foulResult = false;
    if (stopped) {
        atStop_ = true;
        foulResult = handleFouls();
        const float wait = foulResult ? 2.0f : 0.0f;
        if (foulResult) hubOf(*this).foul("");
        hubOf(*this).ballStopped();
        m_state = State::DONE_ROLLING;
        passTurn(foulResult);
        // One hand-over at a time: a newer judgement replaces a pending one.
        stopSequence(m_turnChange);
        m_turnChange = startSequence(turnChange(wait), "turnChange");
        m_ballsPocketed = 0;
        if (m_turnCounter++ == 0)
            if (Constraint* constraint = ct.get()) constraint->turnoInicial = false;
    }
    // A rule set that decides the match on the scores the stop just gave does it here, still
    // in the judgement of the stop: the deciding shot is then this one, with no hand-over.
    whileRolling();
    atStop_ = false;
    // After the rule set's last word on the shot: a match it decides at the stop is in it.
    if (stopped) announceVerdict(true, foulResult);
}

void PoolGameScript::passTurn(bool) {
    twoVisitRule();
}

bool PoolGameScript::scoredShot(bool, int) const {
    return tipoFalta == -1;
}

bool PoolGameScript::countedFoul(bool) const {
    return tipoFalta >= 1;
}

bool PoolGameScript::decidingShotScored(int pots) const {
    // A pot that loses the match (the eight too early, the nine out of turn) is no legal pot.
    return pots > 0 && match().winner == shooter_;
}

void PoolGameScript::announceVerdict(bool judged, bool foulResult) {
    ShotVerdict& v = shot_;
    v.rules = rulesName();
    v.shooter = shooter_;
    v.pots = shotPots_;
    v.judged = judged;
    v.foul = foulResult;
    v.tipoFalta = judged ? tipoFalta : 0;
    v.kind = judged ? ShotVerdict::Kind(tipoFalta) : ShotVerdict::Kind::Nothing;
    if (const WhiteBall* white = m_whiteBall.get()) {
        v.cushions = white->contacts.cushions();
        v.cushionsBeforeSecondBall = white->contacts.cushionsBeforeSecondBall();
    }
    v.scoreP1 = match().puntosP1;
    v.scoreP2 = match().puntosP2;
    v.scored = judged ? scoredShot(foulResult, shotPots_) : decidingShotScored(shotPots_);
    v.countedFoul = judged && countedFoul(foulResult);
    v.nextTurn = m_playerTurn;
    v.decided = m_gameover;
    v.winner = match().winner;
    v.end = match().end;
    v.decidedInShot = decidedInShot_;
    hubOf(*this).shotJudged(v);
}

void PoolGameScript::twoVisitRule() {
    BasePlayer* shooter = m_currentPlayer.get();
    if (!shooter) return;
    shooter->numDisparos -= 1;
    if (tipoFalta >= 1)
        shooter->numDisparos = 0;
    else if (tipoFalta == -1)
        shooter->numDisparos = 1;
    // Asked before the turn moves: it is the shooter whose group may be cleared.
    const bool groupDown =
        match().game.groups == GameTraits::Groups::StripesAndSolids && shooter->areAllBallsDown();
    if (shooter->numDisparos <= 0) {
        flipTurn();
        if (BasePlayer* next = m_currentPlayer.get())
            next->numDisparos = tipoFalta >= 1 && !groupDown ? 2 : 1;
    }
}

void PoolGameScript::endMatch(int winnerSeat, int namedSeat, const RuleText& suffix, MatchEnd why) {
    if (m_gameover) return;
    m_gameover = true;
    MatchContext::of(*this).winner = winnerSeat;
    MatchContext::of(*this).end = why;
    // Still rolling, or judging the stop: either way the shot under way decided it.
    decidedInShot_ = m_state == State::ROLLING || atStop_;
    const BasePlayer* named = playerAt(namedSeat);
    hubOf(*this).gameover((named ? named->playerName : std::string()) + shown(suffix));
    // Decided while the balls still roll: the shot will never be judged, so its verdict is
    // given now.
    if (m_state == State::ROLLING && !atStop_) announceVerdict(false, false);
}

// Moves the turn without telling anyone; changeTurnRPC announces it later. Until then onIsMyTurn
// already answers for the new player.
void PoolGameScript::flipTurn() {
    if (m_players.size() < 2) return;
    m_playerTurn = m_playerTurn == 0 ? 1 : 0;
    m_currentPlayer = playerAt(m_playerTurn);
}

BasePlayer* PoolGameScript::playerAt(int seat) const {
    return seat >= 0 && seat < int(m_players.size()) ? m_players[std::size_t(seat)].get() : nullptr;
}

// ---------------------------------------------------------------- the hand-over

platform::Sequence PoolGameScript::turnChange(float waitSeconds) {
    if (waitSeconds > 0)
        co_await platform::WaitSeconds{waitSeconds};
    else
        co_await platform::NextFrame{};
    // The fields as they stand now: a rule set may have changed them during the wait.
    if (!m_gameover) changeTurnRPC(m_foul, m_playerTurn);
}

void PoolGameScript::changeTurnRPC(bool foul, int turn) {
    m_foul = foul;
    m_playerTurn = turn;
    BasePlayer* player = playerAt(turn);
    m_currentPlayer = player;

    if (player) {
        player->foul = foul;
        // The cue ball is handed over in place, whichever player's reference it is.
        bool carried = false;
        platform::Vec3 position{0};
        if (WhiteBall* previous = m_whiteBall.get()) {
            carried = true;
            position = previous->transform().position();
            previous->gameObject().setActive(false);
        }
        m_whiteBall = player->m_ball;
        if (WhiteBall* white = m_whiteBall.get()) {
            white->gameObject().setActive(true);
            if (carried) white->transform().setPosition(position);
            white->foul = white->m_hitBall ? false : m_foul;
            white->clear();
            white->setPoolCue(player->m_cue.get());
        }
    } else {
        // Nobody sits there: the cue ball stays in play as it is.
        engine().log().info("PoolGameScript: no player at seat " + std::to_string(turn));
    }

    const bool computer = player && player->playerName.find("AI") != std::string::npos;
    if (PoolCue* cue = pb.get()) cue->Reiniciar(computer ? 0 : 1);
    if (player) hubOf(*this).showTitleCard(player->playerName + shown(kTurn));
    hubOf(*this).playersTurn(m_playerTurn);
    hubOf(*this).handOver(m_playerTurn);
}

// ---------------------------------------------------------------- hub handlers

void PoolGameScript::onGameStart() {
    const std::vector<BasePlayer*> found = engine().findObjectsOfType<BasePlayer>();
    m_players.clear();
    if (found.size() <= 1) {
        for (BasePlayer* p : found) m_players.emplace_back(p);
    } else {
        m_players.resize(found.size());
        for (BasePlayer* p : found) {
            if (p->playerIndex < 0 || p->playerIndex >= int(found.size())) {
                engine().log().warning("PoolGameScript: player " + p->gameObject().name() +
                                       " has seat " + std::to_string(p->playerIndex) +
                                       " outside 0.." + std::to_string(found.size() - 1));
                continue;
            }
            if (m_players[std::size_t(p->playerIndex)])
                engine().log().warning("PoolGameScript: two players share seat " +
                                       std::to_string(p->playerIndex));
            m_players[std::size_t(p->playerIndex)] = p;
        }
    }
    m_currentPlayer = playerAt(0);
    if (m_players.empty()) engine().log().info("PoolGameScript: the game starts with no player");
    hubOf(*this).playersTurn(0);
}

bool PoolGameScript::onIsMyTurn(int playerID) {
    const BasePlayer* current = m_currentPlayer.get();
    return current && current->playerIndex == playerID;
}

void PoolGameScript::onFireBall() {
    m_state = State::ROLLING;
    shot_ = ShotVerdict{};
    shotPots_ = 0;
    shooter_ = m_playerTurn;
}

void PoolGameScript::onShowTitleCard(const std::string& title) {
    if (m_state == State::ROLLING) shot_.cards.push_back(title);
}

void PoolGameScript::onBallEnterPocket(const std::string&, PoolBall* ball) {
    // Whatever the rules make of it, a pocketed cue ball goes back on its spot after the shot.
    if (ball && ball == m_whiteBall.get()) m_whiteEnteredPocket = true;
    if (ball) {
        shot_.pocketed.push_back(ball->gameObject().name());
        if (!ball->isCueBall()) ++shotPots_;
    }
    enterPocket(ball);
}

void PoolGameScript::onWhiteBallHitWall(bool hitBall, PoolBall* ball) {
    if (shot_.firstBall.empty() && ball) shot_.firstBall = ball->gameObject().name();
    if (!hitBall) handleFirstBallHitByWhiteBall(ball);
}

// ---------------------------------------------------------------- rule set hooks and queries

void PoolGameScript::handleFirstBallHitByWhiteBall(PoolBall*) {}

void PoolGameScript::enterPocket(PoolBall*) {}

// The default calls each shot a foul, so a rule set has to supply its own verdict for play to
// continue without one.
bool PoolGameScript::handleFouls() {
    return true;
}

// Wipes the cushion contacts of every ball still present, so that counts from one shot do not run
// on into another.
void PoolGameScript::clearWallHit() {
    for (const platform::Ref<PoolBall>& ref : m_balls)
        if (PoolBall* ball = ref.get()) {
            ball->hitWall = false;
            ball->numWalls = 0;
        }
}

/*
 * Referees a match from shot to hand-over. onFireBall sets ROLLING, update then polls until the
 * balls stop, and endOfShotCheck judges the shot once, applies the turn rule of the scene and
 * starts the turnChange sequence, which ends in changeTurnRPC. The rule set hooks decide what
 * counts as a foul and leave their verdict in m_foul, tipoFalta and m_ballsPocketed, which the
 * turn rules read. m_playerTurn and m_currentPlayer move at judgement, before the hand-over is
 * announced. Once m_gameover is set, neither update nor a pending hand-over does anything more.
 */
#include "core/PoolGameScript.h"

#include <cstdlib>

#include "common/SceneIndex.h"
#include "core/BaseGameManager.h"
#include "core/BasePlayer.h"
#include "core/staticValues.h"
#include "cue/ButtonFireScript.h"
#include "cue/PoolCue.h"
#include "table/Constraint.h"
#include "table/PoolBall.h"
#include "table/WhiteBall.h"

using Snooker = PoolBall::BallSnookerType;

namespace {

constexpr RuleText kTurn{": TURN!", ": SU TURNO"};

}  // namespace

void PoolGameScript::showTitleCard(const RuleText& card) {
    BaseGameManager::showTitleCard(card.shown());
}

// Leaves m_whiteEnteredPocket set, because the nine-ball turn rule and update still read it
// afterwards. A tipoFalta of 1 gives the opponent two shots under twoVisitRule, or one point in
// snooker.
bool PoolGameScript::judgeCueBallPocketed() {
    if (!m_whiteEnteredPocket) return false;
    showTitleCard(kCueBallPocketed);
    sacarBolaBlanca = true;
    tipoFalta = 1;
    return true;
}

void PoolGameScript::onEnable() {
    BaseGameManager::onFireBall.subscribe(this, &PoolGameScript::onFireBall);
    BaseGameManager::onBallEnterPocket.subscribe(this, &PoolGameScript::onBallEnterPocket);
    BaseGameManager::onWhiteBallHitBall.subscribe(this, &PoolGameScript::onWhiteBallHitWall);
    BaseGameManager::onGameStart.subscribe(this, &PoolGameScript::onGameStart);
    BaseGameManager::onIsMyTurn.subscribe(this, &PoolGameScript::onIsMyTurn);
}

// Besides unsubscribing, it cancels a pending hand-over, which would otherwise resume on a
// disabled referee.
void PoolGameScript::onDisable() {
    BaseGameManager::onFireBall.unsubscribe(this, &PoolGameScript::onFireBall);
    BaseGameManager::onBallEnterPocket.unsubscribe(this, &PoolGameScript::onBallEnterPocket);
    BaseGameManager::onWhiteBallHitBall.unsubscribe(this, &PoolGameScript::onWhiteBallHitWall);
    BaseGameManager::onGameStart.unsubscribe(this, &PoolGameScript::onGameStart);
    BaseGameManager::onIsMyTurn.unsubscribe(this, &PoolGameScript::onIsMyTurn);
    stopSequence(m_turnChange);
    m_turnChange = {};
}

void PoolGameScript::start() {
    winner = -1;
    m_playerTurn = 0;
    puntosP1 = 0;
    puntosP2 = 0;
    m_balls.clear();
    for (PoolBall* ball : engine().findObjectsOfType<PoolBall>()) m_balls.emplace_back(ball);
    m_whiteBall = engine().findObjectOfType<WhiteBall>();
    // The colour indices are positions in m_balls, so the list must keep its order after this
    // loop; anything that rebuilds it must find the indices again. If two balls share a colour,
    // the later one is kept.
    for (int i = 0; i < int(m_balls.size()); ++i) {
        PoolBall& ball = *m_balls[std::size_t(i)];
        ball.minSpeed = minBallSpeed;
        switch (ball.ballSnookerType) {
            case Snooker::YELLOW:
                yellowIndex = i;
                break;
            case Snooker::GREEN:
                greenIndex = i;
                break;
            case Snooker::BROWN:
                brownIndex = i;
                break;
            case Snooker::BLUE:
                blueIndex = i;
                break;
            case Snooker::PURPLE:
                purpleIndex = i;
                break;
            case Snooker::BLACK:
                blackIndex = i;
                break;
            // Reds need no index: only the colours are put back on the table.
            case Snooker::RED:
                break;
        }
    }
    levelGame = engine().activeScene().index();
    // A scene that wires nothing gets the table's one cue ball constraint and one cue.
    if (!ct && m_whiteBall) ct = m_whiteBall->getComponent<Constraint>();
    if (!pb) {
        const std::vector<PoolCue*> cues = engine().findObjectsOfType<PoolCue>(true);
        if (!cues.empty()) pb = cues.front();
    }
    // The fire button may be hidden already; a scene without one (the demonstration table) is
    // refereed all the same.
    if (platform::GameObject* button = ButtonFire.get()) {
        BtFireScript = button->getComponent<ButtonFireScript>();
    } else {
        const std::vector<ButtonFireScript*> found =
            engine().findObjectsOfType<ButtonFireScript>(true);
        BtFireScript = found.empty() ? nullptr : found.front();
    }
}

void PoolGameScript::update() {
    if (m_gameover) return;
    // Runs from the frame after judgement, so the turn rules have already read the pocket flags
    // that are cleared here. The flags also make repeated frames in this state harmless, since
    // each ball is put back once.
    if (m_state == State::DONE_ROLLING) {
        if (m_whiteEnteredPocket) {
            m_whiteEnteredPocket = false;
            if (WhiteBall* white = m_whiteBall.get()) white->reset();
        }
        if (levelGame == SceneIndex::Snooker) respotColours();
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
    // In a scene not listed here no shot is ever judged and the state stays ROLLING.
    switch (levelGame) {
        case SceneIndex::EightBallRace:
        case SceneIndex::Tutorial:
        case SceneIndex::EightBallClassic:
        case SceneIndex::ThreeCushion:
        case SceneIndex::Snooker:
        case SceneIndex::NineBall:
            break;
        default:
            return;
    }
    if (allBallsStopped()) {
        // Called once per shot, because the state leaves ROLLING a few lines below. A foul delays
        // the hand-over by 2 seconds, a clean shot only until the next frame.
        const bool foulResult = handleFouls();
        const float wait = foulResult ? 2.0f : 0.0f;
        if (foulResult) BaseGameManager::foul("");
        BaseGameManager::ballStopped();
        m_state = State::DONE_ROLLING;

        switch (levelGame) {
            case SceneIndex::ThreeCushion:
                if (m_foul) flipTurn();
                break;
            case SceneIndex::NineBall:
                // The shooter stays at the table only after pocketing something without a foul and
                // without losing the cue ball.
                if (m_ballsPocketed == 0 || m_whiteEnteredPocket || m_foul) flipTurn();
                break;
            case SceneIndex::Snooker:
                snookerScoring(foulResult);
                break;
            default:
                twoVisitRule();
                break;
        }

        // One hand-over at a time: a newer judgement replaces a pending one.
        stopSequence(m_turnChange);
        m_turnChange = startSequence(turnChange(wait), "turnChange");
        if (levelGame == SceneIndex::Snooker) {
            activarBonus = false;
            quitarBonus = false;
        }
        // Cleared only now, since the nine-ball and snooker rules above have just used it.
        m_ballsPocketed = 0;
        // True for the first judged shot of the match only, which ends the opening state of the
        // cue ball constraint.
        if (m_turnCounter++ == 0)
            if (Constraint* constraint = ct.get()) constraint->turnoInicial = false;
    }
    // Outside the block above, so it is tested on rolling frames too, and after the scoring on the
    // frame that judges the shot.
    if (levelGame == SceneIndex::Snooker) snookerGameOverTest();
}

// Counts down the shooter's visit and passes the turn at zero. With tipoFalta 0 a player on 2
// shots drops to 1 and stays, then drops to 0 and hands over; -1 sets the count back to 1, so the
// visit goes on; 1 or more ends it at once and gives the next player 2 shots. If the fouling
// shooter's group was already down in eight-ball, the next player gets just 1.
void PoolGameScript::twoVisitRule() {
    BasePlayer* shooter = m_currentPlayer.get();
    if (!shooter) return;
    shooter->numDisparos -= 1;
    if (tipoFalta >= 1)
        shooter->numDisparos = 0;
    else if (tipoFalta == -1)
        shooter->numDisparos = 1;
    // Asked before the turn moves: it is the shooter whose group may be cleared.
    const bool groupDown = levelGame == SceneIndex::EightBallClassic && shooter->areAllBallsDown();
    if (shooter->numDisparos <= 0) {
        flipTurn();
        // With fewer than two players flipTurn changes nothing, so the lone shooter is the one who
        // gets new shots.
        if (BasePlayer* next = m_currentPlayer.get())
            next->numDisparos = tipoFalta >= 1 && !groupDown ? 2 : 1;
    }
}

void PoolGameScript::snookerScoring(bool foulResult) {
    BasePlayer* shooter = m_currentPlayer.get();
    if (!foulResult && tipoFalta == -1) {
        // The next shot is a bonus one only if this shot switched the bonus on and nothing
        // withdrew it.
        if (shooter) shooter->bonusBall = activarBonus && !quitarBonus;
        (m_playerTurn == 0 ? puntosP1 : puntosP2) += m_ballsPocketed;
    }
    if (foulResult) {
        if (shooter) shooter->bonusBall = false;
        // The flip comes before the penalty is added, so the points go to the opponent: a foul by
        // seat 0 with tipoFalta 2 makes m_playerTurn 1, and puntosP2 gains 2.
        flipTurn();
    }
    const int penalty = tipoFalta == 2 ? 2 : tipoFalta == 1 ? 1 : 0;
    (m_playerTurn == 0 ? puntosP1 : puntosP2) += penalty;
}

void PoolGameScript::snookerGameOverTest() {
    if (!libertad) return;
    // The match ends only when the trailing player can no longer draw level. With blue, purple and
    // black left, 5 + 6 + 7 = 18 points remain, so a lead of 18 plays on and a lead of 19 ends it.
    // Past this line the scores differ, so the seat picked below is a real leader.
    if (TotalPuntosPosibles() >= std::abs(puntosP1 - puntosP2)) return;
    const int seat = puntosP1 > puntosP2 ? 0 : 1;
    endMatch(seat, seat, kWins);
}

void PoolGameScript::endMatch(int winnerSeat, int namedSeat, const RuleText& suffix) {
    if (m_gameover) return;
    // Set before the event is raised, so a handler that calls back in cannot end the match twice.
    m_gameover = true;
    winner = winnerSeat;
    // The seat named in the message may differ from the winner's. An empty seat leaves only the
    // suffix.
    const BasePlayer* named = playerAt(namedSeat);
    BaseGameManager::gameover((named ? named->playerName : std::string()) + suffix.shown());
}

void PoolGameScript::respotColours() {
    // Once libertad is set, pocketed colours stay down and their flags stay true, which is what
    // lets TotalPuntosPosibles shrink.
    if (libertad) return;
    struct Colour {
        bool& pocketed;
        int index;
    };
    // Each entry holds a reference to the member flag, so clearing it in the loop clears the field
    // itself.
    const Colour colours[] = {{yellowBallPocket, yellowIndex}, {greenBallPocket, greenIndex},
                              {brownBallPocket, brownIndex},   {blueBallPocket, blueIndex},
                              {purpleBallPocket, purpleIndex}, {blackBallPocket, blackIndex}};
    for (const Colour& c : colours) {
        if (!c.pocketed) continue;
        c.pocketed = false;
        if (c.index >= 0 && c.index < int(m_balls.size()))
            if (PoolBall* ball = m_balls[std::size_t(c.index)].get()) ball->resetBall();
    }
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
        // Position is saved and the old ball hidden before the new one is shown. When both players
        // refer to the same ball, it is switched off and on again where it lies.
        if (WhiteBall* previous = m_whiteBall.get()) {
            carried = true;
            position = previous->transform().position();
            previous->gameObject().setActive(false);
        }
        m_whiteBall = player->m_ball;
        if (WhiteBall* white = m_whiteBall.get()) {
            white->gameObject().setActive(true);
            if (carried) white->transform().setPosition(position);
            // A cue ball with m_hitBall set is handed over without a foul, even if the shot was
            // judged one.
            white->foul = white->m_hitBall ? false : m_foul;
            white->clear();
            white->setPoolCue(player->m_cue.get());
        }
    } else {
        // Nobody sits there: the cue ball stays in play as it is.
        engine().log().info("PoolGameScript: no player at seat " + std::to_string(turn));
    }

    const bool computer = player && player->playerName.find("AI") != std::string::npos;
    // An empty seat takes the same path as a human here: the cue gets 1, no card is shown, and the
    // turn is still announced.
    if (PoolCue* cue = pb.get()) cue->Reiniciar(computer ? 0 : 1);
    if (player) BaseGameManager::showTitleCard(player->playerName + kTurn.shown());
    BaseGameManager::playersTurn(m_playerTurn);
    if (ButtonFireScript* fire = BtFireScript.get()) fire->ChangeTurno(m_playerTurn);
}

// ---------------------------------------------------------------- hub handlers

void PoolGameScript::onGameStart() {
    const std::vector<BasePlayer*> found = engine().findObjectsOfType<BasePlayer>();
    m_players.clear();
    if (found.size() <= 1) {
        // A lone player goes to the front of the list whatever its playerIndex, so that
        // playerAt(0) finds it.
        for (BasePlayer* p : found) m_players.emplace_back(p);
    } else {
        // With more players the list is indexed by seat. Two players both claiming seat 0 leave
        // the later one there and seat 1 empty, which is why playerAt may return null for a seat
        // inside the list.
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
    // Raised last, because a handler may ask isMyTurn at once and needs m_currentPlayer in place.
    BaseGameManager::playersTurn(0);
}

bool PoolGameScript::onIsMyTurn(int playerID) {
    const BasePlayer* current = m_currentPlayer.get();
    return current && current->playerIndex == playerID;
}

void PoolGameScript::onFireBall() {
    m_state = State::ROLLING;
}

void PoolGameScript::onBallEnterPocket(const std::string&, PoolBall* ball) {
    // Whatever the rules make of it, a pocketed cue ball goes back on its spot after the shot.
    if (ball && ball == m_whiteBall.get()) m_whiteEnteredPocket = true;
    // The cue ball flag is set first, so a rule set's enterPocket can already rely on it.
    enterPocket(ball);
}

// Despite its name it listens to onWhiteBallHitBall, and passes on only the raises whose hitBall
// is false.
void PoolGameScript::onWhiteBallHitWall(bool hitBall, PoolBall* ball) {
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

// Counts the colours still up, 27 points with all six; reds are not included, so the sum is
// meaningful once libertad is set.
int PoolGameScript::TotalPuntosPosibles() const {
    int points = 0;
    if (!yellowBallPocket) points += 2;
    if (!greenBallPocket) points += 3;
    if (!brownBallPocket) points += 4;
    if (!blueBallPocket) points += 5;
    if (!purpleBallPocket) points += 6;
    if (!blackBallPocket) points += 7;
    return points;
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

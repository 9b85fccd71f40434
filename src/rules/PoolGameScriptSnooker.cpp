#include "rules/PoolGameScriptSnooker.h"

#include <cstdlib>

#include "common/MatchContext.h"
#include "common/RuleText.h"
#include "common/RunState.h"
#include "core/BasePlayer.h"
#include "table/WhiteBall.h"

using Colour = PoolBall::BallSnookerType;

namespace {

// A foul's points go to the opponent and the shooter's own score never falls: the cards give
// the penalty as a snooker player says it, as the shooter's.
constexpr RuleText kGreat{"GREAT!", "¡GENIAL!"};
constexpr RuleText kCueBallPotted{"FOUL - White ball pocketed. -1 point",
                                  "FALTA - Bola blanca metida. -1 punto."};
constexpr RuleText kWrongBallTouched{"FOUL - Wrong ball touched. -1 point",
                                     "FALTA - Golpeada bola erronea. -1 punto"};
constexpr RuleText kNoBallTouched{"FOUL - No toched any ball. -1 point",
                                  "FALTA - No hemos dado a ninguna bola. -1 punto"};
constexpr RuleText kWrongBallPotted{"FOUL - Wrong ball pocketed. -2 points",
                                    "FALTA - Bola mala metida. -2 puntos"};
constexpr RuleText kTurnDone{"Turn Done.", "Fin del turno!"};

// Each colour with its pocket flag and its ball's place in m_balls, in the order of value.
struct ColourFields {
    Colour colour;
    bool PoolGameScriptSnooker::*potted;
    int PoolGameScriptSnooker::*index;
};
constexpr ColourFields kColours[] = {
    {Colour::YELLOW, &PoolGameScriptSnooker::yellowBallPocket, &PoolGameScriptSnooker::yellowIndex},
    {Colour::GREEN, &PoolGameScriptSnooker::greenBallPocket, &PoolGameScriptSnooker::greenIndex},
    {Colour::BROWN, &PoolGameScriptSnooker::brownBallPocket, &PoolGameScriptSnooker::brownIndex},
    {Colour::BLUE, &PoolGameScriptSnooker::blueBallPocket, &PoolGameScriptSnooker::blueIndex},
    {Colour::PURPLE, &PoolGameScriptSnooker::purpleBallPocket, &PoolGameScriptSnooker::purpleIndex},
    {Colour::BLACK, &PoolGameScriptSnooker::blackBallPocket, &PoolGameScriptSnooker::blackIndex}};

}  // namespace

int PoolGameScriptSnooker::value(Colour colour) {
    return int(colour) + 1;
}

void PoolGameScriptSnooker::handleFirstBallHitByWhiteBall(PoolBall* ball) {
    bolaRojaTocada = ball && ball->ballSnookerType == Colour::RED;
    redsLeftAtFirstContact = totalRedBall >= 1 && !libertad;
}

void PoolGameScriptSnooker::enterPocket(PoolBall* ball) {
    enterPocketRPC(ball ? ball->gameObject().name() : std::string(), m_playerTurn);
}

void PoolGameScriptSnooker::enterPocketRPC(const std::string& name, int playerTurn) {
    m_playerTurn = playerTurn;
    const platform::GameObject* found = name.empty() ? nullptr : engine().find(name);
    PoolBall* ball = found ? found->getComponent<PoolBall>() : nullptr;
    const bool cueBall = ball && ball == m_whiteBall.get();
    if (cueBall) m_whiteEnteredPocket = true;

    // The cue ball is a "red" by type: it ends here without counting.
    if (!ball || ball->ballSnookerType == Colour::RED) {
        if (!ball || ball->pocketed || cueBall) return;
        activarBonus = true;
        totalRedBall -= 1;
        m_ballsPocketed += value(Colour::RED);
        if (totalRedBall <= 0) {
            libertad = true;
            for (const platform::Ref<BasePlayer>& p : m_players)
                if (BasePlayer* player = p.get()) player->libertadSnooker = true;
        }
        return;
    }

    // A colour stays on the table after its drop (to be re-spotted); a second report of the
    // same drop must not count it twice.
    const Colour colour = ball->ballSnookerType;
    if ((coloursThisShot & bit(colour)) || *slot(colour).potted) return;
    const BasePlayer* shooter = m_currentPlayer.get();
    if (shooter && shooter->bonusBall) {
        if (!libertad) quitarBonus = false;
    } else if (!libertad) {
        faltaGrave = true;
    }
    coloursThisShot |= bit(colour);
    m_ballsPocketed += value(colour);
}

bool PoolGameScriptSnooker::handleFouls() {
    for (const ColourFields& f : kColours)
        if (coloursThisShot & bit(f.colour)) this->*f.potted = true;
    coloursThisShot = 0;
    RunState::of(engine()).sacarBolaBlanca = false;
    tipoFalta = 0;
    bool result = false;
    if (m_ballsPocketed >= 1) tipoFalta = -1;
    if (m_whiteEnteredPocket) {
        showTitleCard(kCueBallPotted);
        RunState::of(engine()).sacarBolaBlanca = true;
        tipoFalta = 1;
        result = true;
    }
    WhiteBall* white = m_whiteBall.get();
    const BasePlayer* shooter = m_currentPlayer.get();
    const bool bonus = shooter && shooter->bonusBall;
    if (white && white->m_hitBall) {
        if (!bolaRojaTocada && redsLeftAtFirstContact && !bonus) {
            tipoFalta = 1;
            showTitleCard(kWrongBallTouched);
            result = true;
        }
    } else if (totalRedBall >= 1) {
        tipoFalta = 1;
        showTitleCard(kNoBallTouched);
        result = true;
    }
    if (faltaGrave) {
        faltaGrave = false;
        tipoFalta = 2;
        showTitleCard(kWrongBallPotted);
        result = true;
    } else if (tipoFalta == 0) {
        // Nothing potted and no foul: the visit ends without points.
        showTitleCard(kTurnDone);
        result = true;
    }
    // Praise only a pot that scores: a foul on the same shot takes its points away.
    if (!result && tipoFalta == -1) showTitleCard(kGreat);
    m_foul = result;
    if (white) white->sacar = RunState::of(engine()).sacarBolaBlanca;
    return result;
}

void PoolGameScriptSnooker::start() {
    PoolGameScript::start();
    for (int i = 0; i < int(m_balls.size()); ++i)
        for (const ColourFields& f : kColours)
            if (m_balls[std::size_t(i)]->ballSnookerType == f.colour) this->*f.index = i;
}

void PoolGameScriptSnooker::passTurn(bool foulResult) {
    BasePlayer* shooter = m_currentPlayer.get();
    if (!foulResult && tipoFalta == -1) {
        if (shooter) shooter->bonusBall = activarBonus && !quitarBonus;
        (m_playerTurn == 0 ? match().puntosP1 : match().puntosP2) += m_ballsPocketed;
    }
    if (foulResult) {
        if (shooter) shooter->bonusBall = false;
        flipTurn();
    }
    const int penalty = tipoFalta == 2 ? 2 : tipoFalta == 1 ? 1 : 0;
    (m_playerTurn == 0 ? match().puntosP1 : match().puntosP2) += penalty;
    activarBonus = false;
    quitarBonus = false;
}

void PoolGameScriptSnooker::whileRolling() {
    if (!libertad) return;
    if (TotalPuntosPosibles() >= std::abs(match().puntosP1 - match().puntosP2)) return;
    const int seat = match().puntosP1 > match().puntosP2 ? 0 : 1;
    endMatch(seat, seat, kWins, MatchEnd::LeadOutOfReach);
}

void PoolGameScriptSnooker::respotBalls() {
    if (libertad) return;
    for (const ColourFields& f : kColours) {
        const ColourSlot s = slot(f.colour);
        if (!*s.potted) continue;
        *s.potted = false;
        if (s.ball) s.ball->resetBall();
    }
}

int PoolGameScriptSnooker::TotalPuntosPosibles() const {
    int points = 0;
    for (const ColourFields& f : kColours)
        if (!(this->*f.potted)) points += value(f.colour);
    return points;
}

void PoolGameScriptSnooker::update() {
    PoolGameScript::update();
    if (m_gameover || !libertad) return;
    takePottedColoursOff();
    if (m_state == State::DONE_ROLLING) respotBlackOnATie();
}

// In free play a potted colour stays down: it leaves the table instead of waiting in the
// pocket's mouth, where it would block the pocket for the balls still to come.
void PoolGameScriptSnooker::takePottedColoursOff() {
    for (const ColourFields& f : kColours)
        if (const ColourSlot s = slot(f.colour);
            s.ball && (*s.potted || (coloursThisShot & bit(f.colour))) && s.ball->pocketed &&
            s.ball->gameObject().activeSelf())
            s.ball->gameObject().setActive(false);
}

// Level scores with every colour down would leave nothing to play for and no way to end the
// frame: as in snooker, the black comes back on its spot and the next score decides.
void PoolGameScriptSnooker::respotBlackOnATie() {
    if (TotalPuntosPosibles() != 0 || match().puntosP1 != match().puntosP2) return;
    PoolBall* black = slot(Colour::BLACK).ball;
    if (!black) return;
    blackBallPocket = false;
    // Back on its spot before it rejoins the table, so that it never reappears in the pocket.
    black->resetBall();
    black->gameObject().setActive(true);
}

PoolGameScriptSnooker::ColourSlot PoolGameScriptSnooker::slot(Colour colour) {
    for (const ColourFields& f : kColours) {
        if (f.colour != colour) continue;
        const int index = this->*f.index;
        PoolBall* ball =
            index >= 0 && index < int(m_balls.size()) ? m_balls[std::size_t(index)].get() : nullptr;
        return {&(this->*f.potted), ball};
    }
    return {};
}

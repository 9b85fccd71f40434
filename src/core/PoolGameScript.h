#pragma once
// The referee of one match: it follows the shot from the fire event until every ball has
// stopped, asks the rule set (a subclass) to judge it, scores, chooses the next player by the
// scene's turn policy and hands the cue ball and the cue over after a pause.

#include <string>
#include <vector>

#include "core/RuleText.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class BasePlayer;
class ButtonFireScript;
class Constraint;
class PoolBall;
class PoolCue;
class WhiteBall;

class PoolGameScript : public platform::Component {
public:
    enum class State { IDLE = 0, ROLLING = 1, DONE_ROLLING = 2 };

    // The cue ball's placement constraint; its turnoInicial is cleared by the first judged
    // shot. Set by the scene (the cue ball's own when left unset).
    platform::Ref<Constraint> ct;
    // Every ball of the table, the cue ball included, in scene order.
    std::vector<platform::Ref<PoolBall>> m_balls;
    // The cue ball in play.
    platform::Ref<WhiteBall> m_whiteBall;
    State m_state = State::IDLE;
    // Seat (0 or 1) of the player whose turn it is.
    int m_playerTurn = 0;
    // Scores of seat 0 and seat 1; kept after the match for the result screen.
    static inline int puntosP1 = 0;
    static inline int puntosP2 = 0;
    // -1 undecided, else the winning seat.
    static inline int winner = -1;
    bool m_whiteEnteredPocket = false;
    // Foul message of the nine-ball rules.
    std::string m_foulSTR;
    // What the current shot pocketed: a count, or points in snooker.
    int m_ballsPocketed = 0;
    // Shots judged so far in this match.
    int m_turnCounter = 0;
    platform::Ref<BasePlayer> m_currentPlayer;
    // Stop speed (distance per second × 3.6) given to every ball at start.
    float minBallSpeed = 0.2f;
    // The match is decided: the shot cycle and the pending hand-over halt.
    bool m_gameover = false;
    // Players by seat.
    std::vector<platform::Ref<BasePlayer>> m_players;
    // Foul flag of the current shot, set by the rule set.
    bool m_foul = false;
    // Selects the turn policy: the active scene's index.
    int levelGame = 0;
    // The cue ball may be placed by hand: true for the first break of the run and after a
    // pocketed cue ball. Written by the rule sets' judgements; never reset by a new match.
    static inline bool sacarBolaBlanca = true;
    // Positions in m_balls of the snooker colours.
    int yellowIndex = -1, greenIndex = -1, brownIndex = -1, blueIndex = -1, purpleIndex = -1,
        blackIndex = -1;
    int totalRedBall = 15;
    // Snooker: a red went down this shot, so a colour may follow.
    bool activarBonus = false;
    // Snooker: the last red is gone; colours stay down from now on.
    bool libertad = false;
    // The fire button's object; set by the scene (the scene's fire button when left unset).
    platform::Ref<platform::GameObject> ButtonFire;
    platform::Ref<ButtonFireScript> BtFireScript;
    // The running turn-change sequence.
    platform::SequenceHandle m_turnChange;
    // Snooker: the colour was potted and waits to be re-spotted.
    bool yellowBallPocket = false, greenBallPocket = false, brownBallPocket = false,
         blueBallPocket = false, purpleBallPocket = false, blackBallPocket = false;
    // The cue, reset at every hand-over. Set by the scene (the scene's cue when left unset).
    platform::Ref<PoolCue> pb;
    // The rule set's classification of the shot: -1 legal pot, 0 nothing and no foul,
    // 1 and 2 fouls of the first and second kind.
    int tipoFalta = 0;
    // Snooker: withdraw the bonus at the end of the shot.
    bool quitarBonus = false;

    // Judges the first ball the cue ball touched.
    virtual void handleFirstBallHitByWhiteBall(PoolBall* ball);
    // Accounts for a pocketed ball.
    virtual void enterPocket(PoolBall* ball);
    // Hands the table to seat `turn`.
    virtual void changeTurnRPC(bool foul, int turn);
    // Judges the shot once every ball stopped (sets tipoFalta and m_foul); true for a foul.
    virtual bool handleFouls();

    // The rule set's class name, for reports.
    virtual const char* rulesName() const { return "PoolGameScript"; }

    static bool getSaque() { return sacarBolaBlanca; }
    bool onIsMyTurn(int playerID);
    int getNomBallsPocketed() const { return m_ballsPocketed; }
    // Snooker points still on the table in colours (reds not counted).
    int TotalPuntosPosibles() const;
    void clearWallHit();

    // Hub handlers.
    void onFireBall();
    void onBallEnterPocket(const std::string& id, PoolBall* ball);
    void onWhiteBallHitWall(bool hitBall, PoolBall* ball);
    void onGameStart();

protected:
    // Texts of more than one game.
    static constexpr RuleText kWins{": Wins!", ": ¡GANA!"};
    static constexpr RuleText kLoses{": LOSE!", ": ¡PIERDE!"};
    static constexpr RuleText kCueBallPocketed{"FOUL - White ball pocketed!",
                                               "FALTA - Bola blanca metida."};
    static constexpr RuleText kNothingPocketed{"No ball pocketed.", "Ninguna bola metida."};

    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    static void showTitleCard(const RuleText& card);
    // The pool games' judgement of a cue ball pocketed in the shot: a foul of the first kind
    // with its card, and the cue ball may then be placed by hand. False when it stayed up.
    bool judgeCueBallPocketed();
    // Decides the match, once: seat `winnerSeat` wins, and the message is the name of the player
    // at `namedSeat` followed by `suffix`. Later calls change nothing.
    void endMatch(int winnerSeat, int namedSeat, const RuleText& suffix);
    BasePlayer* playerAt(int seat) const;

private:
    bool allBallsStopped() const;
    void endOfShotCheck();
    void twoVisitRule();
    void snookerScoring(bool foulResult);
    void snookerGameOverTest();
    void respotColours();
    // Passes the turn to the other seat when there is one.
    void flipTurn();
    platform::Sequence turnChange(float waitSeconds);
};

#pragma once
// The common base of every player (human, computer, tutorial): the per-player match state the
// referee and the rule sets read and write, and the answer to the hub's turn changes.

#include <string>
#include <vector>

#include "common/GameTraits.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/runtime.h"

class PoolBall;
class PoolCue;
class WhiteBall;

class BasePlayer : public platform::Component {
public:
    // The player's on-screen controls should be shown; raised when its turn begins.
    bool InterfazVisible = true;
    bool m_fired = false;
    // Set when the match is decided; the subclasses stop acting on it.
    bool m_gameOver = false;
    // Balls this player pocketed in the match (race and three-cushion scoring).
    int bolasMetidas = 0;
    // Seat 0 or 1, the key of the referee's player table; set by the template.
    int playerIndex = 0;
    bool m_myTurn = false;
    // The cue ball this player plays with (the scene's one cue ball after start).
    platform::Ref<WhiteBall> m_ball;
    // The scene's cue.
    platform::Ref<PoolCue> m_cue;
    // Ball group: 0 open table, 1 stripes (9-15), -1 solids (1-7).
    int m_greaterThen8 = 0;
    // Every ball of the table, found when the player is created.
    std::vector<platform::Ref<PoolBall>> m_balls;
    // Shown in turn and result messages; a computer player's name contains "AI".
    std::string playerName = "Player 1";
    // The foul flag of the last hand-over.
    bool foul = true;
    // The game of the scene, read at creation.
    GameTraits game;
    // Shots left in the current visit.
    int numDisparos = 1;
    // Snooker: a red went down, a colour may follow.
    bool bonusBall = false;
    // The on-screen controls are managed (their visibility follows the pause state).
    bool hubActivado = true;
    // Snooker: every red is gone.
    bool libertadSnooker = false;

    // Whether this player has pocketed their whole group (only the black is left for them).
    virtual bool areAllBallsDown();
    virtual void notMyTurn();
    // Hands the player's group facts to the cue and shows the cue.
    virtual void onMyTurn();
    virtual void onPlayerTurn(int pi);
    virtual void reset();
    // The human and computer players shoot through it.
    virtual void fireBall();

    // Hub handlers.
    void onGameStart();
    void onGameOver(const std::string& results);
    void onSetStripesOrSolids(int pi, bool greater8);
    void onResetPlayer(int pi);
    void myTurnRPC(int pi);

    PoolCue* getCue() const { return m_cue.get(); }
    WhiteBall* getWhiteBall() const { return m_ball.get(); }

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
};

#pragma once
// The snooker referee: reds first, then a colour on the bonus; judges each shot and records
// what it potted, scores it, passes the turn on a foul, re-spots the colours and ends the frame
// in free play once the colours left cannot change the winner.

#include <string>

#include "core/PoolGameScript.h"
#include "table/PoolBall.h"

class PoolGameScriptSnooker : public PoolGameScript {
public:
    const char* rulesName() const override { return "PoolGameScriptSnooker"; }
    static constexpr GameTraits kGame{.balls = GameTraits::Balls::Snooker,
                                      .computer = GameTraits::Computer::Snooker,
                                      .groupIcons = false,
                                      .ballInHand = false};

    // Positions in m_balls of the colours.
    int yellowIndex = -1, greenIndex = -1, brownIndex = -1, blueIndex = -1, purpleIndex = -1,
        blackIndex = -1;
    int totalRedBall = 15;
    // A red went down this shot, so a colour may follow.
    bool activarBonus = false;
    // The last red is gone; colours stay down from now on.
    bool libertad = false;
    // The colour was potted and waits to be re-spotted.
    bool yellowBallPocket = false, greenBallPocket = false, brownBallPocket = false,
         blueBallPocket = false, purpleBallPocket = false, blackBallPocket = false;
    // Withdraw the bonus at the end of the shot.
    bool quitarBonus = false;
    // The first ball the cue ball touched in the shot was a red.
    bool bolaRojaTocada = false;
    // Reds were still on the table when the cue ball touched its first ball: a red that
    // drops later in the shot does not excuse a colour struck first.
    bool redsLeftAtFirstContact = false;
    // A colour went down without the bonus while reds remain: a foul worth 2 to the opponent.
    bool faltaGrave = false;
    // Colours potted in the shot under way, one bit each (1 << colour). Their pocket flags are
    // raised when the shot is judged: until its points are scored, a colour that just dropped
    // still counts among the points left, or the end-of-frame test, which runs while the balls
    // roll, would give the frame away on the very pot that decides it.
    unsigned coloursThisShot = 0;

    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

    // Accounts for the ball named `name` potted with seat `playerTurn` at the table.
    void enterPocketRPC(const std::string& name, int playerTurn);

    // What a colour is worth: yellow 2 up to black 7; a red 1.
    static int value(PoolBall::BallSnookerType colour);
    // Points still on the table in colours (reds not counted).
    int TotalPuntosPosibles() const;

protected:
    void start() override;
    void update() override;
    // Scores the visit: the pot's points to the shooter, the foul's to the opponent, and the
    // turn passes on a foul; the bonus ends with the shot.
    void passTurn(bool foulResult) override;
    // In free play, the frame ends as soon as the colours left cannot close the gap.
    void whileRolling() override;
    // Before free play, potted colours go back on their spots.
    void respotBalls() override;

private:
    // A colour's pocket flag and its ball; both absent for a red.
    struct ColourSlot {
        bool* potted = nullptr;
        PoolBall* ball = nullptr;
    };
    ColourSlot slot(PoolBall::BallSnookerType colour);
    static unsigned bit(PoolBall::BallSnookerType colour) { return 1u << unsigned(colour); }
    void takePottedColoursOff();
    void respotBlackOnATie();
};

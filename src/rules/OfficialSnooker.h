#pragma once
// Snooker as clubs and tournaments play it: a red, then a nominated colour, while reds remain;
// then the colours in order, yellow to black. A foul gives the opponent the value of the ball
// on or of the highest ball involved, at least four, and a foul that leaves him snookered gives
// him a free ball. The frame ends on the last black (re-spotted on a tie), or once the player at
// the table leads by more than the points left.

#include <array>
#include <string>
#include <vector>

#include "common/RuleText.h"
#include "core/PoolGameScript.h"
#include "table/PoolBall.h"

class OfficialSnooker : public PoolGameScript {
public:
    using Colour = PoolBall::BallSnookerType;

    const char* rulesName() const override { return "OfficialSnooker"; }
    static constexpr GameTraits kGame{.balls = GameTraits::Balls::Snooker,
                                      .computer = GameTraits::Computer::Snooker,
                                      .groupIcons = false,
                                      .ballInHand = false};
    // What the rules reader shows of this game.
    static constexpr RuleText rulesText() {
        return {
            "OFFICIAL SNOOKER.\n\nPOT A RED (1 POINT), THEN A COLOUR OF YOUR CHOICE: YELLOW 2, "
            "GREEN 3, BROWN 4, BLUE 5, PINK (PURPLE) 6, BLACK 7. THE FIRST COLOUR STRUCK IS THE "
            "ONE YOU PLAY. REDS STAY DOWN; COLOURS GO BACK ON THEIR SPOTS WHILE REDS "
            "REMAIN.\n\nWITH THE REDS GONE, POT THE COLOURS IN ORDER, YELLOW TO BLACK.\n\nTHE "
            "FIRST BALL STRUCK MUST BE A BALL ON. A FOUL GIVES THE OPPONENT THE VALUE OF THE "
            "BALL ON OR OF THE HIGHEST BALL INVOLVED, AT LEAST 4. TOUCHING NO BALL IS A "
            "FOUL.\n\nA FOUL THAT LEAVES THE OPPONENT SNOOKERED GIVES HIM A FREE BALL: ANY "
            "COLOUR MAY BE PLAYED AS THE BALL ON.\n\nTHE FRAME ENDS ON THE LAST BLACK, OR ONCE "
            "THE PLAYER AT THE TABLE LEADS BY MORE THAN THE POINTS LEFT; ON A TIE THE BLACK "
            "GOES BACK ON ITS SPOT AND THE NEXT SCORE WINS.",
            "SNOOKER OFICIAL.\n\nMETE UNA ROJA (1 PUNTO) Y LUEGO EL COLOR QUE ELIJAS: AMARILLA "
            "2, VERDE 3, MARRON 4, AZUL 5, ROSA (LILA) 6, NEGRA 7. EL PRIMER COLOR QUE GOLPEAS "
            "ES EL QUE JUEGAS. LAS ROJAS NO VUELVEN; LOS COLORES VUELVEN A SU PUNTO MIENTRAS "
            "QUEDEN ROJAS.\n\nSIN ROJAS, METE LOS COLORES EN ORDEN, DE LA AMARILLA A LA "
            "NEGRA.\n\nLA PRIMERA BOLA GOLPEADA DEBE SER UNA BOLA EN JUEGO. UNA FALTA DA AL "
            "RIVAL EL VALOR DE LA BOLA EN JUEGO O DE LA MAYOR BOLA IMPLICADA, COMO MINIMO 4. NO "
            "TOCAR NINGUNA BOLA ES FALTA.\n\nSI TRAS UNA FALTA EL RIVAL QUEDA SNOOKERADO, TIENE "
            "BOLA LIBRE: PUEDE JUGAR CUALQUIER COLOR COMO BOLA EN JUEGO.\n\nLA PARTIDA TERMINA "
            "CON LA ULTIMA NEGRA, O CUANDO EL JUGADOR EN LA MESA GANA POR MAS PUNTOS DE LOS QUE "
            "QUEDAN; CON EMPATE LA NEGRA VUELVE A SU PUNTO Y GANA EL SIGUIENTE TANTO."};
    }

    // What the player at the table must strike first.
    enum class On {
        // A red (or, with a free ball, the ball nominated as one).
        Red,
        // The colour nominated after a potted red: any colour.
        Colour,
        // The lowest colour left, once the reds and the colour after the last are gone.
        Clearance,
    };

    On on() const { return on_; }
    // In the clearance, the colour on.
    Colour nextColour() const { return nextColour_; }
    int redsLeft() const { return redsLeft_; }
    // The player at the table was left snookered by a foul and may nominate any ball as on.
    bool freeBall() const { return freeBall_; }
    // Points still to be taken off the table: eight a red (with a black after it), the colour
    // owed after a potted red, and the colours.
    int pointsLeft() const;

    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

protected:
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void passTurn(bool foulResult) override;
    void respotBalls() override;

private:
    void onStrike();
    PoolBall* colourBall(Colour c) const;
    // The ball the shooter played as on, other than a red: the computer's nomination, else
    // the first ball struck; none when a red was struck first in the reds.
    PoolBall* nominated() const;
    // The ball on by the phase alone, the free ball aside.
    bool isOnItself(const PoolBall& ball) const;
    // The ball nominated as on under a free ball, when it is not a ball on anyway.
    bool isFreeBall(const PoolBall& ball) const;
    bool isOn(const PoolBall& ball) const;
    // The value of the ball on for a foul: a red's 1, the nominated colour's, the colour on.
    int onValue() const;
    // Whether the player at the table can strike no ball on full on both of its sides in a
    // straight line from the cue ball.
    bool snookered() const;
    // The colour in the clearance after `c`.
    static Colour after(Colour c) { return Colour(int(c) + 1); }
    // A colour back on the table: its spot, else the highest free spot, else behind its spot.
    void respot(PoolBall& ball);
    void endFrame();
    void showFoulCard(const RuleText& reason, int points);

    On on_ = On::Red;
    Colour nextColour_ = Colour::YELLOW;
    int redsLeft_ = 15;
    bool freeBall_ = false;
    // The colours by value (index 0 unused: the reds).
    std::array<platform::Ref<PoolBall>, 7> colours_{};

    // The shot under way: whether the cue ball touched a ball, whether the first was a red
    // (potted reds leave the scene), and the first when it was a colour.
    bool touched_ = false;
    bool firstRed_ = false;
    platform::Ref<PoolBall> first_;
    platform::Ref<PoolBall> nominated_;
    std::vector<platform::Ref<PoolBall>> pottedColours_;
    int redsPotted_ = 0;
    // What the judgement left for the table and the turn.
    int points_ = 0;
    int foulPoints_ = 0;
    // The clearance's ball on went down fairly: the next colour is on.
    bool clearedColour_ = false;
    // Colours to put back after the shot, highest first.
    std::vector<platform::Ref<PoolBall>> toRespot_;
};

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
            "OFFICIAL RULES.\n\nRED 1 POINT, YELLOW 2, GREEN 3, BROWN 4, BLUE 5, PURPLE 6, BLACK "
            "7.\n\nPOT "
            "A RED, THEN A COLOUR, THEN A RED AGAIN, AND SO ON. WHILE REDS REMAIN, A COLOUR POTTED "
            "IS PUT "
            "BACK ON ITS SPOT.\n\nWHEN NO RED IS LEFT, POT THE COLOURS IN THIS ORDER: YELLOW, "
            "GREEN, "
            "BROWN, BLUE, PURPLE, BLACK.\n\nIT IS A FOUL TO POT THE WHITE BALL, TO HIT NO BALL, OR "
            "TO HIT "
            "FIRST OR POT A BALL THAT IS NOT ON. A FOUL GIVES YOUR OPPONENT 4 POINTS, OR THE VALUE "
            "OF THE "
            "BALL ON OR OF THE BALL INVOLVED WHEN THAT IS HIGHER.\n\nIF AFTER A FOUL YOUR OPPONENT "
            "CANNOT "
            "HIT BOTH SIDES OF THE BALL ON IN A STRAIGHT LINE (HE IS SNOOKERED), HE HAS A FREE "
            "BALL: HE "
            "MAY PLAY ANY BALL AS IF IT WERE THE BALL ON.\n\nTHE FRAME ENDS WHEN THE LAST BLACK IS "
            "POTTED, OR "
            "WHEN THE PLAYER AT THE TABLE LEADS BY MORE THAN THE POINTS LEFT. THE PLAYER WITH MORE "
            "POINTS WINS; ON A TIE THE BLACK GOES BACK ON ITS SPOT AND THE NEXT SCORE OR FOUL "
            "DECIDES.",
            "REGLAS OFICIALES.\n\nROJA 1 PUNTO, AMARILLA 2, VERDE 3, MARRÓN 4, AZUL 5, LILA 6, "
            "NEGRA "
            "7.\n\nMETE UNA ROJA, LUEGO UN COLOR, LUEGO OTRA ROJA, Y ASÍ SUCESIVAMENTE. MIENTRAS "
            "QUEDEN "
            "ROJAS, EL COLOR METIDO VUELVE A SU PUNTO.\n\nCUANDO NO QUEDAN ROJAS, METE LOS COLORES "
            "EN ESTE "
            "ORDEN: AMARILLA, VERDE, MARRÓN, AZUL, LILA, NEGRA.\n\nES FALTA METER LA BOLA BLANCA, "
            "NO TOCAR "
            "NINGUNA BOLA, O TOCAR PRIMERO O METER UNA BOLA QUE NO ESTÁ EN JUEGO. UNA FALTA DA A "
            "TU RIVAL "
            "4 PUNTOS, O EL VALOR DE LA BOLA EN JUEGO O DE LA BOLA IMPLICADA SI ES MAYOR.\n\nSI "
            "TRAS UNA "
            "FALTA TU RIVAL NO PUEDE DAR EN LÍNEA RECTA A LOS DOS LADOS DE LA BOLA EN JUEGO (ESTÁ "
            "SNOOKERIZADO), TIENE BOLA LIBRE: PUEDE JUGAR CUALQUIER BOLA COMO SI FUERA LA BOLA EN "
            "JUEGO.\n\nLA PARTIDA TERMINA AL METER LA ÚLTIMA NEGRA, O CUANDO EL JUGADOR QUE TIRA "
            "VA POR DELANTE POR MÁS PUNTOS DE LOS QUE QUEDAN. GANA QUIEN TIENE MÁS PUNTOS; SI HAY "
            "EMPATE, LA NEGRA VUELVE A SU PUNTO Y DECIDE LA SIGUIENTE BOLA O FALTA."};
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
    void endFrame(MatchEnd why);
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

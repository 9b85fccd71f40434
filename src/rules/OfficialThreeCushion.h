#pragma once
// Three-cushion as the carom federations play it: each player strikes his own cue ball (white
// for the first player, yellow for the second), the red and the other player's cue ball are his
// object balls, a point needs three cushions before the second object ball, a point plays on and
// a miss passes the turn, and the match goes to 15.
//
// The table has one struck ball, the one the cue, the aim, the camera and the computer follow.
// At a change of player the two cue balls trade places and colours, so that the struck ball is
// always the shooter's own, where his own ball lay and painted as it.

#include "rules/PoolGameScript3Bandas.h"

class OfficialThreeCushion : public PoolGameScript3Bandas {
public:
    const char* rulesName() const override { return "OfficialThreeCushion"; }
    static constexpr GameTraits kGame = PoolGameScript3Bandas::kGame;
    static constexpr int kPointsToWin = 15;
    // The ball that is the second player's cue ball while the first plays, and the other way.
    static constexpr const char* kOtherCueBall = "Ball1";

    OfficialThreeCushion() { TotalCarambolas = kPointsToWin; }

    // The seat whose own cue ball is the struck ball now.
    int cueBallSeat() const { return cueBallSeat_; }

    void changeTurnRPC(bool foul, int turn) override;

    static constexpr RuleText rulesText() {
        return {
            "OFFICIAL RULES.\n\n"
            "EACH PLAYER HAS HIS OWN CUE BALL: WHITE FOR THE FIRST PLAYER, YELLOW FOR THE "
            "SECOND. THE RED AND THE OTHER PLAYER'S CUE BALL ARE YOUR OBJECT BALLS.\n\n"
            "A POINT IS MADE WHEN YOUR CUE BALL HITS BOTH OBJECT BALLS AND TOUCHES THREE "
            "CUSHIONS OR MORE BEFORE IT HITS THE SECOND ONE.\n\n"
            "AFTER A POINT YOU PLAY AGAIN; ANY OTHER SHOT PASSES THE TURN.\n\n"
            "THE FIRST PLAYER TO 15 POINTS WINS.",
            "REGLAS OFICIALES.\n\n"
            "CADA JUGADOR TIENE SU PROPIA BOLA: BLANCA PARA EL PRIMER JUGADOR, AMARILLA PARA EL "
            "SEGUNDO. LA ROJA Y LA BOLA DEL RIVAL SON TUS BOLAS OBJETIVO.\n\n"
            "HACES UN PUNTO CUANDO TU BOLA TOCA LAS DOS BOLAS OBJETIVO Y TRES BANDAS O MÁS "
            "ANTES DE TOCAR LA SEGUNDA.\n\n"
            "TRAS UN PUNTO VUELVES A TIRAR; CUALQUIER OTRO TIRO PASA EL TURNO.\n\n"
            "GANA EL PRIMERO QUE LLEGA A 15 PUNTOS."};
    }

protected:
    bool madePoint() const override;
    RuleText pointCard() const override { return {"POINT", "PUNTO"}; }
    RuleText missCard() const override { return {"NO POINT", "SIN PUNTO"}; }

private:
    // The struck ball and the other cue ball trade places, orientations and looks.
    void swapCueBalls();

    int cueBallSeat_ = 0;
};

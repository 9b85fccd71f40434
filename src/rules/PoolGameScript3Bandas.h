#pragma once
// The carom referee (scene 6): the cue ball and two object balls, a point for every shot in
// which both object balls are hit, and the match to the first who reaches TotalCarambolas. A
// shot without a carom is a fault that passes the turn.

#include <string>

#include "common/RuleText.h"
#include "core/PoolGameScript.h"

class PoolGameScript3Bandas : public PoolGameScript {
public:
    const char* rulesName() const override { return "PoolGameScript3Bandas"; }
    static constexpr GameTraits kGame{.balls = GameTraits::Balls::Carom,
                                      .computer = GameTraits::Computer::Carom,
                                      .ballInHand = false};
    // Points that win the match.
    int TotalCarambolas = 3;
    // Every shot counts as a carom: for trying the scoring out.
    bool debug = false;

    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    void enterPocket(PoolBall* ball) override;
    bool handleFouls() override;

    // Accounts for the ball named `name` pocketed with seat `playerTurn` at the table (a table
    // of this game may have pockets).
    void enterPocketRPC(const std::string& name, int playerTurn);

    // The rules as the menus show them, which is how this referee judges a shot.
    static constexpr RuleText rulesText() {
        return {
            "THE GOAL IS TO GAIN 3 POINTS BEFORE THE OTHER PLAYER.\n\n"
            "STRIKE THE WHITE BALL SO THAT THE RED BALL AND THE YELLOW BALL ARE BOTH HIT "
            "IN THE SAME SHOT, BY THE WHITE BALL OR BY EACH OTHER.\n\n"
            "THE ORDER OF THE HITS AND THE CUSHIONS DON'T MATTER.\n\n"
            "EACH SUCH SHOT IS 1 POINT AND YOU PLAY AGAIN. ANY OTHER SHOT IS A FAULT AND "
            "THE OTHER PLAYER GOES ON.",
            "EL OBJETIVO ES LLEGAR A 3 PUNTOS ANTES QUE EL RIVAL.\n\n"
            "GOLPEA LA BOLA BLANCA DE MODO QUE LA BOLA ROJA Y LA BOLA AMARILLA RECIBAN UN "
            "GOLPE EN EL MISMO TIRO, DE LA BOLA BLANCA O LA UNA DE LA OTRA.\n\n"
            "EL ORDEN DE LOS GOLPES Y LAS BANDAS NO IMPORTAN.\n\n"
            "CADA TIRO ASÍ VALE 1 PUNTO Y VUELVES A TIRAR. CUALQUIER OTRO TIRO ES UN FALLO Y "
            "SIGUE EL RIVAL."};
    }

protected:
    // Whether the shot that just stopped scores: here a carom of both object balls, by any ball.
    virtual bool madePoint() const;
    // The cards of a point and of a shot without one.
    virtual RuleText pointCard() const { return {"GREAT SHOT", "¡BUEN DISPARO!"}; }
    virtual RuleText missCard() const { return {"FAULT", "FALLO"}; }
    int& scoreOf(int seat);

    // The turn passes on a fault, a shot without a carom.
    void passTurn(bool foulResult) override;
    // A shot scores when it makes the carom; a fault is no foul of the figures.
    bool scoredShot(bool foulResult, int pots) const override;
    bool countedFoul(bool) const override { return false; }
};

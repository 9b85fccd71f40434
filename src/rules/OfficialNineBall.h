#pragma once
// Nine-ball as clubs and tournaments play it: the cue ball must first hit the lowest-numbered
// ball on the table; every ball potted in a legal shot counts and keeps the shooter at the
// table; the 9 potted in a legal shot wins, on the break or in a combination as well; the 9
// potted on a foul comes back to the foot spot; ball in hand anywhere after every foul, and
// three fouls in a row by one player lose the match.

#include "common/RuleText.h"
#include "rules/OfficialPoolRules.h"

class OfficialNineBall : public OfficialPoolRules {
public:
    const char* rulesName() const override { return "OfficialNineBall"; }
    static constexpr GameTraits kGame{.groups = GameTraits::Groups::LowestFirst,
                                      .computer = GameTraits::Computer::NineBall,
                                      .groupIcons = false};
    // Fouls in a row that lose the match.
    static constexpr int kFoulsThatLose = 3;

    static constexpr RuleText rulesText() {
        return {
            "THE CUE BALL MUST FIRST HIT THE LOWEST NUMBERED BALL ON THE TABLE.\n\n"
            "ANY BALL POTTED IN A LEGAL SHOT COUNTS AND YOU PLAY AGAIN.\n\n"
            "POT THE 9 IN A LEGAL SHOT TO WIN, ON THE BREAK OR IN A COMBINATION TOO.\n\n"
            "AFTER ANY FOUL THE OTHER PLAYER HAS THE CUE BALL IN HAND ANYWHERE; THE 9 "
            "POTTED ON A FOUL IS RE-SPOTTED.\n\n"
            "THREE FOULS IN A ROW AND YOU LOSE.",
            "LA BLANCA DEBE TOCAR PRIMERO LA BOLA DE MENOR NÚMERO DE LA MESA.\n\n"
            "CUALQUIER BOLA METIDA EN UN TIRO LEGAL CUENTA Y VUELVES A TIRAR.\n\n"
            "METE LA 9 EN UN TIRO LEGAL PARA GANAR, TAMBIEN EN LA SALIDA O EN "
            "COMBINACIÓN.\n\n"
            "TRAS CUALQUIER FALTA EL RIVAL COLOCA LA BLANCA DONDE QUIERA; LA 9 METIDA CON "
            "FALTA SE VUELVE A COLOCAR.\n\n"
            "TRES FALTAS SEGUIDAS Y PIERDES."};
    }

    void handleFirstBallHitByWhiteBall(PoolBall* ball) override;
    // Fouls in a row of the player at `seat`.
    int foulsInARow(int seat) const { return seat == 0 || seat == 1 ? fouls_[seat] : 0; }

protected:
    Judgement judge() override;

private:
    static constexpr RuleText kScratch{"FOUL - Cue ball pocketed: ball in hand.",
                                       "FALTA - Blanca metida: bola en mano."};
    static constexpr RuleText kLowestFirst{
        "FOUL - Lowest ball not hit first: ball in hand.",
        "FALTA - No se ha tocado primero la menor: bola en mano."};
    static constexpr RuleText kNineRespotted{"The 9 is re-spotted.", "La 9 se vuelve a colocar."};
    static constexpr RuleText kThreeFouls{"Three fouls in a row.", "Tres faltas seguidas."};

    // The ball on when the cue ball made its first contact; 1000 before it.
    int lowestAtContact_ = 1000;
    int fouls_[2] = {0, 0};
};

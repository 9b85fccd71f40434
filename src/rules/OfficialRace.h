#pragma once
// The race to eight with the fouls of the rules clubs play: any ball may be hit first and every
// ball potted in a legal shot is a point that keeps the shooter at the table, but the balls
// potted on a foul (the cue ball pocketed, or no ball hit) do not count and come back to the
// foot spot or behind it; ball in hand anywhere after every foul.

#include "common/RuleText.h"
#include "rules/OfficialPoolRules.h"

class OfficialRace : public OfficialPoolRules {
public:
    // Points that win the match.
    int totalGanarBolas = 8;

    const char* rulesName() const override { return "OfficialRace"; }
    static constexpr GameTraits kGame{};

    static constexpr RuleText rulesText() {
        return {
            "THE FIRST TO POT 8 BALLS WINS. COLOURS DON'T MATTER: ANY BALL MAY BE HIT "
            "FIRST.\n\n"
            "EACH BALL POTTED IN A LEGAL SHOT IS 1 POINT AND YOU PLAY AGAIN.\n\n"
            "POTTING THE CUE BALL OR HITTING NO BALL IS A FOUL: THE BALLS POTTED IN IT "
            "DON'T COUNT AND ARE RE-SPOTTED, AND THE OTHER PLAYER HAS THE CUE BALL IN HAND "
            "ANYWHERE.",
            "GANA EL PRIMERO EN METER 8 BOLAS. LOS COLORES NO IMPORTAN: SE PUEDE TOCAR "
            "PRIMERO CUALQUIER BOLA.\n\n"
            "CADA BOLA METIDA EN UN TIRO LEGAL VALE 1 PUNTO Y VUELVES A TIRAR.\n\n"
            "METER LA BLANCA O NO TOCAR NINGUNA BOLA ES FALTA: LAS BOLAS METIDAS EN ELLA NO "
            "CUENTAN Y SE VUELVEN A COLOCAR, Y EL RIVAL COLOCA LA BLANCA DONDE QUIERA."};
    }

protected:
    Judgement judge() override;

private:
    static constexpr RuleText kScratch{"FOUL - Cue ball pocketed: ball in hand.",
                                       "FALTA - Blanca metida: bola en mano."};
    static constexpr RuleText kNotCounted{"Balls potted on a foul are re-spotted.",
                                          "Las bolas metidas con falta se vuelven a colocar."};
};

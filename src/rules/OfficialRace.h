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
            "OFFICIAL RULES (RACE TO 8).\n\nTHE FIRST PLAYER TO POT 8 BALLS WINS. ANY COLOUR "
            "COUNTS, THE "
            "WHITE BALL "
            "DOES NOT.\n\nYOU PLAY ON AS LONG AS YOU POT A BALL WITHOUT A FOUL.\n\nA FOUL (POTTING "
            "THE "
            "WHITE BALL, HITTING NO BALL...) ENDS YOUR TURN. THE BALLS POTTED ON A FOUL DO NOT "
            "COUNT: THEY "
            "ARE PUT BACK ON THE TABLE.\n\nAFTER A FOUL YOUR OPPONENT HAS BALL IN HAND: HE PLACES "
            "THE "
            "WHITE BALL ANYWHERE ON THE TABLE.",
            "REGLAS OFICIALES (CARRERA A 8).\n\nGANA EL PRIMERO QUE METE 8 BOLAS. CUALQUIER COLOR "
            "CUENTA, "
            "LA BOLA BLANCA "
            "NO.\n\nSIGUES TIRANDO MIENTRAS METES UNA BOLA SIN HACER FALTA.\n\nUNA FALTA (METER LA "
            "BOLA "
            "BLANCA, NO TOCAR NINGUNA BOLA...) TERMINA TU TURNO. LAS BOLAS METIDAS EN UNA FALTA NO "
            "CUENTAN: VUELVEN A LA MESA.\n\nTRAS UNA FALTA TU RIVAL TIENE BOLA EN MANO: COLOCA LA "
            "BOLA "
            "BLANCA DONDE QUIERA DE LA MESA."};
    }

protected:
    Judgement judge() override;

private:
    static constexpr RuleText kScratch{"FOUL - Cue ball pocketed: ball in hand.",
                                       "FALTA - Blanca metida: bola en mano."};
    static constexpr RuleText kNotCounted{"Balls potted on a foul are re-spotted.",
                                          "Las bolas metidas con falta se vuelven a colocar."};
};

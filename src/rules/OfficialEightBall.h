#pragma once
// Stripes and solids as the world's standardised rules play it: the table stays open after the
// break until a legal pot gives the shooter the group of the first ball that dropped; the first
// contact must be the shooter's group (on an open table any ball but the 8; the 8 once the group
// is cleared); the 8 potted on the break comes back to the foot spot; the 8 potted with the
// group cleared and no foul wins, any other 8 loses. Ball in hand anywhere after every foul.

#include "common/RuleText.h"
#include "rules/OfficialPoolRules.h"

class OfficialEightBall : public OfficialPoolRules {
public:
    const char* rulesName() const override { return "OfficialEightBall"; }
    static constexpr GameTraits kGame{.groups = GameTraits::Groups::StripesAndSolids};

    static constexpr RuleText rulesText() {
        return {
            "OPEN TABLE AFTER THE BREAK: THE FIRST BALL POTTED IN A LEGAL SHOT AFTER THE "
            "BREAK GIVES YOU ITS GROUP (STRIPES / SOLIDS).\n\n"
            "THE CUE BALL MUST FIRST HIT A BALL OF YOUR GROUP; ON AN OPEN TABLE ANY BALL "
            "BUT THE 8.\n\n"
            "POT A BALL OF YOUR GROUP AND YOU PLAY AGAIN.\n\n"
            "AFTER ANY FOUL THE OTHER PLAYER HAS THE CUE BALL IN HAND ANYWHERE.\n\n"
            "THE 8 POTTED ON THE BREAK IS RE-SPOTTED. POT THE 8 AFTER YOUR GROUP TO WIN; "
            "POT IT EARLY OR WITH A FOUL AND YOU LOSE.",
            "MESA ABIERTA TRAS LA SALIDA: LA PRIMERA BOLA METIDA EN UN TIRO LEGAL DESPUES "
            "DE LA SALIDA TE ASIGNA SU GRUPO (RAYADAS / LISAS).\n\n"
            "LA BLANCA DEBE TOCAR PRIMERO UNA BOLA DE TU GRUPO; CON LA MESA ABIERTA "
            "CUALQUIERA MENOS LA 8.\n\n"
            "SI METES UNA BOLA DE TU GRUPO VUELVES A TIRAR.\n\n"
            "TRAS CUALQUIER FALTA EL RIVAL COLOCA LA BLANCA DONDE QUIERA.\n\n"
            "LA 8 METIDA EN LA SALIDA SE VUELVE A COLOCAR. METE LA 8 DESPUES DE TU GRUPO "
            "PARA GANAR; SI LA METES ANTES O CON FALTA, PIERDES."};
    }

    // A seat's group as the players hold it: 0 open, 1 stripes, -1 solids.
    int groupOf(int seat) const { return seat == 0 || seat == 1 ? group_[seat] : 0; }

protected:
    Judgement judge() override;

private:
    static constexpr RuleText kScratch{"FOUL - Cue ball pocketed: ball in hand.",
                                       "FALTA - Blanca metida: bola en mano."};
    static constexpr RuleText kWrongFirst{"FOUL - Wrong ball hit first: ball in hand.",
                                          "FALTA - Primera bola tocada erronea: bola en mano."};
    static constexpr RuleText kEightEarly{"The 8 went down before its time.",
                                          "La 8 ha entrado antes de tiempo."};
    static constexpr RuleText kEightRespotted{"The 8 on the break is re-spotted.",
                                              "La 8 de la salida se vuelve a colocar."};

    // Whether `ball` is one the shooter may hit first.
    bool rightFirstContact(const PoolBall& ball, bool groupCleared) const;
    // The shooter's group had no ball left on the table when the shot began.
    bool groupClearedBefore() const;
    // Hands the players the groups as this referee holds them, over what the HUD guessed.
    void publishGroups();

    int group_[2] = {0, 0};
};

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
    static constexpr GameTraits kGame{.groups = GameTraits::Groups::StripesAndSolids,
                                      .groupsFromReferee = true};

    static constexpr RuleText rulesText() {
        return {
            "OFFICIAL RULES (EIGHT-BALL).\n\nTHE TABLE IS OPEN AFTER THE BREAK: THE FIRST BALL "
            "POTTED IN A "
            "LEGAL SHOT GIVES YOU ITS GROUP, SOLIDS (1-7) OR STRIPES (9-15). A FOUL NEVER CHOOSES "
            "THE "
            "GROUP.\n\nONCE YOU HAVE A GROUP, THE FIRST BALL THE WHITE BALL HITS MUST BE ONE OF "
            "YOURS, OR "
            "THE 8 WHEN YOUR GROUP IS CLEARED.\n\nAFTER ANY FOUL YOUR OPPONENT HAS BALL IN HAND: "
            "HE PLACES "
            "THE WHITE BALL ANYWHERE ON THE TABLE.\n\nTHE 8 POTTED ON A LEGAL BREAK IS PUT BACK ON "
            "ITS "
            "SPOT AND THE BREAKER PLAYS ON.\n\nCLEAR YOUR GROUP, THEN POT THE 8 TO WIN. YOU LOSE "
            "IF YOU "
            "POT THE 8 BEFORE YOUR GROUP IS CLEARED, OR IF THE WHITE BALL IS POTTED OR ANOTHER "
            "FOUL IS "
            "MADE ON THE SHOT THAT POTS THE 8.",
            "REGLAS OFICIALES (BOLA 8).\n\nLA MESA ESTÁ ABIERTA TRAS LA SALIDA: LA PRIMERA BOLA "
            "QUE METES "
            "EN UN TIRO LEGAL TE DA SU GRUPO, LISAS (1-7) O RAYADAS (9-15). UNA FALTA NUNCA ELIGE "
            "EL "
            "GRUPO.\n\nCON EL GRUPO YA ELEGIDO, LA PRIMERA BOLA QUE TOCA LA BLANCA TIENE QUE SER "
            "DE TU "
            "GRUPO, O LA 8 CUANDO YA LO HAS METIDO ENTERO.\n\nTRAS CUALQUIER FALTA TU RIVAL TIENE "
            "BOLA EN "
            "MANO: COLOCA LA BOLA BLANCA DONDE QUIERA DE LA MESA.\n\nLA 8 METIDA EN UNA SALIDA "
            "LEGAL "
            "VUELVE A SU PUNTO Y EL QUE HA SACADO SIGUE TIRANDO.\n\nMETE TODO TU GRUPO Y LUEGO LA "
            "8 PARA "
            "GANAR. PIERDES SI METES LA 8 ANTES DE ACABAR TU GRUPO, O SI EN EL TIRO QUE METE LA 8 "
            "CAE LA "
            "BOLA BLANCA O HACES OTRA FALTA."};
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

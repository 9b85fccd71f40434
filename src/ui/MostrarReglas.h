#pragma once
// The rules reader of the main menu: shows the rules in force (the game's own or the official
// ones, RunState::officialRules) of one of the four games (by the scene index of its match, 3,
// 5, 6 or 7) in English or Spanish.

#include "common/RuleText.h"
#include "platform/platform.h"

class MostrarReglas : public platform::Component {
public:
    platform::Label* txtRules = nullptr;
    // The game whose rules were asked for last; it stays set for a game without rules.
    int modo = 0;

    // Shows the rules of game `v` in the language given; a number that is no game leaves the
    // text as it was.
    void ActualiarRuleTxt(int v, bool isUk);
    // The reader's own language buttons: the rules of the last game asked for, in that
    // language, leaving the game's language as it is.
    void BUTTON_LEER_IDIOMA(bool isUk);

    // A game's own rules or the official ones, in both languages; nullptr for a number that is
    // no game.
    static const RuleText* rulesOf(int game, bool official);
};

#pragma once
// A text a rule set shows (a title card, the end of a game-over message) in both of the game's
// languages; the language is chosen when the text is shown, as the player may switch it.

#include <string>

#include "core/staticValues.h"

struct RuleText {
    const char* english;
    const char* spanish;

    // English when staticValues::isUk, Spanish otherwise.
    std::string shown() const { return staticValues::isUk ? english : spanish; }

    // What follows the winner's name in the game-over message.
    static constexpr RuleText wins() { return {": Wins!", ": ¡GANA!"}; }
};

#pragma once
// A text the game shows (a title card, a caption, a message) in both of its languages; the
// language is chosen when the text is shown, as the player may switch it.

#include <string>

#include "core/staticValues.h"

struct RuleText {
    const char* english;
    const char* spanish;

    // English when staticValues::isUk, Spanish otherwise.
    std::string shown() const { return staticValues::isUk ? english : spanish; }
};

#pragma once
// A text the game shows (a title card, a caption, a message) in both of its languages; the
// language is chosen when the text is shown, as the player may switch it.

#include <string>

struct RuleText {
    const char* english;
    const char* spanish;

    // English when `isUk` (the run's language, RunState::isUk), Spanish otherwise.
    std::string shown(bool isUk) const { return isUk ? english : spanish; }
};

#pragma once
// What a player sees of the interface, read without coordinates: the texts of the visible
// labels in reading order, and the button a player would tap for a caption or a name. A label
// is visible when it is active, not fully transparent, has text and lies on the screen.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

class ScreenReader {
public:
    // The visible labels' texts, top to bottom and, along a row, left to right; each text's
    // words joined by single blanks, so a text of several lines reads as one.
    static std::vector<std::string> texts(platform::Engine& engine);
    // The interactable button on the screen captioned `text` (in the language shown) or named
    // `text`, that a tap at its centre would reach (not under another element); of several, one
    // so named before one so captioned; nullptr when there is none.
    static platform::Button* button(platform::Engine& engine, std::string_view text);
    // The words of `text` joined by single blanks.
    static std::string normalized(std::string_view text);
};

#pragma once
// A UI text: UTF-8 (Spanish accents and ñ, ¡ and ¿ included), a font size in canvas units, a
// colour and where it sits in its rectangle. Labels are not hit by the pointer unless
// raycastTarget is set, so a caption over the game's picture never takes the pointer
// from what lies under it.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

class Label : public Graphic {
public:
    Label() {
        raycastTarget = false;
        color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
    }

    std::string text;
    int fontSize = 14;
    // DejaVu Sans Bold instead of the regular face.
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;

    // The text as Unicode code points; a malformed byte reads as U+FFFD instead of being lost
    // with the rest of the text.
    std::u32string codepoints() const;

    void describe(UiDrawItem& item) const override;
};

}  // namespace platform

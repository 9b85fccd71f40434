#pragma once
// One thing the UI renderer draws: a sprite or plain colour quad, or a run of text, already laid
// out in screen pixels with its final colour.

#include <string>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

class Graphic;

struct UiDrawItem {
    enum class Kind { Image, Label };

    Kind kind = Kind::Image;
    Rect rect;    // screen pixels, origin bottom-left
    Color color;  // the element's colour with transition tint and faded alpha applied
    // Image: the sprite to stretch over the rect; empty draws a plain colour quad.
    std::string sprite;
    // Label: UTF-8 text, its size in screen pixels, its face and where it sits in the rect.
    std::string text;
    float fontSize = 0;
    bool bold = false;
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Screen pixels per canvas unit at this element (font sizes and borders scale by it).
    float scale = 1;
    const Graphic* source = nullptr;
};

}  // namespace platform

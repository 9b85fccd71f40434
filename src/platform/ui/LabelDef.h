#pragma once
// How a new label reads: its text, size in canvas units, place in its rectangle, colour and
// weight. By default white and centred, as most captions are.

#include <string>

#include "platform/math/Math.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

struct LabelDef {
    std::string text = {};
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color{1, 1, 1, 1};
    bool bold = false;
};

}  // namespace platform

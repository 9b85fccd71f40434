#pragma once
// A background rectangle that groups other elements (a menu, the pause screen); it takes the
// pointer, so nothing beneath it is hit while it shows.

#include "platform/ui/Image.h"

namespace platform {

class Panel : public Image {
public:
    // Translucent white, so that a panel with no colour set still shows what is behind it.
    Panel() { color = {1.0f, 1.0f, 1.0f, 100.0f / 255.0f}; }
};

}  // namespace platform

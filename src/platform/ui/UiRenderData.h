#pragma once
// What the UI looks like this frame, for a renderer to walk: every visible panel, image and label
// of the loaded scenes in draw order (back to front), laid out in screen pixels.

#include <vector>

#include "platform/ui/UiDrawItem.h"

namespace platform {

class Engine;

class UiRenderData {
public:
    // Lays the canvases out and gathers their visible graphics; fully transparent ones are left
    // out.
    static UiRenderData collect(Engine& engine);

    const std::vector<UiDrawItem>& items() const { return items_; }

private:
    std::vector<UiDrawItem> items_;
};

}  // namespace platform

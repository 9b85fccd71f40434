#pragma once
// What the ads' screens (the house ads, the consent panel) are laid out from: UI objects placed
// under their parent by anchors and a rectangle in canvas units, and labels on them.

#include "platform/platform.h"

class AdsUi {
public:
    AdsUi() = delete;

    // The rectangle's bottom-left corner sits `rect.min()` from `anchorMin`'s point of the parent,
    // and its size is the anchors' span plus `rect.size()`: with anchors (0, 0) and (1, 1) and an
    // empty rectangle it fills the parent.
    static platform::GameObject& element(platform::Scene& scene, platform::GameObject& parent,
                                         const char* name, platform::Vec2 anchorMin,
                                         platform::Vec2 anchorMax, platform::Rect rect);
    // At one point of the parent.
    static platform::GameObject& element(platform::Scene& scene, platform::GameObject& parent,
                                         const char* name, platform::Vec2 anchor,
                                         platform::Rect rect) {
        return element(scene, parent, name, anchor, anchor, rect);
    }
    static platform::Label& label(platform::GameObject& o, int size,
                                  platform::TextAlignment alignment,
                                  platform::Color colour = {1, 1, 1, 1});
};

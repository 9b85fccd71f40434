#pragma once
// A UI picture: a named sprite stretched over its rectangle and tinted by its colour; with no
// sprite it is a plain coloured rectangle.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    std::string sprite;

    // A sprite drawn instead of `sprite` while set (a button's pressed or disabled sprite);
    // empty clears it.
    void setOverrideSprite(std::string name) { overrideSprite_ = std::move(name); }
    const std::string& overrideSprite() const { return overrideSprite_; }
    const std::string& renderedSprite() const {
        return overrideSprite_.empty() ? sprite : overrideSprite_;
    }

    void describe(UiDrawItem& item) const override;

private:
    std::string overrideSprite_;
};

}  // namespace platform

#pragma once
// Lays a menu screen out for the window's shape: the reference screen is 1280×720 on a landscape
// window and 720×1280 on a tall one, so that a tall window's menus fill its width with buttons a
// thumb can press instead of shrinking a landscape strip into its middle. The few elements too
// wide for the tall screen take the places given them for it, and their own back on a landscape
// one. It belongs on the menu's canvas, whose CanvasFit then fits the reference it sets.

#include <vector>

#include "platform/platform.h"

class MenuShape : public platform::Component {
public:
    static constexpr platform::Vec2 kWide{1280, 720};
    static constexpr platform::Vec2 kTall{720, 1280};

    // `rect` at `position` and `size` on a tall screen; where it is now on a landscape one.
    void tallPlace(platform::RectTransform& rect, platform::Vec2 position, platform::Vec2 size);
    // `label` at `fontSize` on a tall screen; at its size now on a landscape one.
    void tallFont(platform::Label& label, int fontSize);
    bool tall() const { return tall_; }

protected:
    void start() override;
    void update() override;

private:
    struct Place {
        platform::Ref<platform::RectTransform> rect;
        platform::Vec2 widePosition, wideSize, tallPosition, tallSize;
    };
    void fit();

    struct Font {
        platform::Ref<platform::Label> label;
        int wide, tall;
    };
    std::vector<Place> places_;
    std::vector<Font> fonts_;
    bool tall_ = false;
    int width_ = -1, height_ = -1;
};

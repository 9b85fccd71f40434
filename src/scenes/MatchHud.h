#pragma once
// The in-match HUD, laid out for a landscape phone and readable at 1280×720 (and fitted to every
// other shape by the canvas's scaler and anchors): the two scores and the players' strip
// between them at the top, the sliding message card on the table's far rail, the power slider
// and its bar and the pause button on the left, the aim button top right and the fire button
// bottom right, all off the table's cloth so that a touch on the table always aims; the pause panel
// and the pocketed-ball icons over the table, shown only while paused.

#include "platform/platform.h"

class MatchHud {
public:
    // Builds the canvas with the controls and returns the fire button's object.
    static platform::GameObject& build(platform::Scene& scene);

    // Where the match's controls sit, in pixels on the reference canvas from its bottom-left, for
    // other scenes' HUDs that put them where a match has them.
    static constexpr platform::Rect kPowerSlider{40, 150, 60, 420};
    static constexpr platform::Rect kAimButton{1150, 560, 110, 110};
    static constexpr platform::Rect kFireButton{1150, 40, 110, 110};
    // What each control keeps its place to on a screen of another shape. The table stays
    // centred and never takes more of the canvas than on the reference one, which the screen
    // always holds whole: so the side columns keep to the screen's sides, the rest to its
    // centre, and all keep their height to the screen's middle, clear of the table at every
    // shape as they are on the reference one.
    static constexpr platform::Vec2 kLeftSide{0, 0.5f};
    static constexpr platform::Vec2 kRightSide{1, 0.5f};
    static constexpr platform::Vec2 kCentre{0.5f, 0.5f};

    // The pieces, for other scenes' HUDs made in the same look.
    // The screen-space canvas laid out from the reference screen and fitted to its shape.
    static platform::GameObject& canvas(platform::Scene& scene);
    // The place of an element given as `pixels` from its parent's bottom-left as laid out on the
    // reference canvas; `anchor` is the point of the parent it keeps its place to, as a
    // fraction of the parent.
    static platform::ElementDef at(platform::Rect pixels,
                                   platform::Vec2 anchor = platform::Vec2(0));
    static platform::Slider& slider(platform::Scene& scene, platform::GameObject& parent,
                                    const char* name, platform::Rect pixels, bool interactive);
    static platform::GameObject& button(platform::Scene& scene, platform::GameObject& parent,
                                        const char* name, platform::Rect pixels, const char* sprite,
                                        platform::Vec2 anchor = platform::Vec2(0));
};

#pragma once
// The in-match HUD, laid out for a landscape phone and readable at 1280×720 (and fitted to every
// other shape by the canvas's scaler and anchors): the two scores and
// the sliding message card in the top strip, the power slider and its bar and the pause button
// on the left, the aim button top right and the fire button bottom right, all off the table's
// cloth so that a touch on the table always aims; the pause panel and the pocketed-ball icons
// over the table, shown only while paused.

#include "platform/platform.h"

class MatchHud {
public:
    // Builds the canvas with the controls and returns the fire button's object.
    static platform::GameObject& build(platform::Scene& scene);

    // `pixels` on the reference canvas; `anchor` is the point of the parent the element keeps
    // its place to, as a fraction of the parent.
    static platform::GameObject& element(platform::Scene& scene, platform::GameObject& parent,
                                         const char* name, platform::Rect pixels,
                                         platform::Vec2 anchor = platform::Vec2(0));

private:
    static platform::Slider& slider(platform::Scene& scene, platform::GameObject& parent,
                                    const char* name, platform::Rect pixels, bool interactive);
    static platform::GameObject& button(platform::Scene& scene, platform::GameObject& parent,
                                        const char* name, platform::Rect pixels, const char* sprite,
                                        platform::Vec2 anchor = platform::Vec2(0));
};

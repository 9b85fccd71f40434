#pragma once
// The HUD's pictures, drawn by our code at start-up into a sprite atlas for the UI renderer: the
// two players' round fire buttons, the aim button's rotate arrow, the MAX power badge, the pause
// panel's icons, a slider knob, the pocketed-ball icons "BallIcon1".."BallIcon15" and the cue
// ball's "CueBallIcon", the spin control's ball and point ("SpinBall", "SpinPoint"), and the
// tutorial's pointing hand, "Finger" and "FingerPressed" (touching the screen); with the shapes the
// UI draws at any size, "RoundedRect" and "Pill"; the house ads' pictures (HouseAdArt) and the
// menus' (MenuArt). About 25 ms, most of it the house ads' larger pictures.

#include "platform/math/Math.h"
#include "platform/ui/SpriteAtlas.h"

class HudArt {
public:
    static platform::SpriteAtlas atlas();
    // The fingertip of the two hands, as a fraction of their picture from its bottom-left: the
    // pivot that puts the tip on the point the finger shows.
    static platform::Vec2 fingerTip() { return {0.3f, 0.82f}; }
    // The spin control's "SpinBall": the ball's radius as a fraction of half the picture (the
    // rest is its shadow), so that a point drawn on it lands where the control reads it.
    static constexpr float kSpinBallRadius = 0.93f;
    // Its ring, as a fraction of the ball's radius: the miscue limit the control keeps to.
    static constexpr float kSpinRingRadius = 0.5f;
};

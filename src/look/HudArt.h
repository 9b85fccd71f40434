#pragma once
// The HUD's pictures, drawn by our code at start-up into a sprite atlas for the UI renderer: the
// two players' round fire buttons, the aim button's rotate arrow, the MAX power badge, the pause
// panel's icons, a slider knob and the pocketed-ball icons "BallIcon1".."BallIcon15"; with the
// shapes the UI draws at any size, "RoundedRect" and "Pill"; and the house ads' pictures
// (HouseAdArt). About 25 ms, most of it the house ads' larger pictures.

#include "platform/ui/SpriteAtlas.h"

class HudArt {
public:
    static platform::SpriteAtlas atlas();
};

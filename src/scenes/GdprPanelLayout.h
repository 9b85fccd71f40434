#pragma once
// The consent panel as a menu holds it: a dimmed screen with a card of the explanation, the
// personalised and non-personalised buttons side by side under it, and a close button in its
// corner. Built under a screen-space canvas laid out from the 1280×720 reference, over what
// the canvas already holds; the options' button opens it with ButtonGDPR().

#include "platform/platform.h"

class Gdpr_Panel;

class GdprPanelLayout {
public:
    static Gdpr_Panel& build(platform::Scene& scene, platform::GameObject& canvas);
};

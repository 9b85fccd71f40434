#pragma once
// The splash scene (scene 1): the title card on the felt, the loading bar under it, and the
// start of the ads.

#include "platform/platform.h"

class SplashScene {
public:
    static void build(platform::Scene& scene);
};

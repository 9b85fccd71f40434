#pragma once
// Sets up a table scene's cameras before its first frame: their pictures follow the window's own
// shape, never stretched; and it uses the table start to ask for the run's banner once and, at
// every later table start, for an interstitial.

#include "platform/platform.h"

class cameraScript : public platform::Component {
public:
    // The main table camera.
    platform::Ref<platform::Camera> mainC;
    // The scene's second camera, used only when hayDosCams is set.
    platform::Ref<platform::Camera> cueC;
    bool hayDosCams = true;
    // Table starts since the last interstitial was shown; kept for the whole run, 0 at launch.

protected:
    void start() override;
};

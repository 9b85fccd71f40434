#pragma once
// Fits a menu canvas to the window's shape, before the first frame and after every resize:
// a screen wider than 16:9 is laid out by its height and a narrower one by its width, so that
// the whole 1280×720 reference layout is always on the screen, at the largest size that fits.

#include "platform/platform.h"

class MenuCanvasFit : public platform::Component {
protected:
    void start() override;
    void update() override;

private:
    void fit();

    int fittedWidth_ = 0, fittedHeight_ = 0;
};

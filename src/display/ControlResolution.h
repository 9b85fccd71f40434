#pragma once
// Fits the screen-space interface on its own object and the orthographic main camera to the
// screen's shape from a fixed table of aspect ratios: before the first frame, and again
// whenever the window changes size.

#include "platform/platform.h"

class ControlResolution : public platform::Component {
public:
    // The interface scaler of its own object, found before the first frame.
    platform::Ref<platform::CanvasScaler> cv;

protected:
    void start() override;
    void update() override;

private:
    void UpdateResolution();
    // Match factor `m` for the scaler, orthographic size `sz` for the main camera.
    void Addratios(float m, float sz);

    // The screen's size at the last fit.
    int fittedWidth_ = 0, fittedHeight_ = 0;
};

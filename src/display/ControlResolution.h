#pragma once
// Fits the screen-space interface on its own object and the orthographic main camera to the
// screen's shape from a fixed table of aspect ratios, once before the first frame; a later change
// of shape is not followed.

#include "platform/platform.h"

class ControlResolution : public platform::Component {
public:
    // The interface scaler of its own object, found before the first frame.
    platform::Ref<platform::CanvasScaler> cv;

protected:
    void start() override;

private:
    void UpdateResolution();
    // Match factor `m` for the scaler, orthographic size `sz` for the main camera.
    void Addratios(float m, float sz);
};

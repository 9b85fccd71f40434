#pragma once
// Picks the vertical field of view of the camera on its own object from three values by the
// screen's shape (3:2, 16:9 or 4:3), before the first frame and again whenever the window
// changes shape. Other shapes narrower than 16:9 widen the 16:9 value to the same width of
// view; wider ones keep the field of view the scene set.

#include <optional>

#include "platform/platform.h"

class CameraFOY : public platform::Component {
public:
    // Degrees, for screens of ratio 3:2, 16:9 and 4:3.
    float cameraFOY3by2 = 45.0f;
    float cameraFOY16by9 = 45.0f;
    float camera4by3 = 45.0f;
    // A screen of exactly this ratio keeps the scene's field of view.
    const float m_ratio = 4.0f / 3.0f;

    void changeFOV();

protected:
    void start() override;
    void update() override;

private:
    // The field of view the scene set, taken at the first choice.
    std::optional<float> sceneFieldOfView_;
    // The screen's size at the last choice.
    int appliedWidth_ = 0, appliedHeight_ = 0;
};

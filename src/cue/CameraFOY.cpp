#include "cue/CameraFOY.h"

#include <cmath>

#include "common/ReferenceScreen.h"

void CameraFOY::start() {
    changeFOV();
}

void CameraFOY::update() {
    // A desktop window can be resized to any shape while a match runs.
    const platform::Screen& s = engine().screen();
    if (s.width != appliedWidth_ || s.height != appliedHeight_) changeFOV();
}

void CameraFOY::changeFOV() {
    platform::Camera* camera = getComponent<platform::Camera>();
    if (!camera) {
        engine().log().warning("CameraFOY on " + gameObject().name() + ": no camera on the object");
        return;
    }
    const platform::Screen& s = engine().screen();
    appliedWidth_ = s.width;
    appliedHeight_ = s.height;
    if (!sceneFieldOfView_) sceneFieldOfView_ = camera->fieldOfView;
    // A minimized window has no shape to fit.
    if (s.width <= 0 || s.height <= 0) return;
    // Single precision, as the ratio bounds are: an exact 4:3 screen compares equal to m_ratio.
    const float r = s.aspect();
    if (r == m_ratio)
        camera->fieldOfView = *sceneFieldOfView_;
    else if (r >= 1.49f && r <= 1.51f)
        camera->fieldOfView = cameraFOY3by2;
    else if (r >= 1.7677778f && r <= 1.7877778f)
        camera->fieldOfView = cameraFOY16by9;
    else if (r >= 1.3233334f && r <= 1.3433334f)
        camera->fieldOfView = camera4by3;
    else if (r < ReferenceScreen::Aspect)
        // Narrower than 16:9 and none of the three (16:10, 5:4, a portrait window): the 16:9
        // view widened to the same width, so that the table's sides stay in the picture.
        camera->fieldOfView =
            2.0f * glm::degrees(std::atan(std::tan(glm::radians(cameraFOY16by9) * 0.5f) *
                                          ReferenceScreen::Aspect / r));
    else
        camera->fieldOfView = *sceneFieldOfView_;
}

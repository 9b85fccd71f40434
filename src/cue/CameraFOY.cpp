#include "cue/CameraFOY.h"

void CameraFOY::start() {
    changeFOV();
}

void CameraFOY::changeFOV() {
    platform::Camera* camera = getComponent<platform::Camera>();
    if (!camera) {
        engine().log().warning("CameraFOY on " + gameObject().name() + ": no camera on the object");
        return;
    }
    // Single precision, as the ratio bounds are: an exact 4:3 screen compares equal to m_ratio.
    const float r = engine().screen().aspect();
    if (r == m_ratio) return;
    if (r >= 1.49f && r <= 1.51f)
        camera->fieldOfView = cameraFOY3by2;
    else if (r >= 1.7677778f && r <= 1.7877778f)
        camera->fieldOfView = cameraFOY16by9;
    else if (r >= 1.3233334f && r <= 1.3433334f)
        camera->fieldOfView = camera4by3;
}

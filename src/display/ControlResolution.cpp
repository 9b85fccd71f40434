#include "display/ControlResolution.h"

namespace {

struct Fit {
    float match;
    float size;
};

// By the ratio to two decimals (width / height × 100, truncated): 177 is 16:9.
Fit fitFor(int h) {
    switch (h) {
        case 157:
        case 165:
        case 166:
            return {0.0f, 5.34f};
        case 204:
        case 205:
        case 206:
            return {0.3f, 4.86f};
        case 169:
        case 170:
        case 171:
            return {0.0f, 5.21f};
        case 132:
        case 133:
        case 134:
            return {0.0f, 6.77f};
        case 177:
        case 185:
            return {1.0f, 5.0f};
        default:
            return {0.0f, 5.0f};
    }
}

}  // namespace

void ControlResolution::start() {
    cv = getComponent<platform::CanvasScaler>();
    UpdateResolution();
}

void ControlResolution::UpdateResolution() {
    // The main camera's aspect as the screen gives it, not a forced one: the table camera forces
    // 16:9 on itself in the same first frame, and the fit must follow the device's own shape.
    const float scaled = engine().screen().aspect() * 100.0f;
    const int h = scaled > 0.0f && scaled < 1e6f ? int(scaled) : 0;
    const Fit fit = fitFor(h);
    Addratios(fit.match, fit.size);
}

void ControlResolution::Addratios(float m, float sz) {
    if (platform::CanvasScaler* scaler = cv.get()) scaler->matchWidthOrHeight = m;
    if (platform::Camera* camera = engine().mainCamera())
        camera->orthographicSize = sz;
    else
        engine().log().warning("ControlResolution on " + gameObject().name() +
                               ": no main camera to fit");
}

#include "display/ControlResolution.h"

#include <algorithm>

#include "common/ReferenceScreen.h"

namespace {

struct Fit {
    float match;
    float size;
};

// By the ratio to two decimals (width / height × 100, truncated): 177 is 16:9. The picture
// keeps the screen's own shape, so a screen wider than 16:9 lays the HUD out by its height
// (match 1) and one narrower by its width (match 0): the 1280×720 layout then always fits.
Fit fitFor(int h, float aspect) {
    switch (h) {
        case 157:
        case 165:
        case 166:
            return {0.0f, 5.34f};
        // 18.5:9 and its neighbours are wider than 16:9: laid out by height like every wider
        // shape, and not zoomed in (4.86) past the size that leaves the top strip to the scores.
        case 204:
        case 205:
        case 206:
            return {1.0f, ReferenceScreen::CameraSize};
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
            return {1.0f, ReferenceScreen::CameraSize};
        default:
            return {aspect > ReferenceScreen::Aspect ? 1.0f : 0.0f, ReferenceScreen::CameraSize};
    }
}

}  // namespace

void ControlResolution::start() {
    cv = getComponent<platform::CanvasScaler>();
    UpdateResolution();
}

void ControlResolution::update() {
    // A desktop window can be resized to any shape while a match runs.
    const platform::Screen& s = engine().screen();
    if (s.width != fittedWidth_ || s.height != fittedHeight_) UpdateResolution();
}

void ControlResolution::UpdateResolution() {
    const platform::Screen& s = engine().screen();
    fittedWidth_ = s.width;
    fittedHeight_ = s.height;
    // A minimized window has no shape to fit; the last fit stays.
    if (s.width <= 0 || s.height <= 0) return;
    const float aspect = s.aspect();
    const float scaled = aspect * 100.0f;
    const Fit fit = fitFor(scaled < 1e6f ? int(scaled) : 0, aspect);
    // Never less than the 16:9 picture: on a narrower screen the rows' sizes were made for a
    // picture squeezed to 16:9, and unsqueezed the table's frame would reach under the side
    // controls (or, in a portrait window, off the screen).
    Addratios(fit.match,
              std::max({fit.size, ReferenceScreen::CameraSize,
                        ReferenceScreen::CameraSize * ReferenceScreen::Aspect / aspect}));
}

void ControlResolution::Addratios(float m, float sz) {
    if (platform::CanvasScaler* scaler = cv.get()) scaler->matchWidthOrHeight = m;
    if (platform::Camera* camera = engine().mainCamera())
        camera->orthographicSize = sz;
    else
        engine().log().warning("ControlResolution on " + gameObject().name() +
                               ": no main camera to fit");
}

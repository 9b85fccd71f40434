/*
 * Sets which screen axis CanvasScaler::scaleFor follows, again only once the screen size changes,
 * so a reference resolution altered in between waits for the next resize.
 */
#include "platform/ui/CanvasFit.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Systems.h"
#include "platform/ui/CanvasScaler.h"

namespace platform {

void CanvasFit::start() {
    fit();
}

void CanvasFit::update() {
    const Screen& s = systems().screen();
    if (s.width != fittedWidth_ || s.height != fittedHeight_) fit();
}

void CanvasFit::fit() {
    const Screen& s = systems().screen();
    fittedWidth_ = s.width;
    fittedHeight_ = s.height;
    if (CanvasScaler* scaler = getComponent<CanvasScaler>()) {
        const Vec2 reference = scaler->referenceResolution;
        // With a 1000x500 reference, a 1500x500 screen gives 3 > 2, so height sets scale 1;
        // width's 1.5 would overflow vertically.
        scaler->matchWidthOrHeight = s.aspect() > reference.x / reference.y ? 1.0f : 0.0f;
    }
}

}  // namespace platform

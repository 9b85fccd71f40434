/*
 * Sets the scaler's match to 1 (by height) or 0 (by width) from the window's aspect, and remembers
 * the size it did this for, so that update refits only when either dimension changes.
 */
#include "ui/MenuCanvasFit.h"

#include "common/ReferenceScreen.h"

void MenuCanvasFit::start() {
    fit();
}

void MenuCanvasFit::update() {
    const platform::Screen& s = engine().screen();
    if (s.width != fittedWidth_ || s.height != fittedHeight_) fit();
}

void MenuCanvasFit::fit() {
    const platform::Screen& s = engine().screen();
    fittedWidth_ = s.width;
    fittedHeight_ = s.height;
    if (platform::CanvasScaler* scaler = getComponent<platform::CanvasScaler>())
        scaler->matchWidthOrHeight = s.aspect() > ReferenceScreen::Aspect ? 1.0f : 0.0f;
}

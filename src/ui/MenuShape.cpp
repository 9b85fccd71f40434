/*
 * Keeps two layouts for each registered element and writes the one that suits the window. An
 * element registered while the screen is tall is changed at once; otherwise fit applies the choice
 * at start and whenever the window's size changes.
 */
#include "ui/MenuShape.h"

void MenuShape::tallPlace(platform::RectTransform& rect, platform::Vec2 position,
                          platform::Vec2 size) {
    // The present values become the landscape ones, so register a rect before it has taken its
    // tall place.
    places_.push_back({&rect, rect.anchoredPosition(), rect.sizeDelta(), position, size});
    if (tall_) {
        rect.setAnchoredPosition(position);
        rect.setSizeDelta(size);
    }
}

void MenuShape::tallFont(platform::Label& label, int fontSize) {
    fonts_.push_back({&label, label.fontSize, fontSize});
    if (tall_) label.fontSize = fontSize;
}

void MenuShape::start() {
    fit();
}

void MenuShape::update() {
    const platform::Screen& s = engine().screen();
    if (s.width != width_ || s.height != height_) fit();
}

void MenuShape::fit() {
    const platform::Screen& s = engine().screen();
    width_ = s.width;
    height_ = s.height;
    tall_ = s.aspect() < 1;
    if (auto* scaler = getComponent<platform::CanvasScaler>()) {
        const platform::Vec2 reference = tall_ ? kTall : kWide;
        // A 2400×1080 window (2.22 against 1.78) matches height; 1080×2400 (0.45 against 0.56)
        // matches width.
        scaler->referenceResolution = reference;
        // As CanvasFit fits it, in case it fitted the other reference first this frame.
        scaler->matchWidthOrHeight = s.aspect() > reference.x / reference.y ? 1.0f : 0.0f;
    }
    for (const Place& p : places_) {
        platform::RectTransform* rect = p.rect.get();
        if (!rect) continue;
        rect->setAnchoredPosition(tall_ ? p.tallPosition : p.widePosition);
        rect->setSizeDelta(tall_ ? p.tallSize : p.wideSize);
    }
    for (const Font& f : fonts_)
        if (platform::Label* label = f.label.get()) label->fontSize = tall_ ? f.tall : f.wide;
}

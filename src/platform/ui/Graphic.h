#pragma once
// A UI element that draws something (a panel, an image, a label). Its drawn colour is its own
// colour times a transition tint (set by a button or slider that uses it), with the alpha also
// times a rendered alpha that fades can animate without touching the colour the game set.

#include "platform/math/Math.h"
#include "platform/ui/UiElement.h"

namespace platform {

struct UiDrawItem;

class Graphic : public UiElement {
public:
    Color color;

    // The colour as drawn: colour × tint, alpha also × rendered alpha.
    Color renderedColor() const;
    float renderedAlpha() const { return alpha_; }
    // Sets the rendered alpha at once, ending a running alpha fade.
    void setRenderedAlpha(float alpha);
    Color tint() const { return tint_; }

    // Animates the rendered alpha from its current value to `alpha` over `duration` seconds of
    // scaled time, or of real time with `ignoreTimeScale`. It moves from the next frame on; it
    // is immediate for a zero duration or while the graphic is inactive, and jumps to the
    // target if the graphic is deactivated mid-way.
    void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // The same for the tint (its alpha too, with `useAlpha`).
    void crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);

    // Fills what a renderer needs besides rect and colour.
    virtual void describe(UiDrawItem& item) const = 0;

protected:
    void update() override;
    void onDisable() override;

private:
    struct Fade {
        Color from, to;
        float elapsed = 0, duration = 0;
        bool realTime = false;
        bool running = false;
        long startFrame = 0;
    };
    // Advances `f` by this frame's time; returns the blend 0..1 to apply.
    float advance(Fade& f) const;

    float alpha_ = 1.0f;
    Color tint_;
    Fade alphaFade_, tintFade_;
};

}  // namespace platform

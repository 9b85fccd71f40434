/*
 * Works out a graphic's drawn colour and runs its two independent fades, one for the rendered
 * alpha and one for the tint. The crossFade methods either apply the target at once or fill a
 * Fade, which update() then moves on through advance(). A new fade replaces a running one of its
 * kind and starts from the value reached so far.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

namespace {

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

Color Graphic::renderedColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha_};
}

void Graphic::setRenderedAlpha(float alpha) {
    alphaFade_.running = false;
    alpha_ = alpha;
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (duration <= 0 || !isActiveAndEnabled()) {
        setRenderedAlpha(alpha);
        return;
    }
    // Fade blends colours, so the alpha travels in the a channel and the other channels go unused.
    Color from, to;
    from.a = alpha_;
    to.a = alpha;
    alphaFade_ = {from, to, 0, duration, ignoreTimeScale, true, engine().time().frameCount()};
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // The blend then has equal alphas at both ends; an alpha change still under way in the tint
    // stops where it is.
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0 || !isActiveAndEnabled()) {
        tintFade_.running = false;
        tint_ = target;
        return;
    }
    tintFade_ = {tint_, target, 0, duration, ignoreTimeScale, true, engine().time().frameCount()};
}

float Graphic::advance(Fade& f) const {
    const Time& time = engine().time();
    // Started during this frame: the frame's time was spent before the fade existed.
    if (time.frameCount() <= f.startFrame) return 0;
    f.elapsed += f.realTime ? time.unscaledDeltaTime() : time.deltaTime();
    // The duration is above 0 here, as the crossFade methods apply anything less at once. With 0.1
    // s and frames of 0.04 s, t runs 0.4, 0.8, then 1.2 capped to 1.
    const float t = std::min(f.elapsed / f.duration, 1.0f);
    if (t >= 1) f.running = false;
    return t;
}

void Graphic::update() {
    if (alphaFade_.running) {
        const float t = advance(alphaFade_);
        alpha_ = alphaFade_.from.a + (alphaFade_.to.a - alphaFade_.from.a) * t;
    }
    if (tintFade_.running) tint_ = lerp(tintFade_.from, tintFade_.to, advance(tintFade_));
}

void Graphic::onDisable() {
    if (alphaFade_.running) setRenderedAlpha(alphaFade_.to.a);
    if (tintFade_.running) {
        tint_ = tintFade_.to;
        tintFade_.running = false;
    }
}

}  // namespace platform

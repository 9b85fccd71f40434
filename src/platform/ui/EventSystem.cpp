/*
 * Turns the primary pointer and a few keys into calls on UI controls. Each update() lays the
 * canvases out first, so that hit tests use this frame's rectangles, then handles press, drag and
 * release, and the keyboard last. Point queries go through raycastAll(), and controlAt() picks the
 * control from its result. pressed_ and focused_ carry the press and the focus between frames.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiElement.h"

namespace platform {

std::vector<UiElement*> EventSystem::raycastAll(Vec2 p) const {
    std::vector<UiElement*> hits;
    for (Canvas* canvas : Canvas::roots(engine()))
        for (UiElement* e : canvas->elementsInDrawOrder())
            if (e->raycastTarget && e->screenRect().contains(p)) hits.push_back(e);
    return {hits.rbegin(), hits.rend()};
}

bool EventSystem::isPointerOverUi(Vec2 p) const {
    return !raycastAll(p).empty();
}

// Only the top-most hit counts: with no enabled control on its object or an ancestor the result is
// null, even if a button lies beneath. An enabled control that is not interactable is still
// returned and absorbs the press.
Selectable* EventSystem::controlAt(Vec2 p) const {
    const std::vector<UiElement*> hits = raycastAll(p);
    if (hits.empty()) return nullptr;
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().getComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::installHitTest() {
    engine().input().setUiHitTest([this](Vec2 p) { return isPointerOverUi(p); });
}

void EventSystem::onEnable() {
    installHitTest();
}

void EventSystem::onDisable() {
    engine().input().setUiHitTest(nullptr);
    focus(nullptr);
    if (Selectable* s = pressed_.get()) s->setPointerState(false, false);
    pressed_.reset();
}

void EventSystem::endPress(bool release, Vec2 p) {
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (!s) return;
    // Settled before pointerUp(), which may move things; interactability is asked again after it,
    // since it may also switch the control off.
    const bool over = release && controlAt(p) == s;
    if (s->isInteractable() && release) s->pointerUp(p);
    s->setPointerState(false, false);
    if (over && s->isInteractable()) s->pointerClick();
}

Selectable* EventSystem::focused() const {
    Selectable* s = focused_.get();
    return s && s->isFocused() ? s : nullptr;
}

std::vector<Selectable*> EventSystem::focusable() const {
    std::vector<Selectable*> out;
    // An object may carry several elements, such as an Image beside its Button, so a button can
    // come up twice; only its first place is kept.
    for (Canvas* canvas : Canvas::roots(engine()))
        for (UiElement* e : canvas->elementsInDrawOrder())
            for (Button* b : e->gameObject().getComponents<Button>())
                // One under a panel that covers it (a dialog over the menu) is out of reach, as
                // it is for the pointer.
                if (b->isInteractable() && controlAt(b->screenRect().center()) == b &&
                    std::find(out.begin(), out.end(), b) == out.end())
                    out.push_back(b);
    return out;
}

void EventSystem::focus(Selectable* s) {
    if (Selectable* old = focused_.get(); old && old != s) old->setFocused(false);
    focused_ = s;
    if (s) s->setFocused(true);
}

void EventSystem::keys() {
    const Input& input = engine().input();
    // A focused control that stopped being interactable keeps its own flag, so without this it
    // could show the focus again once switched back on.
    if (focused_ && !focused()) focus(nullptr);
    const bool back = input.getKey(Key::Shift);
    const int step = input.getKeyDown(Key::Tab) ? (back ? -1 : 1)
                     : input.getKeyDown(Key::Down) ? 1
                     : input.getKeyDown(Key::Up)   ? -1
                                                   : 0;
    if (step != 0) {
        const std::vector<Selectable*> all = focusable();
        if (all.empty()) return;
        const auto at = std::find(all.begin(), all.end(), focused());
        const long n = long(all.size());
        // With three buttons, Tab on the last gives (2 + 1 + 3) % 3 = 0 and Shift+Tab on the first
        // (0 - 1 + 3) % 3 = 2; adding n keeps the remainder from going negative.
        const long i = at == all.end() ? (step > 0 ? 0 : n - 1)
                                       : ((at - all.begin()) + step + n) % n;
        focus(all[std::size_t(i)]);
        return;
    }
    if (Selectable* s = focused(); s && input.getKeyDown(Key::Return)) s->pointerClick();
}

void EventSystem::update() {
    // Re-installed each frame: another event system going away clears the hook.
    installHitTest();
    for (Canvas* canvas : Canvas::roots(engine())) canvas->layout();

    const Input& input = engine().input();
    const Vec2 p = input.mousePosition();
    // Dropped with neither pointerUp() nor a click. A control that is merely not interactable
    // keeps the press but gets no hooks.
    if (Selectable* s = pressed_.get(); s && !s->isActiveAndEnabled()) pressed_.reset();

    if (input.getMouseButtonDown(0)) {
        endPress(false, p);
        Selectable* s = controlAt(p);
        pressed_ = s;
        lastPointer_ = p;
        if (s) {
            s->setPointerState(true, true);
            if (s->isInteractable()) s->pointerDown(p);
        }
    } else if (Selectable* s = pressed_.get();
               s && (input.getMouseButton(0) || input.getMouseButtonUp(0)) && p != lastPointer_) {
        // Also on the frame of the release, so the value follows the pointer to where it left.
        lastPointer_ = p;
        if (s->isInteractable()) s->pointerDrag(p);
        s->setPointerState(true, controlAt(p) == s);
    }
    // A press and its release may both fall in one frame (a quick tap).
    if (input.getMouseButtonUp(0) || !input.getMouseButton(0))
        endPress(input.getMouseButtonUp(0), p);
    keys();
}

}  // namespace platform

/*
 * Looks up an element's rectangle and root canvas afresh on each call, storing neither.
 */
#include "platform/ui/UiElement.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& UiElement::rectTransform() const {
    if (auto* rt = getComponent<RectTransform>()) return *rt;
    return gameObject().addComponent<RectTransform>();
}

Rect UiElement::screenRect() const {
    return rectTransform().screenRect();
}

Canvas* UiElement::canvas() const {
    Canvas* root = nullptr;
    // Goes on past the first canvas found, so the outermost of nested ones wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    return root;
}

}  // namespace platform

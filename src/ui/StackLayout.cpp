#include "ui/StackLayout.h"

#include <algorithm>
#include <vector>

using platform::RectTransform;
using platform::Vec2;

void StackLayout::start() {
    layout();
}

void StackLayout::lateUpdate() {
    // A stack inside a stack is laid out by the outer one, before it places it.
    const platform::Transform* parent = transform().parent();
    if (parent && parent->gameObject().getComponent<StackLayout>()) return;
    layout();
}

void StackLayout::layout() {
    auto* own = getComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> stacked;
    for (platform::Transform* child : transform().children()) {
        platform::GameObject& o = child->gameObject();
        auto* rect = o.getComponent<RectTransform>();
        if (!o.activeSelf() || !rect || rect->anchorMin() != rect->anchorMax()) continue;
        if (auto* inner = o.getComponent<StackLayout>()) inner->layout();
        stacked.push_back(rect);
    }
    // Along the stack (y for a column, x for a row) and across it.
    const bool column = direction == Direction::Column;
    const auto along = [column](Vec2 v) { return column ? v.y : v.x; };
    const auto across = [column](Vec2 v) { return column ? v.x : v.y; };
    float length = 0, breadth = 0;
    for (const RectTransform* r : stacked) {
        length += along(r->size());
        breadth = std::max(breadth, across(r->size()));
    }
    length += spacing * float(std::max<std::size_t>(stacked.size(), 1) - 1) + 2 * padding;
    breadth += 2 * padding;
    own->setSizeDelta(column ? Vec2(breadth, length) : Vec2(length, breadth));

    // From the top edge down, or from the left edge right, each child centred across.
    float at = padding;
    for (RectTransform* r : stacked) {
        const Vec2 size = r->size();
        r->setAnchors(column ? Vec2(0.5f, 1) : Vec2(0, 0.5f),
                      column ? Vec2(0.5f, 1) : Vec2(0, 0.5f));
        r->setPivot(column ? Vec2(0.5f, 1) : Vec2(0, 0.5f));
        r->setSizeDelta(size);
        r->setAnchoredPosition(column ? Vec2(0, -at) : Vec2(at, 0));
        at += along(size) + spacing;
    }
}

#pragma once
// An axis-aligned rectangle: its bottom-left corner and its size. The UI gives element bounds in
// screen pixels with it (origin at the bottom-left of the screen, like Input).

#include <algorithm>

#include "platform/math/Math.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect fromMinMax(Vec2 a, Vec2 b) {
        const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The far edges are outside, so that two rects sharing an edge never both take a point.
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform

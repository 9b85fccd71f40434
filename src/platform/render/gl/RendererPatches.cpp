#include "platform/render/gl/RendererPatches.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Pixels around a box that smoothing, rounding and a shader's own offsets may still reach.
constexpr int kMargin = 3;
// What a copy costs beyond its pixels, in pixels: two boxes closer than that go as one.
constexpr long long kCopyOverhead = 64 * 64;
// More copies than this cost more in calls than they save in pixels.
constexpr std::size_t kMaxBoxes = 24;

RendererPatches::Box unite(const RendererPatches::Box& a, const RendererPatches::Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
            std::max(a.y1, b.y1)};
}

// What copying the two as one costs beyond copying each.
long long waste(const RendererPatches::Box& a, const RendererPatches::Box& b) {
    return unite(a, b).area() - a.area() - b.area();
}

}  // namespace

void RendererPatches::reset(int width, int height) {
    width_ = width;
    height_ = height;
    frame_ = {};
    history_.clear();
}

void RendererPatches::cover(Box box, bool depth) {
    box.x0 = std::max(box.x0 - kMargin, 0);
    box.y0 = std::max(box.y0 - kMargin, 0);
    box.x1 = std::min(box.x1 + kMargin, width_);
    box.y1 = std::min(box.y1 + kMargin, height_);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    frame_.color.push_back(box);
    if (depth) frame_.depth.push_back(box);
}

void RendererPatches::cover(const Mat4& clip, Vec3 lo, Vec3 hi, bool depth) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                     (corner & 4) ? hi.z : lo.z);
        const Vec4 c = clip * Vec4(p, 1.0f);
        // Behind the eye, or nearly so: where it lands on the screen is anywhere.
        if (c.w <= 1e-4f) {
            cover(Box{0, 0, width_, height_}, depth);
            return;
        }
        const float x = (c.x / c.w * 0.5f + 0.5f) * float(width_);
        const float y = (c.y / c.w * 0.5f + 0.5f) * float(height_);
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    // Far off screen stays off it without overflowing an int.
    auto pixel = [](float v) { return int(std::clamp(v, -1e6f, 1e6f)); };
    cover(Box{pixel(std::floor(x0)), pixel(std::floor(y0)), pixel(std::ceil(x1)),
              pixel(std::ceil(y1))},
          depth);
}

void RendererPatches::cover(const Rect& rect) {
    cover(Box{int(std::floor(rect.x)), int(std::floor(rect.y)),
              int(std::ceil(rect.x + rect.width)), int(std::ceil(rect.y + rect.height))},
          false);
}

RendererPatches::Restore RendererPatches::restore() const {
    Restore all;
    for (const Restore& frame : history_) {
        all.color.insert(all.color.end(), frame.color.begin(), frame.color.end());
        all.depth.insert(all.depth.end(), frame.depth.begin(), frame.depth.end());
    }
    merge(all.color);
    merge(all.depth);
    return all;
}

void RendererPatches::endFrame() {
    merge(frame_.color);
    merge(frame_.depth);
    history_.push_back(std::move(frame_));
    frame_ = {};
    if (int(history_.size()) > keptFrames_) history_.erase(history_.begin());
}

void RendererPatches::merge(std::vector<Box>& boxes) {
    // Any two that one copy takes as cheaply as two, until none are left.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (waste(boxes[i], boxes[j]) <= kCopyOverhead) {
                    boxes[i] = unite(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    // Then the pair that wastes least, while there are too many.
    while (boxes.size() > kMaxBoxes) {
        std::size_t bi = 0, bj = 1;
        long long best = waste(boxes[0], boxes[1]);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (const long long w = waste(boxes[i], boxes[j]); w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
        boxes[bi] = unite(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(bj));
    }
}

}  // namespace platform

#pragma once
// The parts of the window that things drawn over the renderer's kept picture of the table
// covered in the last few frames, as a few pixel boxes: what a frame copies back from the kept
// picture before drawing them again, instead of copying the whole window.
//
// A window's buffers take turns, so a buffer about to be drawn holds what was drawn into it up
// to `keptFrames` frames ago: the boxes of all of those frames are copied back, and a copy of
// only boxes is right once that many frames have been drawn since the kept picture last
// changed (ready()). Where a frame draws now needs nothing copied for it: outside those boxes
// the buffer holds the kept picture already. Depth is copied back only where something wrote
// it; the overlay, lines and shadows do not.
//
// Each frame: restore() the boxes to copy back, cover() what the frame draws, endFrame(). Needs
// no GL.

#include <vector>

#include "platform/math/Math.h"
#include "platform/math/Rect.h"

namespace platform {

class RendererPatches {
public:
    // Window pixels from (x0, y0) up to, not including, (x1, y1); rows from the bottom.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        long long area() const { return (long long)(x1 - x0) * (y1 - y0); }
        bool operator==(const Box&) const = default;
    };

    explicit RendererPatches(int keptFrames) : keptFrames_(keptFrames) {}

    // A window of `width` x `height` pixels whose buffers may hold anything outside the kept
    // picture: every frame is forgotten.
    void reset(int width, int height);
    // Whether enough frames were drawn since the last reset for their boxes to hold all that
    // differs from the kept picture in the buffer about to be drawn.
    bool ready() const { return int(history_.size()) >= keptFrames_; }

    // This frame draws inside `box`, clipped to the window, writing depth there or not.
    void cover(Box box, bool depth);
    // ... inside the box from `lo` to `hi` (model space) seen through `clip` (clip space from
    // model space); the whole window when part of it is behind the eye.
    void cover(const Mat4& clip, Vec3 lo, Vec3 hi, bool depth);
    // ... inside `rect` (screen pixels, as the UI gives them), without depth.
    void cover(const Rect& rect);

    // What to copy back before this frame draws: the kept frames' boxes, merged.
    struct Restore {
        std::vector<Box> color, depth;
    };
    Restore restore() const;
    // This frame is drawn: its boxes join the history, the oldest frame's leave it.
    void endFrame();

    // Merges `boxes` in place into fewer, larger ones where one copy costs less than two.
    static void merge(std::vector<Box>& boxes);

private:
    int keptFrames_;
    int width_ = 0, height_ = 0;
    Restore frame_;
    // The frames drawn since the last reset, newest last, each merged; at most keptFrames_.
    std::vector<Restore> history_;
};

}  // namespace platform

#pragma once
// Where a run's pictures go, and the clock its frames keep: a window drawn at the pace of real
// time (WindowVideo), or no pictures at all at a fixed frame time (NoVideo). The run loop is the
// same either way.

#include <ostream>

class VideoBackend {
public:
    virtual ~VideoBackend() = default;

    // Makes what the pictures need, before the scene opens; false, with the one-line reason on
    // `err`, when it cannot.
    virtual bool open(std::ostream& err) = 0;
    // The scene is open: the clock starts.
    virtual void begin() = 0;
    // Takes in what the system sent since the last frame; false once that ends the run (the
    // window was closed).
    virtual bool pumpEvents() = 0;
    // Frame `frame` (counted from 0) is about to be played: the game time it advances, in
    // seconds.
    virtual float nextFrame(long frame) = 0;
    // Shows the frame just played.
    virtual void present() = 0;
    // Whether the pictures have what was asked of them, which ends the run (the screenshot).
    virtual bool done() const = 0;
    // Waits until the next frame is due.
    virtual void pace() = 0;
    // Whether frames follow the wall clock, as a window's do, rather than run back to back.
    virtual bool realTime() const { return false; }
    // What the close button would do: the input script's "close" step.
    virtual void requestClose() = 0;
    // After `frames` frames: false, with the reason on `err` if not already said, when what was
    // asked of the pictures was not made.
    virtual bool delivered(long frames, std::ostream& err) = 0;
};

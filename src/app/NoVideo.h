#pragma once
// No pictures: each frame advances a fixed time and follows the last as fast as the CPU allows,
// so that the same run gives the same game on any machine.

#include "app/VideoBackend.h"
#include "platform/platform.h"

class NoVideo : public VideoBackend {
public:
    // `frameSeconds`: the game time of every frame, in seconds.
    NoVideo(platform::Engine& engine, float frameSeconds);

    bool open(std::ostream&) override { return true; }
    void begin() override {}
    bool pumpEvents() override { return true; }
    float nextFrame(long) override { return frameSeconds_; }
    void present() override {}
    bool done() const override { return false; }
    void pace() override {}
    // There is no window to close: the game quits, as its exit button would.
    void requestClose() override;
    bool delivered(long, std::ostream&) override { return true; }

private:
    platform::Engine& engine_;
    float frameSeconds_;
};

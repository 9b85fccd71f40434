#pragma once
// The pictures in a window: SDL events into the input, the 3D scene and the UI drawn each frame
// (a picture that would be the one on the screen is left there, see StillPicture), frames paced
// to the target rate on the real clock without vertical sync, the sound device opened, and a
// screenshot after a given number of frames when asked, which ends the run.

#include <chrono>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/StillPicture.h"
#include "app/VideoBackend.h"
#include "platform/platform.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/gl/Window.h"

class WindowVideo : public VideoBackend {
public:
    WindowVideo(platform::Engine& engine, const CommandLine& options);
    // The engine draws no more through what leaves with the window.
    ~WindowVideo() override;
    WindowVideo(const WindowVideo&) = delete;
    WindowVideo& operator=(const WindowVideo&) = delete;

    bool open(std::ostream& err) override;
    void begin() override;
    bool pumpEvents() override;
    float nextFrame(long frame) override;
    void present() override;
    bool done() const override { return shot_; }
    void pace() override;
    bool realTime() const override { return true; }
    void requestClose() override;
    bool delivered(long frames, std::ostream& err) override;

private:
    using Clock = std::chrono::steady_clock;

    // The engine's draw hook: the picture, when it must be drawn, and the screenshot when due.
    void draw();

    platform::Engine& engine_;
    const CommandLine& options_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    // Made once the window's GL context is.
    std::optional<platform::UiRenderer> ui_;
    platform::UiRenderData frameUi_;
    StillPicture still_;
    // The frame being played, counted from 0.
    long frame_ = 0;
    bool drawn_ = false;
    // Set once the screenshot was tried; a failure has been logged.
    bool tried_ = false;
    bool shot_ = false;
    // When the last frame began.
    Clock::time_point last_;
};

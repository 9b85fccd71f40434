#pragma once
// Whether a frame's picture would be the one already on the screen, so that the window can
// leave it there instead of drawing it again: a scene seen by no camera whose UI, screen size
// and background are as they were at the last drawing. A menu standing still then costs next to
// nothing. The picture is drawn again at least every `kRefreshSeconds` of real time anyway, in
// case the window system lost it (a window uncovered on a desktop without a compositor).

#include <cstdint>
#include <optional>

#include "platform/platform.h"

class StillPicture {
public:
    static constexpr double kRefreshSeconds = 1.0;

    // True when this frame must be drawn; it is then taken as the picture on the screen.
    bool mustDraw(platform::Engine& engine, const platform::UiRenderData& ui);

    // What the picture depends on, as one number.
    static std::uint64_t signature(platform::Engine& engine, const platform::UiRenderData& ui);

private:
    std::optional<std::uint64_t> shown_;
    double shownAt_ = 0;
};

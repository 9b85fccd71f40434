#pragma once
// Whether a frame's picture would be the one already on the screen, so that the window can
// leave it there instead of drawing it again: the screen size, the look, the UI, and what the
// cameras see (where they stand and what every line and visible mesh is, where and how) are as
// they were at the last drawing. A menu or a match standing still then costs next to nothing;
// a window nobody can see (minimised) is not drawn at all. The picture is drawn again at least
// every `kRefreshSeconds` of real time anyway, in case the window system lost it (a window
// uncovered on a desktop without a compositor).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/render/gl/SceneDrawList.h"

class StillPicture {
public:
    static constexpr double kRefreshSeconds = 1.0;
    // World units (and the matching share of a unit vector) below which a pose counts as
    // unchanged: balls at rest tremble by a millionth of that in the physics, which no pixel
    // shows, and a tolerance rather than a rounding keeps a value on a rounding's edge from
    // redrawing every frame.
    static constexpr float kPoseTolerance = 1e-4f;

    // True when this frame must be drawn; it is then taken as the picture on the screen.
    // `visible` is false while the window cannot be seen.
    bool mustDraw(platform::Engine& engine, const platform::UiRenderData& ui, bool visible = true);

private:
    // What the picture depends on: what is the same or not, as one number, and the poses and
    // shader values, which may tremble within the tolerance.
    struct Picture {
        std::uint64_t kinds = 0;
        std::vector<float> poses;
        bool same(const Picture& other) const;
    };
    Picture picture(platform::Engine& engine, const platform::UiRenderData& ui);

    // What the cameras see, kept between frames rather than searched for in every component.
    platform::SceneDrawList list_;
    std::optional<Picture> shown_;
    double shownAt_ = 0;
};

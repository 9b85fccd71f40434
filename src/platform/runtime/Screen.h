#pragma once
// The drawable surface the game sees: its size in pixels and orientation.

namespace platform {

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

struct Screen {
    int width = 1280;
    int height = 720;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool autorotateToPortrait = false;
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace platform

#pragma once
// The sizes of screen the game opens a window on, in pixels; a script's points lie on the
// largest.

struct ScreenLimits {
    static constexpr int minWidth = 160;
    static constexpr int minHeight = 120;
    static constexpr int maxWidth = 7680;
    static constexpr int maxHeight = 4320;
};

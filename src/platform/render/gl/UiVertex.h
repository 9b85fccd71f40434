#pragma once
// One corner of a UI quad as the UI shader reads it.

namespace platform {

struct UiVertex {
    // What the fragment shader does with the quad; stored as a float attribute.
    enum class Mode { Colour = 0, Sprite = 1, Glyph = 2, Rounded = 3 };

    float x = 0, y = 0;  // screen pixels, origin bottom-left
    // Sprite and Glyph: texels in their atlas (rows downward), so that a grown atlas keeps
    // them right. Rounded: the offset from the shape's centre in pixels.
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;  // straight, not premultiplied
    // Rounded: the shape's half size and corner radius in pixels.
    float halfWidth = 0, halfHeight = 0, radius = 0;
    float mode = 0;
};

}  // namespace platform

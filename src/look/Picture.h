#pragma once
// One picture of the HUD being drawn by our code: premultiplied pixels, painted layer over layer
// from shapes given as signed distances (negative inside) in picture units, where the picture
// spans [-1, 1] with y up; every edge is antialiased from the distance.

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/ui/text/Font.h"

class Picture {
public:
    using P = platform::Vec2;
    // Straight (not premultiplied) colour of a layer.
    struct Rgba {
        float r = 1, g = 1, b = 1, a = 1;
    };

    explicit Picture(int size) : size_(size), pixels_(std::size_t(size * size) * 4, 0.0f) {}

    int size() const { return size_; }

    template <class Shape, class Colour>
    void fill(Shape&& shape, Colour&& colourAt) {
        fillWithin(P(-1), P(1), shape, colourAt);
    }
    template <class Shape>
    void fill(Shape&& shape, Rgba colour) {
        fill(shape, [colour](P) { return colour; });
    }
    // The same for a shape known to lie within `lo`..`hi` (picture units): only the pixels there
    // are visited, which is what makes many small shapes cheap.
    template <class Shape, class Colour>
    void fillWithin(P lo, P hi, Shape&& shape, Colour&& colourAt) {
        const float unit = 2.0f / float(size_);
        // One pixel more on each side for the antialiased edge.
        const int x0 = std::max(int((lo.x + 1.0f) / unit) - 1, 0);
        const int x1 = std::min(int((hi.x + 1.0f) / unit) + 2, size_);
        const int y0 = std::max(int((1.0f - hi.y) / unit) - 1, 0);
        const int y1 = std::min(int((1.0f - lo.y) / unit) + 2, size_);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const P p((float(x) + 0.5f) * unit - 1.0f, 1.0f - (float(y) + 0.5f) * unit);
                const float coverage = std::clamp(0.5f - shape(p) / unit, 0.0f, 1.0f);
                if (coverage > 0) blend(x, y, colourAt(p), coverage);
            }
    }

    // Text whose ink is centred on `centre` (picture units), `pixelSize` in this picture's
    // pixels.
    void text(const platform::Font& font, std::u32string_view s, float pixelSize, P centre,
              Rgba colour);

    // The pixels as bytes, RGBA premultiplied, rows downward.
    platform::TextureImage image() const;

private:
    void blend(int x, int y, Rgba c, float coverage) {
        float* d = &pixels_[std::size_t((y * size_ + x) * 4)];
        const float a = c.a * coverage;
        d[0] = c.r * a + d[0] * (1 - a);
        d[1] = c.g * a + d[1] * (1 - a);
        d[2] = c.b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
    }

    int size_;
    std::vector<float> pixels_;
};

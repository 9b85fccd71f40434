/*
 * Rasterizes text glyph by glyph into the picture's float pixels through blend, and converts the
 * painted pixels to a byte texture.
 */
#include "look/Picture.h"

#include <cmath>

#include "platform/ui/text/TextLayout.h"

void Picture::text(const platform::Font& font, std::u32string_view s, float pixelSize, P centre,
                   Rgba colour) {
    const platform::TextLayout layout(font, s, pixelSize, platform::Rect{0, 0, 0, 0},
                                      platform::TextAlignment::UpperLeft, false);
    // The zero rectangle only anchors the layout; centring uses the bounds of the visible ink.
    const platform::Rect ink = layout.inkBounds();
    // Picture pixels with y up, the frame the layout works in.
    const P target((centre.x + 1.0f) * 0.5f * float(size_),
                   (centre.y + 1.0f) * 0.5f * float(size_));
    const int dx = int(std::round(target.x - ink.center().x));
    const int dy = int(std::round(target.y - ink.center().y));
    std::vector<unsigned char> bitmap;
    for (const platform::TextLayout::Glyph& g : layout.glyphs()) {
        // The layout's own pixel size is used, not the argument, so boxes and bitmaps agree with
        // the glyph positions.
        const platform::GlyphBox b = font.glyphBox(g.glyph, float(layout.pixelSize()));
        if (b.empty()) continue;
        bitmap.assign(std::size_t(b.width() * b.height()), 0);
        font.rasterize(g.glyph, float(layout.pixelSize()), bitmap.data(), b.width());
        const int left = int(g.x) + dx + b.x0;
        // Layout y runs up but rows run down: with size_ 96, a baseline at 40 lands on row 56, and
        // b.y0 offsets from there.
        const int top = size_ - (int(g.y) + dy) + b.y0;
        for (int row = 0; row < b.height(); ++row)
            for (int col = 0; col < b.width(); ++col) {
                const int x = left + col, y = top + row;
                const float coverage = float(bitmap[std::size_t(row * b.width() + col)]) / 255;
                // blend checks no bounds, so ink past the picture's edge must be dropped here.
                if (coverage > 0 && x >= 0 && y >= 0 && x < size_ && y < size_)
                    blend(x, y, colour, coverage);
            }
    }
}

platform::TextureImage Picture::image() const {
    platform::TextureImage out(size_, size_, 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        out.pixels[i] = std::uint8_t(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255));
    return out;
}

#pragma once
// Glyph bitmaps of any font and pixel size, rasterised on first use and packed in rows of
// shelves into one coverage image (a byte a pixel) that the UI renderer keeps as one texture.
// The image grows downward as it fills, up to a height limit; after that a glyph that does not
// fit is refused until clear(). No GL here: the renderer uploads the rows marked dirty.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/text/Font.h"

namespace platform {

class GlyphAtlas {
public:
    struct Entry {
        int x = 0, y = 0;  // top-left of the bitmap in the image; rows run downward
        GlyphBox box;      // the bitmap's box from the pen; empty for a glyph without ink
    };

    // `width` is fixed; the height starts at `initialHeight` and doubles up to `maxHeight`.
    explicit GlyphAtlas(int width = 1024, int initialHeight = 256, int maxHeight = 4096);

    // The glyph at a whole pixel size, rasterised now if it is new; nullptr when the image is
    // full (clear it, after drawing what uses it, and ask again).
    const Entry* find(const Font& font, int glyph, int pixelSize);
    // Forgets every glyph and blanks the image (its size is kept).
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Rows written since the last markClean(), as [dirtyBegin, dirtyEnd); empty when clean.
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void markClean();
    // Counts size changes, so that a texture knows to be reallocated rather than updated.
    int resizeCount() const { return resizes_; }
    std::size_t glyphCount() const { return entries_.size(); }

private:
    struct Key {
        const Font* font;
        int glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Shelf {
        int y, height, used;
    };
    // Where a w×h bitmap goes, growing the image if needed; false when it cannot fit.
    bool allocate(int w, int h, int& x, int& y);
    void markDirty(int begin, int end);

    int width_, height_, maxHeight_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    int resizes_ = 0;
};

}  // namespace platform

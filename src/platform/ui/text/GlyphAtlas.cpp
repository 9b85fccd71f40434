/*
 * Caches glyph bitmaps by font address, glyph index and pixel size. A miss in find() measures the
 * glyph, reserves a place on a shelf, rasterises straight into the image and widens the dirty row
 * range. Shelves are stacked downward and filled from left to right; space is given back only by
 * clear().
 */
#include "platform/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <functional>

namespace platform {

namespace {

// Blank pixels around each bitmap so that filtering never samples a neighbour.
constexpr int kPadding = 1;

}  // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.font);
    for (const int part : {k.glyph, k.size})
        h ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

GlyphAtlas::GlyphAtlas(int width, int initialHeight, int maxHeight)
    : width_(std::max(width, 16)),
      height_(std::max(initialHeight, 16)),
      maxHeight_(std::max(maxHeight, height_)),
      pixels_(std::size_t(width_) * std::size_t(height_), 0) {}

const GlyphAtlas::Entry* GlyphAtlas::find(const Font& font, int glyph, int pixelSize) {
    const Key key{&font, glyph, pixelSize};
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    Entry entry;
    entry.box = font.glyphBox(glyph, float(pixelSize));
    if (!entry.box.empty()) {
        // A refused glyph is not recorded, so the next request tries again.
        if (!allocate(entry.box.width(), entry.box.height(), entry.x, entry.y)) return nullptr;
        font.rasterize(
            glyph, float(pixelSize),
            pixels_.data() + std::size_t(entry.y) * std::size_t(width_) + std::size_t(entry.x),
            width_);
        markDirty(entry.y, entry.y + entry.box.height());
    }
    // Map nodes stay put when the table rehashes, so the returned pointer holds until clear().
    return &entries_.emplace(key, entry).first->second;
}

bool GlyphAtlas::allocate(int w, int h, int& x, int& y) {
    // Each bitmap carries its padding on the right and below; the left and top borders come from
    // where shelves start.
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw + kPadding > width_) return false;
    const auto fits = [&](const Shelf& s, int slack) {
        return s.height >= ph && s.height <= ph + slack && s.used + pw <= width_;
    };
    // The lowest shelf that is tall enough but not much taller keeps the rows tight.
    Shelf* best = nullptr;
    // A bitmap 20 high needs 21 rows and here accepts shelves of 21 to 30 (21 / 3 + 2 = 9 extra).
    for (Shelf& s : shelves_)
        if (fits(s, ph / 3 + 2) && (!best || s.height < best->height)) best = &s;
    if (!best) {
        const int top = shelves_.empty() ? kPadding : shelves_.back().y + shelves_.back().height;
        while (top + ph > height_ && height_ < maxHeight_) {
            height_ = std::min(height_ * 2, maxHeight_);
            // The width is fixed, so existing rows keep their offsets and entries stay valid. The
            // new rows are not marked dirty; the resize count announces them.
            pixels_.resize(std::size_t(width_) * std::size_t(height_), 0);
            ++resizes_;
        }
        if (top + ph <= height_) {
            shelves_.push_back({top, ph, kPadding});
            best = &shelves_.back();
        }
    }
    // No room below: any taller shelf with space left will do.
    if (!best)
        for (Shelf& s : shelves_)
            if (fits(s, height_)) best = &s;
    if (!best) return false;
    x = best->used;
    y = best->y;
    best->used += pw;
    return true;
}

void GlyphAtlas::markDirty(int begin, int end) {
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = begin;
        dirtyEnd_ = end;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, begin);
        dirtyEnd_ = std::max(dirtyEnd_, end);
    }
}

void GlyphAtlas::markClean() {
    dirtyBegin_ = dirtyEnd_ = 0;
}

void GlyphAtlas::clear() {
    entries_.clear();
    shelves_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    // The whole image counts as changed, so that old glyphs also vanish from an uploaded copy.
    markDirty(0, height_);
}

}  // namespace platform

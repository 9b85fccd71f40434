/*
 * Turns draw items into vertices, four to a quad, appended in the order the items come. An item
 * passes the rectangle check in add(), goes to addImage() or addLabel() by its kind, and ends in
 * quad(). The vertices gather until clear(). A label also needs its glyphs in the glyph atlas, so
 * it can fail halfway; it then takes back its own quads and leaves those of earlier items.
 */
#include "platform/render/gl/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text/Font.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/runtime/Log.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/UiDrawItem.h"

namespace platform {

namespace {

// Infinity would pass the size comparisons, so finiteness is tested too; one such corner would
// spoil the whole quad.
bool drawable(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height) && r.width > 0 && r.height > 0;
}

}  // namespace

UiBatch::UiBatch(const SpriteAtlas& sprites, GlyphAtlas& glyphs, Log* log)
    : sprites_(&sprites), glyphs_(&glyphs), log_(log) {}

bool UiBatch::add(const UiDrawItem& item, bool dropGlyphsThatDoNotFit) {
    // Nothing to draw counts as success: false would make the caller flush and retry for no gain.
    if (!drawable(item.rect)) return true;
    if (item.kind == UiDrawItem::Kind::Label) return addLabel(item, dropGlyphsThatDoNotFit);
    addImage(item);
    return true;
}

void UiBatch::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                   const UiDrawItem& item, UiVertex::Mode mode, float radius) {
    UiVertex v;
    v.r = item.color.r;
    v.g = item.color.g;
    v.b = item.color.b;
    v.a = item.color.a;
    v.halfWidth = (x1 - x0) * 0.5f;
    v.halfHeight = (y1 - y0) * 0.5f;
    v.radius = radius;
    v.mode = float(mode);
    // Bottom-left, bottom-right, top-right, top-left. The index pattern in UiRenderer::flush()
    // relies on this order.
    const float corners[4][4] = {
        {x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& c : corners) {
        v.x = c[0];
        v.y = c[1];
        v.u = c[2];
        v.v = c[3];
        vertices_.push_back(v);
    }
}

void UiBatch::addImage(const UiDrawItem& item) {
    const Rect& r = item.rect;
    const float x1 = r.x + r.width, y1 = r.y + r.height;
    const SpriteAtlas::Sprite* sprite = item.sprite.empty() ? nullptr : sprites_->find(item.sprite);
    // insert() reports true just the first time a name is seen, so a sprite missing in every frame
    // gives one warning.
    if (!item.sprite.empty() && !sprite && reported_.insert(item.sprite).second && log_)
        log_->warning("UI: no sprite named '" + item.sprite + "'; drawing its colour instead");
    if (!sprite) {
        quad(r.x, r.y, x1, y1, 0, 0, 0, 0, item, UiVertex::Mode::Colour);
        return;
    }
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    switch (sprite->kind) {
        case SpriteAtlas::Sprite::Kind::Bitmap: {
            const float u0 = float(sprite->x), u1 = float(sprite->x + sprite->width);
            const float top = float(sprite->y), bottom = float(sprite->y + sprite->height);
            // Atlas rows run downward while screen y runs up, so a sprite at row 10 with height 20
            // gives the quad's bottom edge row 30 and its top edge row 10.
            quad(r.x, r.y, x1, y1, u0, bottom, u1, top, item, UiVertex::Mode::Sprite);
            break;
        }
        case SpriteAtlas::Sprite::Kind::RoundedRect:
            // The texel fields carry offsets from the centre here. The radius is capped at half
            // the shorter side: a 100 by 40 rectangle with corner radius 12 at scale 2 gets
            // min(24, 50, 20) = 20.
            quad(r.x, r.y, x1, y1, -hw, -hh, hw, hh, item, UiVertex::Mode::Rounded,
                 std::min({sprite->cornerRadius * item.scale, hw, hh}));
            break;
        case SpriteAtlas::Sprite::Kind::Pill:
            quad(r.x, r.y, x1, y1, -hw, -hh, hw, hh, item, UiVertex::Mode::Rounded,
                 std::min(hw, hh));
            break;
    }
}

bool UiBatch::addLabel(const UiDrawItem& item, bool drop) {
    if (item.text.empty()) return true;
    decoder_.text = item.text;
    const std::u32string codepoints = decoder_.codepoints();
    const Font& font = item.bold ? Font::bold() : Font::regular();
    const TextLayout layout(font, codepoints, item.fontSize, item.rect, item.alignment);
    // Where this label starts, so that a failure can cut off its quads alone.
    const std::size_t mark = vertices_.size();
    for (const TextLayout::Glyph& g : layout.glyphs()) {
        const GlyphAtlas::Entry* e = glyphs_->find(font, g.glyph, layout.pixelSize());
        if (!e) {
            if (drop) continue;
            vertices_.resize(mark);
            return false;
        }
        if (e->box.empty()) continue;
        // The box is relative to the glyph's origin with y downward. With g.y = 100, y0 = -9 and a
        // height of 12, the quad spans y 97 to 109.
        const float left = g.x + float(e->box.x0), top = g.y - float(e->box.y0);
        const float w = float(e->box.width()), h = float(e->box.height());
        quad(left, top - h, left + w, top, float(e->x), float(e->y) + h, float(e->x) + w,
             float(e->y), item, UiVertex::Mode::Glyph);
    }
    return true;
}

}  // namespace platform

#pragma once
// The UI of a frame as one list of quads, back to front: plain rectangles, rounded shapes,
// pictures from the sprite atlas and glyphs from the glyph atlas, four vertices each, so that
// the GPU draws them in one call. No GL: what a frame would draw can be checked headless.

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/render/gl/UiVertex.h"

namespace platform {

class GlyphAtlas;
class Log;
class SpriteAtlas;
struct UiDrawItem;

class UiBatch {
public:
    // Both atlases must outlive the batch; an unknown sprite name is reported once to `log`.
    UiBatch(const SpriteAtlas& sprites, GlyphAtlas& glyphs, Log* log = nullptr);

    // Adds the item's quads. False, adding nothing, when a glyph it needs does not fit in the
    // glyph atlas: draw what the batch holds, clear both, and add the item again with
    // `dropGlyphsThatDoNotFit`, which leaves out what still does not fit (a text too large for
    // the whole atlas).
    bool add(const UiDrawItem& item, bool dropGlyphsThatDoNotFit = false);
    void clear() { vertices_.clear(); }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return vertices_.empty(); }

private:
    void addImage(const UiDrawItem& item);
    bool addLabel(const UiDrawItem& item, bool drop);
    // A quad from (x0, y0) to (x1, y1) in pixels with texels or offsets (u0, v0)-(u1, v1),
    // v0 at the bottom edge.
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const UiDrawItem& item, UiVertex::Mode mode, float radius = 0);

    const SpriteAtlas* sprites_;
    GlyphAtlas* glyphs_;
    Log* log_;
    std::vector<UiVertex> vertices_;
    std::unordered_set<std::string> reported_;
    // Decodes the items' UTF-8 as every label does.
    Label decoder_;
};

}  // namespace platform

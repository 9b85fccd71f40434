#pragma once
// Draws the UI over the 3D picture: each frame's UiRenderData, back to front in screen pixels,
// as quads batched into one vertex buffer and drawn with one shader over two textures (the
// game's sprite atlas and the glyph atlas of DejaVu Sans), so a frame usually takes one draw
// call.
// Colours arrive final (tints, pressed and disabled looks, cross-faded alpha); it blends them
// with premultiplied alpha.
//
// Each frame, after the 3D pass and before the buffer swap:
//     ui.draw(UiRenderData::collect(engine), engine.screen().width, engine.screen().height);
//
// Needs a current GL 3.3 core (or GLES 3.0) context from construction to destruction.

#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/UiBatch.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/text/GlyphAtlas.h"

namespace platform {

class Log;
class UiRenderData;
struct UiDrawItem;

class UiRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
    };

    // Builds the shader, buffers and textures, the sprites' uploaded once. A shader that does
    // not build leaves a renderer that draws nothing, with the reason in error() and in `log`.
    explicit UiRenderer(SpriteAtlas sprites, Log* log = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return program_.valid(); }
    const std::string& error() const { return program_.error(); }

    // Draws over what the bound framebuffer holds; `width` × `height` is the screen in pixels
    // that the items were laid out for. Sets the viewport to it; leaves depth testing, face
    // culling, scissoring, blending, the blend function and the active texture unit as it
    // found them. Its textures stay bound on units 6 and 7, which other passes leave alone.
    void draw(const std::vector<UiDrawItem>& items, int width, int height);
    void draw(const UiRenderData& data, int width, int height);

    Stats lastFrame() const { return stats_; }
    // Where the last draw drew, in screen pixels: one rectangle per item it drew.
    const std::vector<Rect>& covered() const { return covered_; }
    const SpriteAtlas& sprites() const { return sprites_; }
    const GlyphAtlas& glyphs() const { return glyphs_; }

private:
    void flush();
    void uploadGlyphs();
    // Notes where the batch's vertices from `from` on lie.
    void noteCovered(std::size_t from);

    SpriteAtlas sprites_;
    GlyphAtlas glyphs_;
    UiBatch batch_;
    GlProgram program_;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    unsigned spriteTexture_ = 0, glyphTexture_ = 0;
    std::size_t vertexCapacity_ = 0, indexedQuads_ = 0;
    int glyphTextureResizes_ = -1;
    Stats stats_;
    std::vector<Rect> covered_;
};

}  // namespace platform

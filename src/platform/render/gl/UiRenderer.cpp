/*
 * Turns a list of UI items into as few GL draw calls as the glyph atlas allows. The constructor
 * makes the shader, one vertex array, two buffers and two textures, which live until the
 * destructor. In draw(), each item becomes vertices in the batch, and flush() uploads new glyph
 * pixels, then the vertices, then draws and empties the batch. That happens once at the end of the
 * list, and earlier whenever an item's glyphs do not fit. flush() and uploadGlyphs() rely on the
 * program, vertex array, blending and texture bindings that draw() has set up.
 */
#include "platform/render/gl/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/runtime/Log.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiRenderData.h"

namespace platform {

namespace {

// Units of their own, left bound between frames: rebinding a unit that another pass uses
// within a frame makes Mesa's software renderer wait for what was drawn so far.
constexpr int kSpriteUnit = 6, kGlyphUnit = 7;

// Pixels become clip coordinates: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives
// 1. No y flip is needed, as both spaces have their origin at the bottom.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vTexel;
out vec4 vColour;
flat out vec4 vShape;
void main() {
    vTexel = aTexel;
    vColour = aColour;
    vShape = aShape;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes as in UiVertex::Mode: 0 colour, 1 sprite, 2 glyph, 3 rounded shape. Both atlases are
// sampled for every fragment: a sample inside a branch would have no reliable derivatives for
// the sprite atlas's mipmaps.
constexpr const char* kFragmentShader = R"(
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
in vec2 vTexel;
in vec4 vColour;
flat in vec4 vShape;
out vec4 fragColour;
void main() {
    vec4 sprite = texture(uSprites, vTexel / vec2(textureSize(uSprites, 0)));
    float glyph = texture(uGlyphs, vTexel / vec2(textureSize(uGlyphs, 0))).r;
    vec2 q = abs(vTexel) - vShape.xy + vShape.z;
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    int mode = int(vShape.w + 0.5);
    vec4 colour = vec4(vColour.rgb * vColour.a, vColour.a);
    if (mode == 1) colour *= sprite;
    else if (mode == 2) colour *= glyph;
    else if (mode == 3) colour *= clamp(0.5 - outside, 0.0, 1.0);
    fragColour = colour;
}
)";

// Leaves the new texture bound on the active unit, so the caller picks the unit first and can
// upload straight afterwards. A mipmap `minFilter` also needs the mipmaps generated before the
// texture can be sampled.
GLuint makeTexture(GLint minFilter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// The state draw() changes, put back when it is done.
struct SavedState {
    GLboolean depthTest, cullFace, blend, scissor;
    GLint srcRgb, dstRgb, srcAlpha, dstAlpha, unpackAlignment, activeTexture;

    SavedState() {
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        blend = glIsEnabled(GL_BLEND);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    }
    // Runs when draw() returns, after the last flush.
    ~SavedState() {
        const auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_DEPTH_TEST, depthTest);
        set(GL_CULL_FACE, cullFace);
        set(GL_BLEND, blend);
        set(GL_SCISSOR_TEST, scissor);
        glBlendFuncSeparate(GLenum(srcRgb), GLenum(dstRgb), GLenum(srcAlpha), GLenum(dstAlpha));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glActiveTexture(GLenum(activeTexture));
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

}  // namespace

// The batch keeps pointers to both atlases, so `sprites_` and `glyphs_` must stay declared before
// `batch_`. Its argument is the member, not the parameter that was just moved from.
UiRenderer::UiRenderer(SpriteAtlas sprites, Log* log)
    : sprites_(std::move(sprites)), batch_(sprites_, glyphs_, log) {
    program_.build("ui", kVertexShader, kFragmentShader, log);
    // The handles stay 0 here, which the destructor checks, and draw() returns early through ok().
    if (!program_.valid()) return;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so it is made while `vao_` is bound and not undone
    // before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(UiVertex, x));
    attribute(1, 2, offsetof(UiVertex, u));
    attribute(2, 4, offsetof(UiVertex, r));
    // Reads halfWidth, halfHeight, radius and mode as one vec4, so these four floats must stay
    // adjacent and in this order in UiVertex.
    attribute(3, 4, offsetof(UiVertex, halfWidth));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    GLint alignment = 4, activeTexture = GL_TEXTURE0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    spriteTexture_ = makeTexture(GL_LINEAR_MIPMAP_LINEAR);
    // An atlas of shapes alone has no pixels: one blank texel stands in.
    const std::uint8_t blank[4] = {0, 0, 0, 0};
    const bool empty = sprites_.pixels().empty();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : sprites_.width(),
                 empty ? 1 : sprites_.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 empty ? blank : sprites_.pixels().data());
    // Must follow the upload, since the smaller levels are computed from level 0.
    glGenerateMipmap(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
    // Gets no storage yet: the first flush allocates it, because `glyphTextureResizes_` starts at
    // -1.
    glyphTexture_ = makeTexture(GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glActiveTexture(GLenum(activeTexture));

    // Sampler units are stored in the program, so setting them once is enough, but it must be
    // current for that.
    program_.use();
    program_.set("uSprites", kSpriteUnit);
    program_.set("uGlyphs", kGlyphUnit);
    glUseProgram(0);
}

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    // Both buffers are generated together, so one handle answers for the pair; the textures
    // likewise.
    if (vertexBuffer_) glDeleteBuffers(2, buffers);
    const GLuint textures[] = {spriteTexture_, glyphTexture_};
    if (spriteTexture_) glDeleteTextures(2, textures);
}

void UiRenderer::draw(const UiRenderData& data, int width, int height) {
    draw(data.items(), width, height);
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, int width, int height) {
    // Reset before the early return, so a frame that draws nothing reports zero calls and no
    // rectangles.
    stats_ = {};
    covered_.clear();
    if (!ok() || items.empty() || width <= 0 || height <= 0) return;
    const SavedState saved;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The shader outputs colour already multiplied by alpha, hence GL_ONE for the source: 0.8 at
    // alpha 0.5 over 0.2 gives 0.4 + 0.2 * 0.5 = 0.5.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    program_.set("uScreen", Vec2(float(width), float(height)));
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_);
    glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);

    batch_.clear();
    for (const UiDrawItem& item : items) {
        std::size_t from = batch_.vertices().size();
        if (!batch_.add(item)) {
            // The glyph atlas is full: draw what uses it, then start it afresh for the rest.
            flush();
            // Only after the flush: the batched quads still refer to texels of the old glyphs.
            glyphs_.clear();
            // The flush emptied the batch, so this item's vertices now start at 0.
            from = 0;
            batch_.add(item, true);
        }
        // Must come before the next flush, which discards the vertices it reads.
        noteCovered(from);
    }
    flush();

    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

void UiRenderer::noteCovered(std::size_t from) {
    const std::vector<UiVertex>& v = batch_.vertices();
    // An item that added no quads gets no rectangle.
    if (from >= v.size()) return;
    Vec2 lo(v[from].x, v[from].y), hi = lo;
    for (std::size_t i = from + 1; i < v.size(); ++i) {
        lo = glm::min(lo, Vec2(v[i].x, v[i].y));
        hi = glm::max(hi, Vec2(v[i].x, v[i].y));
    }
    covered_.push_back(Rect::fromMinMax(lo, hi));
}

void UiRenderer::uploadGlyphs() {
    const int begin = glyphs_.dirtyBegin(), end = glyphs_.dirtyEnd();
    // A resize changes the texture's size, so it needs new storage and a full upload; otherwise
    // only the changed rows go up.
    const bool resized = glyphs_.resizeCount() != glyphTextureResizes_;
    if (!resized && begin == end) return;
    glActiveTexture(GL_TEXTURE0 + kGlyphUnit);
    // Glyph pixels are one byte each with no row padding; at an alignment of 4, a row of 510 would
    // be read as 512 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (resized) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs_.width(), glyphs_.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, glyphs_.pixels().data());
        glyphTextureResizes_ = glyphs_.resizeCount();
    } else {
        // Rows `begin` up to but not including `end`: with 10, 14 and a width of 512, four rows
        // starting at byte 5120.
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, begin, glyphs_.width(), end - begin, GL_RED, GL_UNSIGNED_BYTE,
            glyphs_.pixels().data() + std::size_t(begin) * std::size_t(glyphs_.width()));
    }
    glyphs_.markClean();
}

void UiRenderer::flush() {
    if (batch_.empty()) return;
    uploadGlyphs();

    const std::vector<UiVertex>& vertices = batch_.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices.size() * sizeof(UiVertex);
    // Counted in vertices and doubled, so slowly growing frames seldom change the size: 400
    // vertices reserve room for 800.
    if (vertices.size() > vertexCapacity_) vertexCapacity_ = vertices.size() * 2;
    // Orphaning: the driver hands out fresh storage instead of waiting for the last draw.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_ * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());

    const std::size_t quads = batch_.quadCount();
    // The indices depend only on the number of quads, so they are rebuilt only when a batch
    // outgrows them. Each quad is two triangles sharing a diagonal; quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    if (quads > indexedQuads_) {
        indexedQuads_ = quads * 2;
        std::vector<std::uint32_t> indices;
        indices.reserve(indexedQuads_ * 6);
        for (std::uint32_t q = 0; q < indexedQuads_; ++q)
            for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
        // The VAO is bound, so this binding is the one it keeps.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // The null pointer means offset 0 in the vertex array's index buffer; 10 quads draw 60
    // indices.
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.quads += int(quads);
    batch_.clear();
}

}  // namespace platform

/*
 * Answers glyph questions in pixels by scaling stb_truetype's font units. The constructor either
 * stores a parsed face or leaves it null with an error text. Later queries pass through scale() or
 * a null check before they reach the library, so a font that failed to load answers with zeros and
 * empty boxes.
 */
#include "platform/ui/text/Font.h"

// Only this file sees stb_truetype; its functions stay private to it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>

#include "platform/ui/text/EmbeddedFonts.h"

namespace platform {

struct Font::Face {
    stbtt_fontinfo info{};
};

Font::Font(std::span<const unsigned char> ttf, std::string name) : name_(std::move(name)) {
    // stb_truetype trusts the offsets a file gives, which is why the game only reads the fonts
    // built into it; this catches bytes that are plainly no font.
    if (ttf.size() < 12) {
        error_ =
            "font " + name_ + ": not a TrueType file (" + std::to_string(ttf.size()) + " bytes)";
        return;
    }
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    // Held locally until the library accepts the bytes, so that a non-null face_ alone means a
    // usable font.
    auto face = std::make_unique<Face>();
    if (offset < 0 || !stbtt_InitFont(&face->info, ttf.data(), offset)) {
        error_ = "font " + name_ + ": not a TrueType file";
        return;
    }
    face_ = std::move(face);
}

Font::~Font() = default;

const Font& Font::regular() {
    // Built once and kept at one address until the program ends, so pointers to it can be stored.
    static const Font font(embedded_fonts::dejaVuSans(), "DejaVu Sans");
    return font;
}

const Font& Font::bold() {
    static const Font font(embedded_fonts::dejaVuSansBold(), "DejaVu Sans Bold");
    return font;
}

float Font::scale(float pixelSize) const {
    // The negated comparison also rejects NaN. A result of 0 tells callers to stop before they
    // touch face_.
    if (!face_ || !(pixelSize > 0) || !std::isfinite(pixelSize)) return 0;
    // For a face of 2048 units per em, 20 px gives 20 / 2048, about 0.0098 pixels a unit.
    return stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
}

FontMetrics Font::metrics(float pixelSize) const {
    const float s = scale(pixelSize);
    if (s == 0) return {};
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    return {float(ascent) * s, float(descent) * s, float(gap) * s};
}

int Font::glyphIndex(char32_t codepoint) const {
    // The upper bound also keeps the conversion to int below from turning negative.
    if (!face_ || codepoint > 0x10FFFF) return 0;
    return stbtt_FindGlyphIndex(&face_->info, int(codepoint));
}

float Font::advance(int glyph, float pixelSize) const {
    const float s = scale(pixelSize);
    if (s == 0) return 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return float(advance) * s;
}

float Font::kerning(int left, int right, float pixelSize) const {
    const float s = scale(pixelSize);
    if (s == 0) return 0;
    return float(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * s;
}

GlyphBox Font::glyphBox(int glyph, float pixelSize) const {
    const float s = scale(pixelSize);
    if (s == 0 || stbtt_IsGlyphEmpty(&face_->info, glyph)) return {};
    GlyphBox box;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &box.x0, &box.y0, &box.x1, &box.y1);
    return box;
}

void Font::rasterize(int glyph, float pixelSize, unsigned char* out, int stride) const {
    const GlyphBox box = glyphBox(glyph, pixelSize);
    // A box with ink implies a loaded face and a valid size, so the scale below needs no check of
    // its own.
    if (box.empty()) return;
    const float s = scale(pixelSize);
    stbtt_MakeGlyphBitmap(&face_->info, out, box.width(), box.height(), stride, s, s, glyph);
}

}  // namespace platform

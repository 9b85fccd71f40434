#pragma once
// A TrueType face read with stb_truetype: line metrics, advances, kerning and glyph bitmaps at
// any pixel size. It needs no GL, so text can be measured and laid out headless. A pixel size
// is the em square in pixels (as a CSS font size), so a 20 px DejaVu line is about 23 px tall.

#include <memory>
#include <span>
#include <string>

namespace platform {

// Vertical metrics at one pixel size, in pixels.
struct FontMetrics {
    float ascent = 0;   // above the baseline
    float descent = 0;  // below it, so negative
    float lineGap = 0;
    float lineHeight() const { return ascent - descent + lineGap; }
};

// A glyph's bitmap box in whole pixels from the pen position on the baseline, y downward (as
// the bitmap's rows), so x0,y0 is its top-left. Empty for a glyph without ink (a space).
struct GlyphBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class Font {
public:
    // Reads the face from TrueType bytes, which are not copied and must outlive the font. Bytes
    // that are plainly no font give a font with no glyphs (ok() false, error() says why) that
    // measures every text as empty. stb_truetype trusts a file's inner offsets, so only fonts
    // that ship with the game (the embedded ones) should be read.
    Font(std::span<const unsigned char> ttf, std::string name);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans and DejaVu Sans Bold, built into the binary; made on first use.
    static const Font& regular();
    static const Font& bold();

    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    FontMetrics metrics(float pixelSize) const;
    // The face's glyph for a code point; 0, the face's missing-glyph box, when it has none.
    int glyphIndex(char32_t codepoint) const;
    bool hasGlyph(char32_t codepoint) const { return glyphIndex(codepoint) != 0; }
    // How far the pen moves after the glyph, in pixels.
    float advance(int glyph, float pixelSize) const;
    // The pair adjustment between two neighbouring glyphs, in pixels (usually negative).
    float kerning(int left, int right, float pixelSize) const;
    GlyphBox glyphBox(int glyph, float pixelSize) const;
    // Writes the glyph's coverage (0..255) over its box into `out`, whose rows are `stride`
    // bytes apart; `out` must hold the box.
    void rasterize(int glyph, float pixelSize, unsigned char* out, int stride) const;

private:
    struct Face;
    float scale(float pixelSize) const;

    std::string name_;
    std::string error_;
    std::unique_ptr<Face> face_;
};

}  // namespace platform

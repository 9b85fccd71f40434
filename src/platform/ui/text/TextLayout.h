#pragma once
// A text laid out in a rectangle in screen pixels (y up): broken into lines at line feeds and,
// with wrapping, at spaces where a line would pass the rectangle's width (inside a word only
// when the word alone is wider); each line aligned left, centred or right, lines one line height
// apart, the block at the top, middle or bottom. Lines past the rectangle's height overflow it
// rather than being lost. Pen positions are whole pixels, so glyph bitmaps land on pixels.
// No GL: text is measured and laid out headless.

#include <string_view>
#include <vector>

#include "platform/ui/text/Font.h"
#include "platform/math/Math.h"
#include "platform/math/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

class TextLayout {
public:
    // Font sizes are whole pixels in this range: glyph bitmaps are made at the size drawn.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;

    struct Glyph {
        char32_t codepoint = 0;
        int glyph = 0;       // the font's glyph index
        float x = 0, y = 0;  // pen position on the baseline
    };
    struct Line {
        std::size_t begin = 0, end = 0;  // its glyphs in glyphs()
        float x = 0;                     // left end
        float baseline = 0;
        float width = 0;  // advance width, trailing spaces left out
    };

    // Control characters other than the line feed are skipped, a tab counts as a space. Eight
    // spaces or more in a row inside a paragraph set the words after them at the rectangle's
    // middle (a second column), or one space on when the first column is wider.
    TextLayout(const Font& font, std::u32string_view text, float pixelSize, Rect rect,
               TextAlignment alignment, bool wrap = true);

    // The width of the text on one line (line feeds ignored), kerning included.
    static float measure(const Font& font, std::u32string_view text, float pixelSize);
    // The whole pixel size a requested size is drawn at.
    static int pixelSizeFor(float requested);

    const Font& font() const { return *font_; }
    int pixelSize() const { return pixelSize_; }
    float lineHeight() const { return lineHeight_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    std::u32string lineText(std::size_t line) const;
    // The box of all the glyphs' ink; an empty rect at the rectangle's corner without ink.
    Rect inkBounds() const;
    // The widest line by the height of all lines.
    Vec2 blockSize() const;

private:
    const Font* font_;
    int pixelSize_;
    float lineHeight_ = 0;
    Rect rect_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
};

}  // namespace platform

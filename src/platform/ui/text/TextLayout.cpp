#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Spaces in a row that mark a second column rather than a gap between words.
constexpr int kColumnGapSpaces = 8;

struct Char {
    char32_t codepoint;
    int glyph;
    float advance;
    float kernBefore;  // with the previous character of its paragraph
};

// The characters of `text` with their advances, and where each paragraph begins in them.
struct Run {
    std::vector<Char> chars;
    // Line feeds store no character, so two in a row give two equal starts, which is an empty
    // paragraph.
    std::vector<std::size_t> paragraphStarts;
    // Prefix sums of advance and kerning, so that any span measures in constant time.
    std::vector<float> advanceSum, kernSum;

    // `columnStop` > 0: a long run of spaces inside a paragraph, the way a typewritten text
    // sets a second column, takes the words after it to that far from the paragraph's start
    // (at least one space on), since proportional letters never line such columns up.
    Run(const Font& font, std::u32string_view text, float px, float columnStop = 0) {
        paragraphStarts.push_back(0);
        int previous = -1;
        float paragraphWidth = 0;
        int spaces = 0;
        const auto push = [&](char32_t c, float advance) {
            const int glyph = font.glyphIndex(c);
            const float kern = previous < 0 ? 0.0f : font.kerning(previous, glyph, px);
            const float width = advance < 0 ? font.advance(glyph, px) : advance;
            chars.push_back({c, glyph, width, kern});
            paragraphWidth += width + kern;
            previous = glyph;
        };
        const auto flushSpaces = [&] {
            for (; spaces > 0; --spaces) push(U' ', -1);
        };
        for (char32_t c : text) {
            if (c == U'\n') {
                flushSpaces();
                paragraphStarts.push_back(chars.size());
                previous = -1;
                paragraphWidth = 0;
                spaces = 0;
                continue;
            }
            if (c == U'\t') c = U' ';
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
            if (c == U' ' && columnStop > 0) {
                ++spaces;
                continue;
            }
            if (spaces >= kColumnGapSpaces && paragraphWidth > 0) {
                const float space = font.advance(font.glyphIndex(U' '), px);
                push(U' ', std::max(space, columnStop - paragraphWidth));
                spaces = 0;
            }
            flushSpaces();
            push(c, -1);
        }
        flushSpaces();
        advanceSum.assign(chars.size() + 1, 0.0f);
        kernSum.assign(chars.size() + 1, 0.0f);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            advanceSum[i + 1] = advanceSum[i] + chars[i].advance;
            kernSum[i + 1] = kernSum[i] + chars[i].kernBefore;
        }
    }

    // Advance width of chars [from, to) set on one line (no kerning before the first).
    float width(std::size_t from, std::size_t to) const {
        if (to <= from) return 0;
        // The kerning sum starts at from + 1 to leave out the first character's pair. With
        // advances 10, 8, 9 and kerning 0, -1, -2, the span [1, 3) measures 17 - 2 = 15.
        return advanceSum[to] - advanceSum[from] + kernSum[to] - kernSum[from + 1];
    }
};

struct Span {
    std::size_t begin, end;
};

// Greedy breaking of chars [begin, end) into lines no wider than `maxWidth` (when > 0).
void breakParagraph(const Run& run, std::size_t begin, std::size_t end, float maxWidth,
                    std::vector<Span>& out) {
    // Half a pixel of slack, so that a text measured to fit a rect exactly stays on one line.
    const float limit = maxWidth + 0.5f;
    const auto fits = [&](std::size_t from, std::size_t to) {
        return maxWidth <= 0 || run.width(from, to) <= limit;
    };
    std::size_t start = begin, lineEnd = begin, i = begin;
    bool hasWord = false;
    while (i < end) {
        while (i < end && run.chars[i].codepoint == U' ') ++i;
        // Trailing spaces end the paragraph without moving lineEnd, so they add no width to the
        // line.
        if (i == end) break;
        const std::size_t wordBegin = i;
        while (i < end && run.chars[i].codepoint != U' ') ++i;
        const std::size_t wordEnd = i;
        if (fits(start, wordEnd)) {
            lineEnd = wordEnd;
            hasWord = true;
            continue;
        }
        if (hasWord) {
            // The line ends at its last word and the next starts at this one, so the spaces
            // between belong to neither.
            out.push_back({start, lineEnd});
            start = wordBegin;
        }
        // A word wider than a whole line is cut where it reaches the edge.
        while (!fits(start, wordEnd)) {
            // At least one character is taken even if it is too wide, or the loop would not
            // advance. With characters 10 wide and a limit of 35.5, a word of 8 is cut into 3, 3
            // and 2.
            std::size_t cut = start + 1;
            while (cut < wordEnd && fits(start, cut + 1)) ++cut;
            out.push_back({start, cut});
            start = cut;
        }
        // The rest of a cut word opens a line that following words may still join.
        lineEnd = wordEnd;
        hasWord = true;
    }
    // A paragraph without words still yields an empty span, so blank lines keep their height.
    out.push_back({start, hasWord ? lineEnd : start});
}

}  // namespace

int TextLayout::pixelSizeFor(float requested) {
    // Converting NaN or infinity to int is undefined; both infinities give the smallest size as
    // well.
    if (!std::isfinite(requested)) return kMinPixelSize;
    return int(std::clamp(std::round(requested), float(kMinPixelSize), float(kMaxPixelSize)));
}

float TextLayout::measure(const Font& font, std::u32string_view text, float pixelSize) {
    std::u32string oneLine(text);
    // Each line feed is measured as a space. Trailing spaces count here, unlike in a laid-out
    // line's width.
    std::replace(oneLine.begin(), oneLine.end(), U'\n', U' ');
    const Run run(font, oneLine, float(pixelSizeFor(pixelSize)));
    return run.width(0, run.chars.size());
}

TextLayout::TextLayout(const Font& font, std::u32string_view text, float pixelSize, Rect rect,
                       TextAlignment alignment, bool wrap)
    : font_(&font), pixelSize_(pixelSizeFor(pixelSize)), rect_(rect) {
    const float px = float(pixelSize_);
    const Run run(font, text, px, rect.width * 0.5f);
    const float maxWidth = wrap ? rect.width : 0.0f;

    std::vector<Span> spans;
    for (std::size_t p = 0; p < run.paragraphStarts.size(); ++p) {
        const std::size_t end =
            p + 1 < run.paragraphStarts.size() ? run.paragraphStarts[p + 1] : run.chars.size();
        breakParagraph(run, run.paragraphStarts[p], end, maxWidth, spans);
    }
    if (text.empty()) spans.clear();

    const FontMetrics m = font.metrics(px);
    lineHeight_ = m.lineHeight();
    // The alignments run row by row, three to a row: upper, middle, lower.
    const int row = int(alignment) / 3, column = int(alignment) % 3;
    const float block = lineHeight_ * float(spans.size());
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + rect.height * 0.5f + block * 0.5f
                                 : rect.y + block;
    for (std::size_t l = 0; l < spans.size(); ++l) {
        const Span s = spans[l];
        Line line;
        line.width = run.width(s.begin, s.end);
        const float slack = rect.width - line.width;
        line.x = std::round(column == 0   ? rect.x
                            : column == 1 ? rect.x + slack * 0.5f
                                          : rect.x + slack);
        line.baseline = std::round(top - m.ascent - lineHeight_ * float(l));
        line.begin = glyphs_.size();
        float pen = line.x;
        for (std::size_t k = s.begin; k < s.end; ++k) {
            if (k > s.begin) pen += run.chars[k].kernBefore;
            glyphs_.push_back(
                {run.chars[k].codepoint, run.chars[k].glyph, std::round(pen), line.baseline});
            pen += run.chars[k].advance;
        }
        line.end = glyphs_.size();
        lines_.push_back(line);
    }
}

std::u32string TextLayout::lineText(std::size_t line) const {
    std::u32string out;
    if (line >= lines_.size()) return out;
    for (std::size_t k = lines_[line].begin; k < lines_[line].end; ++k)
        out.push_back(glyphs_[k].codepoint);
    return out;
}

Rect TextLayout::inkBounds() const {
    bool any = false;
    Vec2 lo(0), hi(0);
    for (const Glyph& g : glyphs_) {
        const GlyphBox box = font_->glyphBox(g.glyph, float(pixelSize_));
        if (box.empty()) continue;
        // The box runs downward but the layout upward, so y1 gives the lower edge: baseline 50
        // with y0 = -14 and y1 = 3 spans 47 to 64.
        const Vec2 a(g.x + float(box.x0), g.y - float(box.y1));
        const Vec2 b(g.x + float(box.x1), g.y - float(box.y0));
        // The first box replaces the zeros; merging with them would stretch the bounds to the
        // origin.
        lo = any ? glm::min(lo, a) : a;
        hi = any ? glm::max(hi, b) : b;
        any = true;
    }
    if (!any) return {rect_.x, rect_.y, 0, 0};
    return Rect::fromMinMax(lo, hi);
}

Vec2 TextLayout::blockSize() const {
    float widest = 0;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    return {widest, lineHeight_ * float(lines_.size())};
}

}  // namespace platform

// Text measuring and layout with the embedded DejaVu Sans, headless.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/text/Font.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/text/TextLayout.h"

namespace {

using namespace platform;

// Goes through Label, so the tests lay out the same code points a label would give for this text.
std::u32string decode(const std::string& utf8) {
    Label label;
    label.text = utf8;
    return label.codepoints();
}

const char* const kSpanish = "¡Falta! ¿Año? ÁÉÍÓÚÑÜ áéíóúñü";

TEST(FontTest, EverySpanishCharacterHasItsOwnInkedGlyphInBothFaces) {
    for (const Font* font : {&Font::regular(), &Font::bold()}) {
        ASSERT_TRUE(font->ok()) << font->error();
        // A fresh atlas for each face, so a glyph found in it was drawn from that face.
        GlyphAtlas atlas;
        for (char32_t c : decode(kSpanish)) {
            if (c == U' ') continue;
            SCOPED_TRACE(font->name() + " U+" + std::to_string(unsigned(c)));
            ASSERT_TRUE(font->hasGlyph(c));
            const int glyph = font->glyphIndex(c);
            EXPECT_FALSE(font->glyphBox(glyph, 20).empty());
            const GlyphAtlas::Entry* e = atlas.find(*font, glyph, 20);
            ASSERT_NE(e, nullptr);
            // The atlas holds one value per pixel, row after row, and the entry's x and y are the
            // glyph's corner in it. Only pixels above 128 count as inked, so a glyph that got its
            // place but was never drawn fails.
            int inked = 0;
            for (int y = 0; y < e->box.height(); ++y)
                for (int x = 0; x < e->box.width(); ++x)
                    inked +=
                        atlas.pixels()[std::size_t((e->y + y) * atlas.width() + e->x + x)] > 128;
            EXPECT_GT(inked, 3);
        }
    }
}

TEST(FontTest, AccentsAndTildeRiseAboveTheirBaseLetters) {
    const Font& f = Font::regular();
    // Glyph boxes count y downward from the baseline: y0 is the top edge, and a smaller y0 means a
    // taller glyph.
    const auto top = [&](char32_t c) { return f.glyphBox(f.glyphIndex(c), 40).y0; };
    const std::pair<const char*, char32_t> pairs[] = {
        {"Á", U'A'}, {"É", U'E'}, {"Í", U'I'}, {"Ó", U'O'}, {"Ú", U'U'}, {"Ñ", U'N'},
        {"Ü", U'U'}, {"á", U'a'}, {"é", U'e'}, {"ó", U'o'}, {"ú", U'u'}, {"ñ", U'n'}};
    for (const auto& [accented, plain] : pairs) {
        SCOPED_TRACE(accented);
        // Takes the first code point only, so each accented letter in the table must be one
        // precomposed character; a base letter followed by a combining mark would compare the
        // letter with itself.
        EXPECT_LT(top(decode(accented)[0]), top(plain) - 4);
    }
    // The inverted marks hang below the baseline where their upright forms do not.
    EXPECT_GT(f.glyphBox(f.glyphIndex(U'¿'), 40).y1, f.glyphBox(f.glyphIndex(U'?'), 40).y1 + 4);
}

TEST(FontTest, MetricsScaleWithThePixelSizeAndKerningTightensPairs) {
    const Font& f = Font::regular();
    // For 20 pixels the expected line height is 20 × 2384 / 2048, about 23.3, and 40 pixels must
    // give twice what 20 gives.
    const FontMetrics m20 = f.metrics(20), m40 = f.metrics(40);
    EXPECT_NEAR(m40.lineHeight(), 2 * m20.lineHeight(), 0.01f);
    // DejaVu's em is 2048 units with 2384 units from ascender to descender.
    EXPECT_NEAR(m20.lineHeight(), 20.0f * 2384 / 2048, 0.3f);
    // Metrics count upward from the baseline, so the descent is negative, the opposite sense to
    // the glyph boxes.
    EXPECT_LT(m20.descent, 0);
    // A letter measured alone has no neighbour to kern with, so the sum is the unkerned width; the
    // pair must come out more than a pixel narrower.
    const float separate = TextLayout::measure(f, U"A", 40) + TextLayout::measure(f, U"V", 40);
    EXPECT_LT(TextLayout::measure(f, U"AV", 40), separate - 1);
    EXPECT_LT(TextLayout::measure(f, U"Ta", 40),
              TextLayout::measure(f, U"T", 40) + TextLayout::measure(f, U"a", 40) - 1);
}

TEST(FontTest, BytesThatAreNoFontGiveAFontThatDrawsNothing) {
    // The vector outlives each Font built over a span of it. The second span, of 3 bytes, is too
    // short even for the four-byte tag that opens a font file.
    const std::vector<unsigned char> junk(4096, 0x5A);
    for (std::span<const unsigned char> bytes :
         {std::span<const unsigned char>(junk), std::span<const unsigned char>(junk).first(3)}) {
        const Font bad(bytes, "junk");
        EXPECT_FALSE(bad.ok());
        EXPECT_NE(bad.error().find("junk"), std::string::npos);
        // Layout and measuring must still work with a font that failed to load: they give empty
        // ink and zero width, so callers need not check ok() first.
        const TextLayout layout(bad, decode(kSpanish), 20, {0, 0, 200, 100},
                                TextAlignment::MiddleCenter);
        EXPECT_EQ(layout.inkBounds().width, 0);
        EXPECT_EQ(TextLayout::measure(bad, U"abc", 20), 0);
    }
}

// The words of `text` as the layout broke it, one string per line.
std::vector<std::u32string> lines(const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (std::size_t i = 0; i < layout.lines().size(); ++i) out.push_back(layout.lineText(i));
    return out;
}

TEST(TextLayoutTest, WrapsSpanishTextAtSpacesWithinTheRectWidth) {
    const Font& f = Font::regular();
    const std::u32string first = decode("¡Falta! ¿Año"), second = decode("nuevo? Ñandú");
    // The wider of the two expected lines sets the width, so both fit with nothing to spare.
    const float width =
        std::max(TextLayout::measure(f, first, 24), TextLayout::measure(f, second, 24));
    // Too narrow for the first line to take "nuevo?" as well.
    ASSERT_LT(width, TextLayout::measure(f, first + U" nuevo?", 24));
    // The space that joins the two halves is used up by the break: neither expected line keeps it.
    const TextLayout layout(f, first + U" " + second, 24, {10, 10, width, 200},
                            TextAlignment::UpperLeft);
    EXPECT_EQ(lines(layout), (std::vector<std::u32string>{first, second}));
    for (const TextLayout::Line& l : layout.lines()) EXPECT_LE(l.width, width + 0.5f);
}

TEST(TextLayoutTest, BreaksAtLineFeedsCutsOverlongWordsAndCanStayOnOneLine) {
    const Font& f = Font::regular();
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> expected;
    };
    // Measured with the font itself, so seven letters must be cut into three, three and one.
    const float threeLetters = TextLayout::measure(f, U"ÑÑÑ", 20);
    // Two line feeds in a row keep an empty line between them. Blanks that open a line stay as an
    // indent, those that end it are dropped, and without wrapping even a width of 1 breaks
    // nothing.
    const Case cases[] = {
        {"Turno\nJugador 2", 1000, true, {"Turno", "Jugador 2"}},
        {"a\n\nb", 1000, true, {"a", "", "b"}},
        {"ÑÑÑÑÑÑÑ", threeLetters, true, {"ÑÑÑ", "ÑÑÑ", "Ñ"}},
        {"uno dos tres", 1, false, {"uno dos tres"}},
        {"  sangría", 1000, true, {"  sangría"}},
        {"fin   ", 1000, true, {"fin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout(f, decode(c.text), 20, {0, 0, c.width, 100},
                                TextAlignment::UpperLeft, c.wrap);
        std::vector<std::u32string> expected;
        for (const std::string& s : c.expected) expected.push_back(decode(s));
        EXPECT_EQ(lines(layout), expected);
    }
}

TEST(TextLayoutTest, AlignsTheBlockInEachOfTheNinePlaces) {
    const Font& f = Font::regular();
    const Rect rect{100, 50, 400, 200};
    const std::u32string text = decode("Bola en mano\n¡Falta!");
    const FontMetrics m = f.metrics(30);
    // The test relies on the order of the TextAlignment values: a / 3 is the row (upper, middle,
    // lower) and a % 3 the column (left, centre, right). For example, 5 is the middle row at the
    // right. Reordering the enum breaks these expectations.
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE(a);
        const TextLayout layout(f, text, 30, rect, TextAlignment(a));
        ASSERT_EQ(layout.lines().size(), 2u);
        // The block reaches from the first baseline plus the ascent down to the last baseline plus
        // the negative descent.
        const float blockTop = layout.lines()[0].baseline + m.ascent;
        const float blockBottom = layout.lines()[1].baseline + m.descent;
        // The rectangle's y is its bottom edge: the upper row expects the top at 250, the middle
        // row at 150 plus half the block, the lower row at 50 plus the whole block.
        const float expectedTop = a / 3 == 0   ? rect.y + rect.height
                                  : a / 3 == 1 ? rect.center().y + layout.blockSize().y / 2
                                               : rect.y + layout.blockSize().y;
        EXPECT_NEAR(blockTop, expectedTop, 1.0f);
        // The block's size counts a line gap for each line, the last one too, while the measured
        // span ends at the last descent, so it is one gap shorter.
        EXPECT_NEAR(blockTop - blockBottom, layout.blockSize().y - m.lineGap, 1.5f);
        EXPECT_NEAR(layout.lines()[0].baseline - layout.lines()[1].baseline, layout.lineHeight(),
                    1.0f);
        // Each line is placed by its own width, not the block's; the two lines differ in length,
        // so centring or right-aligning them gives each its own x.
        for (const TextLayout::Line& l : layout.lines()) {
            const float left = a % 3 == 0   ? rect.x
                               : a % 3 == 1 ? rect.center().x - l.width / 2
                                            : rect.x + rect.width - l.width;
            EXPECT_NEAR(l.x, left, 0.5f);
        }
    }
}

TEST(TextLayoutTest, WrappedInkStaysInsideARectThatHoldsIt) {
    const Font& f = Font::regular();
    const Rect rect{37, 21, 180, 200};
    const TextLayout layout(f, decode("¿Año nuevo? ¡Falta de bola blanca! ÁÉÍÓÚ ñandú pingüino"),
                            18, rect, TextAlignment::MiddleCenter);
    EXPECT_GE(layout.lines().size(), 3u);
    const Rect ink = layout.inkBounds();
    // Guards the checks below, which an empty ink rectangle could pass.
    EXPECT_GT(ink.width, 100);
    EXPECT_GE(ink.x, rect.x);
    EXPECT_LE(ink.x + ink.width, rect.x + rect.width);
    EXPECT_GE(ink.y, rect.y);
    EXPECT_LE(ink.y + ink.height, rect.y + rect.height);
    // Glyphs land on whole pixels, so an atlas pixel can match a screen pixel.
    for (const TextLayout::Glyph& g : layout.glyphs()) {
        EXPECT_EQ(g.x, std::round(g.x));
        EXPECT_EQ(g.y, std::round(g.y));
    }
}

// A typewritten second column (a long run of blanks) lines up in a proportional font: each
// line's second part starts at the middle of the rectangle, whatever its first part's width;
// short runs stay blanks between words.
TEST(TextLayoutTest, ALongRunOfBlanksSetsASecondColumnAtTheMiddle) {
    const Font& f = Font::regular();
    const Rect rect{10, 0, 600, 300};
    const TextLayout layout(f,
                            decode("RED BALL: 1 POINT.                         BLUE BALL: 5.\n"
                                   "YELLOW BALL: 2 POINTS                PURPLE BALL: 6.\n"
                                   "TWO  BLANKS STAY"),
                            20, rect, TextAlignment::UpperLeft);
    // Three lines mean that the long runs caused no extra wrap.
    ASSERT_EQ(layout.lines().size(), 3u);
    // Where the widest step between two glyphs of a line lands.
    const auto secondColumnX = [&](std::size_t line) {
        const TextLayout::Line& l = layout.lines()[line];
        float widest = 0, x = -1;
        // A line's begin and end index the layout's glyphs, end excluded. The search starts at the
        // second glyph because a step needs one before it; with no forward step, x stays -1.
        for (std::size_t k = l.begin + 1; k < l.end; ++k) {
            const float step = layout.glyphs()[k].x - layout.glyphs()[k - 1].x;
            if (step > widest) {
                widest = step;
                x = layout.glyphs()[k].x;
            }
        }
        return x;
    };
    // The middle is 10 + 600 / 2 = 310 for both lines, though their first parts differ in width.
    EXPECT_FLOAT_EQ(secondColumnX(0), rect.x + rect.width / 2);
    EXPECT_FLOAT_EQ(secondColumnX(1), rect.x + rect.width / 2);
    EXPECT_EQ(layout.lineText(2), U"TWO  BLANKS STAY");
    // Measured on one line, with no rectangle, the blanks are blanks.
    EXPECT_GT(TextLayout::measure(f, decode("A          B"), 20),
              TextLayout::measure(f, decode("A B"), 20));
}

TEST(TextLayoutTest, PixelSizesAreWholeAndBounded) {
    EXPECT_EQ(TextLayout::pixelSizeFor(13.6f), 14);
    EXPECT_EQ(TextLayout::pixelSizeFor(0), TextLayout::kMinPixelSize);
    EXPECT_EQ(TextLayout::pixelSizeFor(-5), TextLayout::kMinPixelSize);
    EXPECT_EQ(TextLayout::pixelSizeFor(1e9f), TextLayout::kMaxPixelSize);
    // Comparisons with NaN are false, so a plain clamp can let it through to the integer
    // conversion, where the result is undefined.
    EXPECT_EQ(TextLayout::pixelSizeFor(std::numeric_limits<float>::quiet_NaN()),
              TextLayout::kMinPixelSize);
}

TEST(GlyphAtlasTest, KeepsEachGlyphOnceGrowsThenRefusesUntilCleared) {
    const Font& f = Font::regular();
    // An image 128 wide that starts 32 high and may grow to 64, small enough to fill within one
    // alphabet.
    GlyphAtlas atlas(128, 32, 64);
    const GlyphAtlas::Entry* a = atlas.find(f, f.glyphIndex(U'Ñ'), 20);
    ASSERT_NE(a, nullptr);
    // An entry is keyed by face, glyph and size: the same three give back the same entry, and
    // another size or face gets its own.
    EXPECT_EQ(atlas.find(f, f.glyphIndex(U'Ñ'), 20), a);
    EXPECT_NE(atlas.find(f, f.glyphIndex(U'Ñ'), 21), a);
    EXPECT_NE(atlas.find(Font::bold(), f.glyphIndex(U'Ñ'), 20), a);
    // The dirty range covers what changed since the last markClean; equal ends mean that nothing
    // did.
    EXPECT_LT(atlas.dirtyBegin(), atlas.dirtyEnd());
    atlas.markClean();
    EXPECT_EQ(atlas.dirtyBegin(), atlas.dirtyEnd());

    int stored = 0;
    // Stops at the first refusal, so the stored letters are an unbroken run from A, which the loop
    // below relies on to find them again.
    for (char32_t c = U'A'; c <= U'Z' && atlas.find(f, f.glyphIndex(c), 30); ++c) ++stored;
    EXPECT_EQ(atlas.height(), 64);
    EXPECT_GT(atlas.resizeCount(), 0);
    EXPECT_LT(stored, 26);
    // Entries never overlap, so no glyph overwrote another.
    std::vector<Rect> used;
    // A full atlas must still find what it already holds.
    for (char32_t c = U'A'; c < U'A' + char32_t(stored); ++c) {
        const GlyphAtlas::Entry* e = atlas.find(f, f.glyphIndex(c), 30);
        ASSERT_NE(e, nullptr);
        const Rect r{float(e->x), float(e->y), float(e->box.width()), float(e->box.height())};
        // Two boxes are apart when one ends before the other begins on either axis; touching edges
        // are allowed.
        for (const Rect& o : used)
            EXPECT_TRUE(r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                        o.y + o.height <= r.y);
        EXPECT_LE(r.x + r.width, atlas.width());
        EXPECT_LE(r.y + r.height, atlas.height());
        used.push_back(r);
    }

    atlas.clear();
    EXPECT_EQ(atlas.glyphCount(), 0u);
    // Clearing makes room again: Z was not among the letters stored above.
    EXPECT_NE(atlas.find(f, f.glyphIndex(U'Z'), 30), nullptr);
    // A glyph wider than the whole image never fits.
    EXPECT_EQ(atlas.find(f, f.glyphIndex(U'W'), 200), nullptr);
}

}  // namespace

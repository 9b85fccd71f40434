// What the UI renderer would draw, checked headless: the quads of a frame's UI and the
// pictures of the sprite atlas.

#include <gtest/gtest.h>

#include "look/HudArt.h"
#include "platform/UiScene.h"
#include "platform/render/gl/UiBatch.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/text/GlyphAtlas.h"

namespace {

using namespace testing_ui;
using Mode = UiVertex::Mode;

// The vertex carries its mode as a plain number, which is turned back into the enum here.
Mode modeOf(const UiVertex& v) {
    return Mode(int(v.mode));
}

struct BatchScene : UiScene {
    BatchScene() : UiScene(640, 360) {}

    // Runs one frame, then rebuilds the quads from scratch. The glyph atlas is kept between calls,
    // and the result is the same batch object each time, so vertices held from an earlier call are
    // replaced by the next.
    const UiBatch& batchOfFrame() {
        run(1);
        batch.clear();
        const UiRenderData data = UiRenderData::collect(engine);
        for (const UiDrawItem& item : data.items()) {
            EXPECT_TRUE(batch.add(item));
        }
        return batch;
    }

    SpriteAtlas sprites = HudArt::atlas();
    GlyphAtlas glyphs;
    // Members are initialised in the order they are declared, so both atlases must stay above the
    // batch that is built from them. The engine belongs to the base class and exists already.
    UiBatch batch{sprites, glyphs, &engine.log()};
};

TEST(UiBatchTest, ImagesBecomeOneQuadEachInDrawOrderWithTheirLook) {
    BatchScene ui;  // canvas units are half a pixel here
    ui.add<Image>("Plain", at({0, 0}, {200, 100})).color = {0.2f, 0.4f, 0.6f, 0.5f};
    ui.add<Image>("Rounded", at({200, 0}, {200, 100})).sprite = "RoundedRect";
    ui.add<Image>("Pill", at({400, 0}, {300, 60})).sprite = "Pill";
    ui.add<Image>("Fire", at({800, 0}, {220, 220})).sprite = "FireButtonPlayer1";
    ui.add<Image>("Typo", at({0, 400}, {100, 100})).sprite = "FireButonPlayer1";
    const UiBatch& batch = ui.batchOfFrame();
    ASSERT_EQ(batch.quadCount(), 5u);
    // Each quad has four vertices, so image i starts at v[4 * i]. The first is the bottom-left
    // corner and the third, v[4 * i + 2], the top-right: the 200 x 100 image ends at (100, 50)
    // pixels.
    const auto& v = batch.vertices();

    EXPECT_EQ(modeOf(v[0]), Mode::Colour);
    EXPECT_FLOAT_EQ(v[0].b, 0.6f);
    EXPECT_FLOAT_EQ(v[0].a, 0.5f);
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[2].x, 100);
    EXPECT_FLOAT_EQ(v[2].y, 50);

    EXPECT_EQ(modeOf(v[4]), Mode::Rounded);
    // The sprite's corner radius is in canvas units and is scaled like the rect: 12 becomes 6
    // pixels.
    EXPECT_FLOAT_EQ(v[4].radius, 12 * 0.5f);
    EXPECT_FLOAT_EQ(v[4].halfWidth, 50);
    // For rounded shapes u and v are pixel distances from the quad's centre, so a quad of 100 x 50
    // runs from -50 to 50 and from -25 to 25.
    EXPECT_FLOAT_EQ(v[4].u, -50);
    EXPECT_FLOAT_EQ(v[6].v, 25);
    EXPECT_EQ(modeOf(v[8]), Mode::Rounded);
    // A pill's radius is half its height: 60 units are 30 pixels, which gives 15.
    EXPECT_FLOAT_EQ(v[8].radius, 15);

    // Sprite quads carry atlas positions in texels, not in the range 0 to 1, so they are compared
    // with the placed picture directly.
    const SpriteAtlas::Sprite* fire = ui.sprites.find("FireButtonPlayer1");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(modeOf(v[12]), Mode::Sprite);
    // Bottom-left corner of the quad takes the bottom row of the picture.
    EXPECT_FLOAT_EQ(v[12].u, float(fire->x));
    EXPECT_FLOAT_EQ(v[12].v, float(fire->y + fire->height));
    EXPECT_FLOAT_EQ(v[14].u, float(fire->x + fire->width));
    EXPECT_FLOAT_EQ(v[14].v, float(fire->y));

    // An unknown sprite draws as its colour and is reported once, not every frame.
    EXPECT_EQ(modeOf(v[16]), Mode::Colour);
    ui.batchOfFrame();
    int reports = 0;
    for (const std::string& line : ui.engine.log().lines())
        reports += line.find("FireButonPlayer1") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(UiBatchTest, LabelGlyphsSitInsideTheLabelRectInItsColour) {
    BatchScene ui;
    auto& label = ui.add<Label>("Message", at({100, 100}, {700, 300}));
    label.text = "¡Falta! ¿Año? ÁÉÍÓÚÑÜ áéíóúñü";
    label.fontSize = 48;
    label.alignment = TextAlignment::MiddleCenter;
    label.color = {1, 0.9f, 0.2f, 1};
    const UiBatch& batch = ui.batchOfFrame();
    // One quad per letter and mark: the text has 26 of them besides its spaces.
    EXPECT_EQ(batch.quadCount(), 26u);
    const Rect r = label.screenRect();
    for (const UiVertex& v : batch.vertices()) {
        EXPECT_EQ(modeOf(v), Mode::Glyph);
        EXPECT_GE(v.x, r.x);
        EXPECT_LE(v.x, r.x + r.width);
        EXPECT_GE(v.y, r.y);
        EXPECT_LE(v.y, r.y + r.height);
        EXPECT_FLOAT_EQ(v.g, 0.9f);
        EXPECT_LE(v.u, float(ui.glyphs.width()));
        EXPECT_LE(v.v, float(ui.glyphs.height()));
    }
}

TEST(UiBatchTest, ABoldLabelIsDrawnInTheBoldFace) {
    const auto span = [](bool bold) {
        // A scene for each call, so the two faces share neither glyphs nor quads.
        BatchScene ui;
        auto& label = ui.add<Label>("Caption", at({0, 0}, {1200, 200}));
        label.text = "START GAME";
        label.fontSize = 40;
        label.bold = bold;
        const UiBatch& batch = ui.batchOfFrame();
        // The limits start the wrong way round, so the first vertex replaces both.
        float lo = 1e9f, hi = -1e9f;
        for (const UiVertex& v : batch.vertices()) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        return hi - lo;
    };
    // Bold letters are wider: the same text spans more of the line.
    EXPECT_GT(span(true), span(false) * 1.05f);
}

TEST(UiBatchTest, ALabelThatFindsTheGlyphAtlasFullAddsNothingUntilAskedToDrop) {
    UiScene ui(640, 360);
    auto& title = ui.add<Label>("Title", at({0, 0}, {1280, 300}));
    title.text = "ABCDEFGHIJ";
    title.fontSize = 60;
    auto& score = ui.add<Label>("Score", at({0, 400}, {1280, 300}));
    score.text = "ÑÓÚ";
    score.fontSize = 60;
    ui.run(1);
    const UiRenderData data = UiRenderData::collect(ui.engine);
    ASSERT_EQ(data.items().size(), 2u);

    SpriteAtlas sprites = HudArt::atlas();
    // The starting height is already the limit, so this atlas cannot grow and ten letters of 30
    // pixels overflow it.
    GlyphAtlas glyphs(256, 64, 64);
    UiBatch batch(sprites, glyphs);
    // With `true`, glyphs that find no room are dropped and the rest are drawn, so the title gets
    // some of its ten quads but not all.
    ASSERT_TRUE(batch.add(data.items()[0], true));
    const std::size_t titleQuads = batch.quadCount();
    EXPECT_GT(titleQuads, 0u);
    EXPECT_LT(titleQuads, 10u);
    // Without the flag a label goes in whole or not at all: the refusal must leave no partial
    // quads behind, so the caller can draw what it has, clear and add the label again.
    EXPECT_FALSE(batch.add(data.items()[1]));
    EXPECT_EQ(batch.quadCount(), titleQuads);

    // Quads point at places in the glyph atlas, so they have to go before those places are given
    // to other glyphs. In the emptied atlas the three letters of the score fit.
    batch.clear();
    glyphs.clear();
    EXPECT_TRUE(batch.add(data.items()[1]));
    EXPECT_EQ(batch.quadCount(), 3u);
}

TEST(SpriteAtlasTest, PicturesArePlacedPaddedInRowsAndNamesAreTakenOnce) {
    SpriteAtlas atlas;
    TextureImage square(64, 64, 4), wide(200, 64, 4), tall(32, 128, 4);
    // Marks the alpha of the picture's first texel, so the reads further down can tell the
    // picture's edge from the padding next to it.
    square.at(0, 0, 3) = 255;
    ASSERT_TRUE(atlas.add("A", square));
    ASSERT_TRUE(atlas.add("B", wide));
    ASSERT_TRUE(atlas.add("C", tall));
    EXPECT_FALSE(atlas.add("A", square)) << "a name is taken once";
    EXPECT_FALSE(atlas.add("Grey", TextureImage(8, 8, 1)));
    // A picture as wide as the atlas is refused, since no width is left for its padding.
    EXPECT_FALSE(atlas.add("Huge", TextureImage(SpriteAtlas::kWidth, 8, 4)));
    EXPECT_TRUE(atlas.addShape("Card", SpriteAtlas::Sprite::Kind::RoundedRect, 6));
    EXPECT_FALSE(atlas.addShape("Card", SpriteAtlas::Sprite::Kind::Pill));

    // Looked up after the last add, once the placing is finished.
    const SpriteAtlas::Sprite &a = *atlas.find("A"), &b = *atlas.find("B"), &c = *atlas.find("C");
    const int pad = SpriteAtlas::kPadding;
    EXPECT_EQ(a.x, pad);
    EXPECT_EQ(b.x, a.x + a.width + pad) << "pictures of one height share a row";
    EXPECT_EQ(b.y, a.y);
    EXPECT_EQ(c.x, pad) << "another height starts a row";
    EXPECT_EQ(c.y, a.y + a.height + pad);
    // The rows of 64 and 128 make 192 before padding, so 128 is too low and 256 is the next power
    // of two.
    EXPECT_EQ(atlas.height(), 256) << "a power of two tall enough for every row";
    EXPECT_EQ(atlas.texel(a, 0, 0)[3], 255);
    EXPECT_EQ(atlas.texel(a, -1, 0)[3], 0);
    EXPECT_EQ(atlas.find("Card")->cornerRadius, 6);
    // A, B, C and Card: the refused additions must leave no name behind.
    EXPECT_EQ(atlas.names().size(), 4u);
}

}  // namespace

// What the UI renderer would draw, checked headless: the quads of a frame's UI and the
// pictures of the sprite atlas.

#include <gtest/gtest.h>

#include "platform/ui/text/GlyphAtlas.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/render/gl/UiBatch.h"
#include "platform/UiScene.h"

namespace {

using namespace testing_ui;
using Mode = UiVertex::Mode;

Mode modeOf(const UiVertex& v) {
    return Mode(int(v.mode));
}

struct BatchScene : UiScene {
    BatchScene() : UiScene(640, 360) {}

    const UiBatch& batchOfFrame() {
        run(1);
        batch.clear();
        const UiRenderData data = UiRenderData::collect(engine);
        for (const UiDrawItem& item : data.items()) {
            EXPECT_TRUE(batch.add(item));
        }
        return batch;
    }

    SpriteAtlas sprites;
    GlyphAtlas glyphs;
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
    const auto& v = batch.vertices();

    EXPECT_EQ(modeOf(v[0]), Mode::Colour);
    EXPECT_FLOAT_EQ(v[0].b, 0.6f);
    EXPECT_FLOAT_EQ(v[0].a, 0.5f);
    EXPECT_FLOAT_EQ(v[0].x, 0);
    EXPECT_FLOAT_EQ(v[2].x, 100);
    EXPECT_FLOAT_EQ(v[2].y, 50);

    EXPECT_EQ(modeOf(v[4]), Mode::Rounded);
    EXPECT_FLOAT_EQ(v[4].radius, 12 * 0.5f);
    EXPECT_FLOAT_EQ(v[4].halfWidth, 50);
    EXPECT_FLOAT_EQ(v[4].u, -50);
    EXPECT_FLOAT_EQ(v[6].v, 25);
    EXPECT_EQ(modeOf(v[8]), Mode::Rounded);
    EXPECT_FLOAT_EQ(v[8].radius, 15);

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

    SpriteAtlas sprites;
    GlyphAtlas glyphs(256, 64, 64);
    UiBatch batch(sprites, glyphs);
    ASSERT_TRUE(batch.add(data.items()[0], true));
    const std::size_t titleQuads = batch.quadCount();
    EXPECT_GT(titleQuads, 0u);
    EXPECT_LT(titleQuads, 10u);
    EXPECT_FALSE(batch.add(data.items()[1]));
    EXPECT_EQ(batch.quadCount(), titleQuads);

    batch.clear();
    glyphs.clear();
    EXPECT_TRUE(batch.add(data.items()[1]));
    EXPECT_EQ(batch.quadCount(), 3u);
}

TEST(SpriteAtlasTest, PicturesArePremultipliedPaddedAndInTheirColours) {
    const SpriteAtlas atlas;
    for (const char* name : {"FireButtonPlayer1", "FireButtonPlayer2", "AimButton", "MaxPower",
                             "PauseButton", "RestartButton", "MenuButton", "SoundOn", "SoundOff",
                             "SliderKnob", "BallIcon1", "BallIcon15", "RoundedRect", "Pill"})
        EXPECT_NE(atlas.find(name), nullptr) << name;
    EXPECT_EQ(atlas.find("NoSuchSprite"), nullptr);

    for (const std::string& name : atlas.names()) {
        const SpriteAtlas::Sprite& s = *atlas.find(name);
        if (s.kind != SpriteAtlas::Sprite::Kind::Bitmap) continue;
        SCOPED_TRACE(name);
        bool premultiplied = true, clearEdge = true;
        for (int y = -1; y <= s.height; ++y)
            for (int x = -1; x <= s.width; ++x) {
                const int ax = s.x + x, ay = s.y + y;
                const std::uint8_t* p = &atlas.pixels()[std::size_t(ay * atlas.width() + ax) * 4];
                if (x < 0 || y < 0 || x == s.width || y == s.height) clearEdge &= p[3] == 0;
                premultiplied &= p[0] <= p[3] && p[1] <= p[3] && p[2] <= p[3];
            }
        EXPECT_TRUE(premultiplied);
        EXPECT_TRUE(clearEdge);
        // Every picture is round or rounded: its corner is see-through, its middle opaque.
        EXPECT_EQ(atlas.texel(s, 0, 0)[3], 0);
        EXPECT_EQ(atlas.texel(s, s.width / 2, s.height / 2)[3], 255);
    }

    const auto at = [&](const char* name, float fx, float fy) {
        const SpriteAtlas::Sprite& s = *atlas.find(name);
        return atlas.texel(s, int(fx * float(s.width)), int(fy * float(s.height)));
    };
    // On the face, off the crosshair and inside the rim: red for player 1, blue for 2.
    const auto red = at("FireButtonPlayer1", 0.73f, 0.73f),
               blue = at("FireButtonPlayer2", 0.73f, 0.73f);
    EXPECT_GT(red[0], 2 * red[2]);
    EXPECT_GT(blue[2], 2 * blue[0]);
    // The crosshair's centre dot is white.
    EXPECT_GT(at("FireButtonPlayer1", 0.5f, 0.5f)[1], 240);
    // The badge's letters are white on orange.
    const auto badge = at("MaxPower", 0.08f, 0.5f);
    EXPECT_GT(badge[0], 150);
    EXPECT_LT(badge[2], 60);
    int white = 0;
    const SpriteAtlas::Sprite& max = *atlas.find("MaxPower");
    for (int x = 0; x < max.width; ++x) white += atlas.texel(max, x, max.height / 2)[2] > 220;
    EXPECT_GT(white, 10);
}

}  // namespace

// On a software renderer the kept table is copied back only where moving things and the HUD
// covered it in the last frames: a picture that differs from copying the whole table is a
// ball, shadow, cue or label left behind, or cut off.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "RenderFixture.h"
#include "app/LookReach.h"
#include "common/SceneIndex.h"
#include "cue/PoolCue.h"
#include "platform/render/gl/RendererPatches.h"

namespace {

using Box = platform::RendererPatches::Box;

// True only when one single box holds all of b, edges included; several boxes that cover it
// between them do not count.
bool covers(const std::vector<Box>& boxes, const Box& b) {
    for (const Box& o : boxes)
        if (o.x0 <= b.x0 && o.y0 <= b.y0 && o.x1 >= b.x1 && o.y1 >= b.y1) return true;
    return false;
}

TEST(RendererPatches, RestoresTheBoxesOfAsManyFramesAsTheWindowKeepsAndNoOlder) {
    platform::RendererPatches p(2);
    p.reset(100, 100);
    EXPECT_FALSE(p.ready());
    // The flag puts the box into the depth list as well as the colour list, which the checks on
    // both.depth rely on.
    p.cover(Box{10, 10, 20, 20}, true);
    p.endFrame();
    EXPECT_FALSE(p.ready()) << "one frame drawn: the other buffer holds anything";
    // A Rect gives a corner and a size, so this one comes back as the box from 60, 60 to 70, 70.
    p.cover(platform::Rect{60, 60, 10, 10});
    p.endFrame();
    EXPECT_TRUE(p.ready());
    // Covered before restore() is called but in a frame not yet ended, so it must stay out of the
    // answer until endFrame().
    p.cover(Box{40, 80, 45, 85}, true);
    const platform::RendererPatches::Restore both = p.restore();
    EXPECT_TRUE(covers(both.color, {10, 10, 20, 20}));
    EXPECT_TRUE(covers(both.color, {60, 60, 70, 70}));
    EXPECT_TRUE(covers(both.depth, {10, 10, 20, 20}));
    EXPECT_FALSE(covers(both.depth, {60, 60, 70, 70})) << "the overlay writes no depth";
    EXPECT_FALSE(covers(both.color, {40, 80, 45, 85})) << "this frame draws on the kept picture";
    // With two frames kept, ending the third drops the first one's box and brings in the one just
    // covered.
    p.endFrame();
    EXPECT_FALSE(covers(p.restore().color, {10, 10, 20, 20})) << "three frames old";
    EXPECT_TRUE(covers(p.restore().depth, {40, 80, 45, 85}));
    p.reset(100, 100);
    EXPECT_FALSE(p.ready());
    EXPECT_TRUE(p.restore().color.empty());
}

TEST(RendererPatches, ClipsToTheWindowAndTakesAllOfItForWhatIsBehindTheEye) {
    platform::RendererPatches p(1);
    p.reset(100, 50);
    // Overhangs the 100 by 50 window on two sides: x -30..10 is cut to 0..10 and y 40..90 to
    // 40..50.
    p.cover(Box{-30, 40, 10, 90}, true);
    p.cover(Box{200, 200, 300, 300}, true);
    p.endFrame();
    std::vector<Box> boxes = p.restore().color;
    ASSERT_EQ(boxes.size(), 1u) << "off the window is nothing";
    EXPECT_EQ(boxes[0].x0, 0);
    EXPECT_EQ(boxes[0].y1, 50);

    // A box reaching behind a perspective eye lands anywhere on the screen.
    const platform::Mat4 clip =
        glm::perspective(1.0f, 2.0f, 0.1f, 100.0f) *
        glm::lookAt(platform::Vec3(0), platform::Vec3(0, 0, -1), platform::Vec3(0, 1, 0));
    // The eye sits at the origin looking down -z, so z from -5 to 5 puts corners on both sides of
    // it. Those behind have a negative w and project to no usable place, hence the whole window is
    // expected.
    p.cover(clip, platform::Vec3(-1, -1, -5), platform::Vec3(1, 1, 5), false);
    p.endFrame();
    EXPECT_TRUE(covers(p.restore().color, {0, 0, 100, 50}));
}

TEST(RendererPatches, MergesNeighboursAndKeepsFarBoxesApartUpToAFewCopies) {
    // The first two overlap between 5 and 10 and join into 0..15; the third is too far away to be
    // worth joining.
    std::vector<Box> boxes{{0, 0, 10, 10}, {5, 5, 15, 15}, {500, 500, 510, 510}};
    platform::RendererPatches::merge(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(covers(boxes, {0, 0, 15, 15}));
    EXPECT_TRUE(covers(boxes, {500, 500, 510, 510}));

    std::vector<Box> many, merged;
    // 120 boxes of 8 pixels, 300 apart, so none touch. Getting down to 24 means joining at least
    // five per box on average, gaps included.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 3; ++j) many.push_back({i * 300, j * 300, i * 300 + 8, j * 300 + 8});
    merged = many;
    platform::RendererPatches::merge(merged);
    EXPECT_LE(merged.size(), 24u);
    // Merging may grow the area but must not lose any of it.
    for (const Box& b : many) EXPECT_TRUE(covers(merged, b));
}

class PatchedFrames : public WindowedMatch {
protected:
    // Needs drawUi() first: the overlay uses ui when it draws, and both renderers share that one.
    void drawHud(platform::Renderer& r, bool sayWhere) {
        auto hud = [this] {
            ui->draw(platform::UiRenderData::collect(engine), engine.screen().width,
                     engine.screen().height);
        };
        if (sayWhere)
            r.setOverlay(hud, [this] { return ui->covered(); });
        else
            r.setOverlay(hud);
    }
};

TEST_F(PatchedFrames, ABreakLooksAsItDoesWithTheWholeTableCopiedEachFrame) {
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    drawUi();
    // Replaces the overlay drawUi() has just set with one that also reports where the HUD drew.
    drawHud(*renderer, true);
    renderer->setReach(LookReach::of);
    std::string error;
    // Draws into the same window but is given neither a reach nor the HUD's area.
    const std::unique_ptr<platform::Renderer> whole = platform::Renderer::create(engine.log(), error);
    ASSERT_TRUE(whole) << error;
    drawHud(*whole, false);

    // Every few frames the same frame drawn with the whole table copied is the reference; the
    // others leave the patched picture in the window, so that what it leaves behind adds up.
    constexpr int kEvery = 4;
    int frame = 0, compared = 0, patched = 0, differing = 0;
    std::string firstDifference;
    // Takes the place of the fixture's hook, so shoot() would keep no picture here. It holds this
    // test's locals by reference and must not run after they are gone.
    engine.setDrawHook([&] {
        renderer->draw(engine);
        const int w = engine.screen().width, h = engine.screen().height;
        if (renderer->stats().copiedPixels < (long long)w * h) ++patched;
        if (++frame % kEvery == 0) {
            // Has to be read back before the reference is drawn, which paints over the same
            // window.
            const platform::TextureImage mine = platform::Screenshot::capture(w, h);
            whole->draw(engine);
            const platform::TextureImage reference = platform::Screenshot::capture(w, h);
            ++compared;
            if (mine.pixels != reference.pixels) {
                ++differing;
                const auto n = std::size_t(mine.channels);
                // Only the first difference of the whole run is located; later ones are just
                // counted.
                for (int row = 0; row < h && firstDifference.empty(); ++row)
                    for (int x = 0; x < w; ++x)
                        if (const std::size_t at =
                                (std::size_t(row) * std::size_t(w) + std::size_t(x)) * n;
                            std::memcmp(&mine.pixels[at], &reference.pixels[at], n) != 0) {
                            firstDifference = "frame " + std::to_string(frame) + ", pixel " +
                                              std::to_string(x) + ", row " + std::to_string(row);
                            break;
                        }
            }
        }
        window->swap();
    });
    run(30);
    PoolCue* cue = engine.findObjectOfType<PoolCue>();
    ASSERT_NE(cue, nullptr);
    cue->requestFire();
    run(240);
    // 30 and 240 frames make 270, and comparing every fourth gives 67.
    EXPECT_GE(compared, 60);
    EXPECT_EQ(differing, 0) << "first at " << firstDifference;
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Other renderers may copy the whole table each frame, so the share of patched frames is
    // checked on llvmpipe alone.
    if (name && std::string_view(name).find("llvmpipe") != std::string_view::npos) {
        EXPECT_GT(patched, frame / 2) << "a software renderer copies back only patches";
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "common/MatchContext.h"
#include "look/HudArt.h"
#include "platform/render/gl/UiRenderer.h"

namespace {

// Each match scene's picture with its HUD drawn over it, as the window runner draws it.
class HudPicture : public WindowedMatch, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WindowedMatch::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        drawUi();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(engine.openScene(GetParam()));
        run(10);
    }
    // Pixels inside a screen rectangle (origin bottom-left) within `tolerance` of a colour.
    int pixelsLike(platform::Rect r, Rgb colour, int tolerance) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                n += pixel(x, picture.height - 1 - y).distance(colour) <= tolerance;
        return n;
    }
};

TEST_P(HudPicture, EveryLabelShowsItsTextInsideItsRectAndTheControlsTheirColours) {
    shoot();
    int labels = 0;
    for (platform::Label* label : engine.findObjectsOfType<platform::Label>()) {
        if (label->text.empty() || label->renderedColor().a < 0.5f) continue;
        auto* rect = label->gameObject().getComponent<platform::RectTransform>();
        const platform::Rect r = rect->screenRect();
        if (r.x + r.width < 0 || r.x > float(picture.width) || r.y + r.height < 0 ||
            r.y > float(picture.height))
            continue;  // a message card parked off-screen
        ++labels;
        EXPECT_GE(pixelsLike(r, Rgb::of(label->renderedColor()), 40), 8)
            << label->gameObject().name() << " \"" << label->text << "\"";
    }
    EXPECT_GE(labels, 1) << "the match HUD shows no text";
    // The fire button's picture covers its rectangle: its centre is not the background.
    const platform::Rect fire =
        engine.find("FireButton")->getComponent<platform::RectTransform>()->screenRect();
    const Rgb centre =
        pixel(int(fire.x + fire.width / 2), picture.height - 1 - int(fire.y + fire.height / 2));
    const Rgb outside = pixel(int(fire.x - 20), picture.height - 1 - int(fire.y + fire.height / 2));
    EXPECT_GT(centre.distance(outside), 40) << centre << " vs " << outside;
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
}

// The message card's left end, clear of its centred text, against the same pixel with no card
// at all: the card rests over the table's rail, whose grain differs from one pixel to the next.
TEST_P(HudPicture, MessageCardDrawsItsPanelOnlyWithAMessage) {
    platform::GameObject& cardObject = *engine.find("TitleCard");
    const platform::Rect card = cardObject.getComponent<platform::RectTransform>()->screenRect();
    const platform::Color c = cardObject.getComponent<platform::Panel>()->color;
    auto read = [&] {
        shoot();
        return pixel(int(card.x + 8), picture.height - 1 - int(card.y + card.height / 2));
    };
    cardObject.setActive(false);
    const Rgb bare = read();
    cardObject.setActive(true);
    auto mix = [&](float v, int u) {
        return int(std::lround(v * 255 * c.a + float(u) * (1 - c.a)));
    };
    const Rgb panelOver{mix(c.r, bare.r), mix(c.g, bare.g), mix(c.b, bare.b)};
    // The dark panel over the dark rail differs from it by a few levels only.
    ASSERT_GE(panelOver.distance(bare), 3);
    const Rgb before = read();
    EXPECT_LE(before.distance(bare), 1)
        << "an empty panel over the rail: " << before << " over " << bare;
    hubOf(engine.activeScene()).showTitleCard("Player 1: TURN!");
    // Still at rest: the slide waits before it moves.
    const Rgb with = read();
    EXPECT_LE(with.distance(panelOver), 2)
        << "the message has no panel behind it: " << with << " over " << bare;
}

INSTANTIATE_TEST_SUITE_P(MatchScenes, HudPicture, ::testing::Values(3, 5, 7, 20));

}  // namespace

/*
 * Opens the tutorial on a range of screen shapes and checks its layout in pixels: the finger's
 * anchors lie over what they point at, the controls keep clear of one another and of the cloth,
 * and the texts fit their rectangles in both languages. The shape is set on the engine before the
 * scene is opened, so that the layout is made for it. World positions come to the screen through
 * the main camera, which lets them be compared with the rectangles of the UI.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TutorialFixture.h"
#include "platform/ui/text/TextLayout.h"
#include "scenes/TutorialHud.h"

namespace {

using platform::Rect;
using platform::Vec2;
using platform::Vec3;

// The shared area in square pixels. Each side is held at 0 or above, since two negative sides
// would multiply into a false positive area. Rectangles spanning x 0 to 10 and 8 to 20, both y 0
// to 5, share 2 by 5, which is 10; ones that merely touch share 0.
float overlap(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
    return std::max(hi.x - lo.x, 0.0f) * std::max(hi.y - lo.y, 0.0f);
}
// For failure messages. Fractions are cut off, so a miss of less than a pixel may not show in the
// numbers.
std::string str(const Rect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

// The tutorial on a headless screen of a given shape: the layout is the window's.
class TutorialLayout : public ::testing::Test,
                       public TutorialFixture,
                       public ::testing::WithParamInterface<Shape> {
protected:
    // The engine member is constructed after this base, which is fine because the base just stores
    // the reference.
    TutorialLayout() : TutorialFixture(engine) {}
    void SetUp() override {
        engine.screen().width = GetParam().width;
        engine.screen().height = GetParam().height;
        ASSERT_TRUE(open());
    }
    Rect screen() const { return {0, 0, float(GetParam().width), float(GetParam().height)}; }
    // Drops the depth that the camera gives as the third coordinate.
    Vec2 onScreen(Vec3 world) const { return Vec2(engine.mainCamera()->worldToScreenPoint(world)); }

    platform::Engine engine;
};

TEST_P(TutorialLayout, EveryAnchorIsOverWhatTheFingerShowsThereWithTheFingerOnTheScreen) {
    TutorialControl& p = *player();
    const Rect clothRect = cloth();
    struct Expect {
        const char* name;
        // Points at the control's own field, so the table can be built before any anchor is known
        // to be set; the loop checks that before following it.
        platform::Ref<platform::GameObject>* anchor;
        // The control's object the anchor is on, or empty for the cloth.
        const char* over;
    };
    const Expect anchors[] = {
        {"puntoButton", &p.puntoButton, "AimButton"},
        {"pointPowerButton", &p.pointPowerButton, "FireButton"},
        {"pointPowerArriba", &p.pointPowerArriba, "PowerSlider"},
        {"pointPowerAbajo", &p.pointPowerAbajo, "PowerSlider"},
        {"pointPowerCentro", &p.pointPowerCentro, "PowerSlider"},
        {"puntoB", &p.puntoB, ""},
        {"pointDedoIzkArriba", &p.pointDedoIzkArriba, ""},
        {"pointDedoIzkCentro", &p.pointDedoIzkCentro, ""},
        {"pointDedoIzkAbajo", &p.pointDedoIzkAbajo, ""},
        {"pointDedoDerArriba", &p.pointDedoDerArriba, ""},
        {"pointDedoDerCentro", &p.pointDedoDerCentro, ""},
        {"pointDedoDerAbajo", &p.pointDedoDerAbajo, ""},
        {"pointDedoCentroBall", &p.pointDedoCentroBall, ""},
        {"pointDedoArribaBall", &p.pointDedoArribaBall, ""},
        {"pointDedoAbajoBall", &p.pointDedoAbajoBall, ""},
    };
    platform::GameObject& finger = *find("Finger");
    // The menu keeps the finger hidden, and no lesson is started here, so no script moves it
    // between the checks.
    finger.setActive(true);
    auto& fingerRect = *finger.getComponent<platform::RectTransform>();
    for (const Expect& e : anchors) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(*e.anchor);
        const Vec2 at(TutorialControl::anchorPosition(**e.anchor));
        const Rect over = *e.over ? rectOf(e.over) : clothRect;
        EXPECT_TRUE(inside(at, over)) << "at " << at.x << ", " << at.y << ", not over "
                                      << (*e.over ? e.over : "the cloth") << " " << str(over);
        TutorialControl::moveTo(finger, Vec3(at, 0));
        // The picture reaches out from the tip, so an anchor well inside the screen can still push
        // part of the picture over the edge.
        const Rect picture = fingerRect.screenRect();
        EXPECT_TRUE(inside(picture, screen())) << "the finger's picture " << str(picture);
        EXPECT_LT(glm::length(Vec2(finger.transform().position()) - at), 0.01f)
            << "the tip is not on the anchor";
    }
    // The cue ball's anchors are the ball and the two places the lesson drags it to.
    const auto near = [](Vec2 a, Vec2 b) { return glm::length(a - b) < 0.5f; };
    EXPECT_TRUE(near(Vec2(TutorialControl::anchorPosition(*p.pointDedoCentroBall)),
                     onScreen(cueBall()->transform().position())));
    EXPECT_TRUE(near(Vec2(TutorialControl::anchorPosition(*p.pointDedoArribaBall)),
                     onScreen(p.pointWhitePosArriba->transform().position())));
    EXPECT_TRUE(near(Vec2(TutorialControl::anchorPosition(*p.pointDedoAbajoBall)),
                     onScreen(p.pointWhitePosAbajo->transform().position())));
}

TEST_P(TutorialLayout, ControlsStayOnTheScreenApartAndOffTheCloth) {
    // The skip and aim buttons are hidden while the menu is up, so a lesson is started to have the
    // controls laid out as a player sees them.
    click(kBallLesson.button);
    const Rect clothRect = cloth();
    EXPECT_TRUE(inside(clothRect, screen()));
    std::vector<std::pair<std::string, Rect>> controls;
    for (const char* name :
         {"PowerSlider", "AimButton", "FireButton", "MenuButton", "SkipButton", "PowerMessage"})
        controls.emplace_back(name, rectOf(name));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, r] = controls[i];
        EXPECT_TRUE(inside(r, screen())) << name << " " << str(r);
        // An exact 0 is possible because `overlap` clamps its sides. Between two controls less
        // than one square pixel is let through, for edges that meet on a fraction.
        EXPECT_EQ(overlap(r, clothRect), 0) << name << " " << str(r) << " over the cloth";
        // Starting after i takes each pair once and never sets a control against itself: 15 pairs
        // for the six.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_LT(overlap(r, controls[j].second), 1.0f)
                << name << " over " << controls[j].first;
    }
    EXPECT_TRUE(inside(rectOf("TutorialMenu"), screen()));
}

// Every text of the tutorial fits its rectangle on its lines (one but for the card's), in both
// languages: measured with the UI's own font, bold where drawn bold, at the size drawn on this
// screen.
TEST_P(TutorialLayout, EveryTextFitsItsRectangleInBothLanguages) {
    const platform::Canvas& ui = *find("Canvas")->getComponent<platform::Canvas>();
    // Font sizes are in the canvas's units and `screenRect` is in pixels; this factor brings the
    // first to the second.
    const float scale = ui.scaleFactor();
    struct Text {
        const char* label;
        const RuleText* text;
    };
    // A label may stand here several times, because it shows different texts in the course of the
    // lessons and the longest has to fit too.
    const Text texts[] = {
        {"CueLesson", &CanvasTutorial::kCueCaption},
        {"WhiteBallLesson", &CanvasTutorial::kBallCaption},
        {"PowerLesson", &CanvasTutorial::kPowerCaption},
        {"SkipButton", &CanvasTutorial::kSkipCaption},
        {"Title", &CanvasTutorial::kTitle},
        {"PowerMessage", &CanvasTutorial::kFullPowerText},
        {"PowerMessage", &CanvasTutorial::kLessPowerText},
        {"PowerMessage", &CanvasTutorial::kCueKeys},
        {"PowerMessage", &CanvasTutorial::kPowerKeys},
        {"PowerMessage", &CanvasTutorial::kAimButtonStep},
        {"PowerMessage", &CanvasTutorial::kDragStep},
        {"PowerMessage", &CanvasTutorial::kBallPressStep},
        {"PowerMessage", &CanvasTutorial::kBallDragStep},
        {"PowerMessage", &CanvasTutorial::kBallDropStep},
        {"TableLesson", &CanvasTutorial::kTableCaption},
        {"TableTitle", &CanvasTutorial::kTableTitle},
        {"GotItButton", &CanvasTutorial::kGotIt},
        {"TableText", &CanvasTutorial::kTableText},
    };
    // Both are inactive while the menu is up, and are shown here so that their labels are measured
    // as drawn.
    find("PowerMessage")->setActive(true);
    find("TableCard")->setActive(true);
    for (const Text& t : texts)
        for (const char* s : {t.text->english, t.text->spanish}) {
            SCOPED_TRACE(s);
            platform::Label& label = *find(t.label)->getComponentInChildren<platform::Label>(true);
            // Set before the code points are taken, as these are read from the label and not from
            // the table.
            label.text = s;
            const Rect r = label.screenRect();
            const float size = float(label.fontSize) * scale;
            const platform::Font& font =
                label.bold ? platform::Font::bold() : platform::Font::regular();
            // Line by line: the card's text breaks its own lines.
            const std::u32string all = label.codepoints();
            int lines = 0;
            // Runs while `from` is at most the length, so an empty text counts as one line and a
            // closing line break adds an empty one. For "ab\ncd", of length 5, `from` goes 0, 3, 6
            // and `lines` ends at 2.
            for (std::size_t from = 0; from <= all.size(); ++lines) {
                std::size_t to = all.find(U'\n', from);
                if (to == std::u32string::npos) to = all.size();
                const float width =
                    platform::TextLayout::measure(font, all.substr(from, to - from), size);
                // A margin on each side, as a text touching the edge of its button looks
                // cramped.
                EXPECT_LT(width, r.width - size) << "wider than " << str(r);
                from = to + 1;
            }
            // `lines` is the count of the loop above, so a text with more line breaks needs a
            // taller rectangle.
            EXPECT_LT(float(lines) * font.metrics(size).lineHeight(), r.height);
        }
}

// The shapes run from 4:3, about 1.33 wide to 1 high, to 3440 by 1440, about 2.39, so both the
// narrow and the wide ends of the layout are tried.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialLayout,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1920, 1080},
                                           Shape{2340, 1080}, Shape{2400, 1080}, Shape{2560, 1080},
                                           Shape{3440, 1440}),
                         [](const auto& paramInfo) {
                             // Joined with a letter because a test's name takes no punctuation:
                             // 1024x768.
                             return std::to_string(paramInfo.param.width) + "x" +
                                    std::to_string(paramInfo.param.height);
                         });

}  // namespace

// The pause panel and its confirmation in a real window, in both languages, at a laptop's
// 1280×720, a 20:9 and a 21:9 phone and a 4:3 tablet: each saved as the suite's artefacts, with
// every text inside its rectangle and every rectangle inside the panel's card.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "platform/ui/text/TextLayout.h"
#include "render/OwnXServer.h"
#include "render/RenderFixture.h"

namespace {

using platform::Rect;

// One window size in pixels with the language of the run; english becomes RunState's isUk before
// the scene opens.
struct Shape {
    int width, height;
    bool english;
};

class PausePanelPictures : public WindowedMatch, public ::testing::WithParamInterface<Shape> {
protected:
    // The window size has to be in options before WindowedMatch::SetUp runs, so this override does
    // its own work first and calls the base in the middle.
    void SetUp() override {
        const Shape& s = GetParam();
        // The suite's X screen holds 1280×720; larger windows need the X server of their own.
        if (s.width > 1280 || s.height > 720) {
            // A missing X server skips the shape, since that says nothing about the panel. A
            // server that is there but gives no screen leaves ok false and fails the test.
            bool ok = false;
            std::string error;
            if (OwnXServer::forLargeWindows(ok, error).missing()) GTEST_SKIP() << error;
            ASSERT_TRUE(ok) << "no X screen for large windows: " << error;
        }
        options.width = s.width;
        options.height = s.height;
        WindowedMatch::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // is asked for here before the engine is used.
        if (IsSkipped() || HasFatalFailure()) return;
        engine.ads().setBehaviour(platform::AdsService::Behaviour::noNetwork());
        drawUi();
    }
    // The test ends with the pause panel still open, so the time scale is put back here, which
    // also happens after a failed assertion.
    void TearDown() override { engine.time().timeScale = 1; }

    // The first object of that name in the active scene. A missing one throws, so the test fails
    // with the name instead of following a null pointer.
    platform::GameObject& named(const char* name) {
        for (const auto& o : engine.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error(std::string("no ") + name);
    }
    // Invokes the button's handler directly, with no pointer involved, then runs the engine on so
    // that the change shows before the next step.
    void press(const char* name) {
        named(name).getComponent<platform::Button>()->onClick.invoke();
        run(2);
    }
    void save(const std::string& name) {
        // shoot() has to come first: it takes the picture that writePng stores below.
        shoot();
        const std::filesystem::path dir = std::filesystem::path(TEST_ARTEFACTS) / "pause-panel";
        std::filesystem::create_directories(dir);
        std::string why;
        EXPECT_TRUE(platform::Screenshot::writePng((dir / (name + ".png")).string(), picture, &why))
            << why;
    }

    // Climbs from t through its parents. The root counts as under itself, and a chain that ends
    // without meeting it gives false.
    static bool under(const platform::Transform& t, const platform::GameObject& root) {
        for (const platform::Transform* p = &t; p; p = p->parent())
            if (p == &root.transform()) return true;
        return false;
    }

    // Every text drawn on the panel inside its rectangle, on one line unless it breaks between
    // words, and its rectangle inside the card, the card inside the screen.
    void expectTextsInside(const std::string& shot) {
        const platform::GameObject& panel = named("PausePanel");
        const Rect card = panel.getComponent<platform::RectTransform>()->screenRect();
        const Rect screen{0, 0, float(engine.screen().width), float(engine.screen().height)};
        EXPECT_TRUE(inside(card, screen)) << shot << ": card " << str(card);
        int texts = 0;
        const platform::UiRenderData drawn = platform::UiRenderData::collect(engine);
        // The list covers the whole screen, so items that are not labels, empty texts and labels
        // outside the panel are passed over.
        for (const platform::UiDrawItem& item : drawn.items()) {
            const auto* label = dynamic_cast<const platform::Label*>(item.source);
            if (!label || item.text.empty() || !under(label->transform(), panel)) continue;
            ++texts;
            const std::u32string text = label->codepoints();
            const platform::Font& font =
                item.bold ? platform::Font::bold() : platform::Font::regular();
            // Laid out again with the item's own font, size, rectangle and alignment, so that the
            // ink bounds belong to the text as drawn.
            const platform::TextLayout layout(font, text, item.fontSize, item.rect, item.alignment);
            const std::string what = shot + ": \"" + item.text + "\" in " + str(item.rect);
            EXPECT_TRUE(inside(layout.inkBounds(), item.rect))
                << what << " draws over " << str(layout.inkBounds());
            EXPECT_TRUE(inside(item.rect, card)) << what << " outside the card";
            const float pixels = float(platform::TextLayout::pixelSizeFor(item.fontSize));
            // Measures word by word, as a break between words cannot help a word that is too wide.
            // For "ON RED" the words are 0 to 2 and 3 to 6; from then becomes 7 and the loop ends.
            for (std::size_t from = 0; from < text.size();) {
                std::size_t to = text.find(U' ', from);
                if (to == std::u32string::npos) to = text.size();
                EXPECT_LE(platform::TextLayout::measure(font, text.substr(from, to - from), pixels),
                          item.rect.width)
                    << what << ": a word wider than its rectangle";
                from = to + 1;
            }
        }
        // Without a least count, a panel that drew no text would pass with nothing checked.
        EXPECT_GE(texts, 3) << shot;
    }
};

TEST_P(PausePanelPictures, ThePanelAndItsQuestionsKeepTheirTextsOnTheCard) {
    const Shape& s = GetParam();
    // The language is set before the scene opens, so that its texts come up in it.
    RunState::of(engine).isUk = s.english;
    ASSERT_TRUE(engine.openScene(SceneIndex::EightBallRace));
    run(10);
    const std::string shape = std::string(s.english ? "en" : "es") + "-" +
                              std::to_string(s.width) + "x" + std::to_string(s.height);
    press("PauseButton");
    save("pause-" + shape);
    expectTextsInside("pause " + shape);
    // Each question is opened from the panel and left with the stay button, which brings the panel
    // back for the next one.
    for (const char* asking : {"RestartButton", "MenuButton"}) {
        press(asking);
        const std::string name = std::string(asking) + "-" + shape;
        save(name);
        expectTextsInside(name);
        press("ConfirmStayButton");
    }
    EXPECT_EQ(renderer->glErrorCount(), 0) << renderer->lastGlError();
}

INSTANTIATE_TEST_SUITE_P(
    FourShapesBothLanguages, PausePanelPictures,
    ::testing::Values(Shape{1280, 720, true}, Shape{1280, 720, false}, Shape{2400, 1080, true},
                      Shape{2400, 1080, false}, Shape{2560, 1080, true},
                      Shape{2560, 1080, false}, Shape{1024, 768, true}, Shape{1024, 768, false}),
    [](const auto& paramInfo) {
        // gtest takes only letters, digits and underscores in these names, and each must be
        // unique, as in 1280x720English.
        const Shape& s = paramInfo.param;
        return std::to_string(s.width) + "x" + std::to_string(s.height) +
               (s.english ? "English" : "Spanish");
    });

}  // namespace

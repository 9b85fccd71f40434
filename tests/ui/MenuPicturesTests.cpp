// The menus drawn in real windows, at 1280×720 and on a 20:9 phone's 2400×1080, in both
// languages: the pictures are saved as the suite's artefacts (test-artefacts/menus/ in the
// build folder) and read back for what a player sees: the felt and the wood, the buttons' faces,
// the captions drawn on them, and nothing flawed (MenuChecks).

#include <filesystem>
#include <memory>
#include <string>

#include "look/HudArt.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/gl/Window.h"
#include "render/OwnXServer.h"
#include "ui/MenuChecks.h"
#include "ui/MenuFixture.h"
#include "ui/MenuStyle.h"

namespace {

namespace fs = std::filesystem;

// Draws the menu scenes through the GL renderer and judges them both by their objects and by the
// pixels that come out. Once the window and renderers are up, a hook on the engine draws and swaps
// at each frame. Taking a picture means raising a flag and running one frame: the hook copies that
// frame before the swap, and the copy is then saved and sampled. The samples are placed by the
// objects' screen rectangles, so picture and screen must have the same size.
struct Size {
    int width, height;
};

fs::path artefacts() {
    fs::path dir = fs::path(TEST_ARTEFACTS) / "menus";
    fs::create_directories(dir);
    return dir;
}

struct Rgb {
    int r, g, b;
};

class MenuPictures : public MenuFixture, public ::testing::WithParamInterface<Size> {
protected:
    // The base class goes first, to register the scenes and the input. The window is opened before
    // the renderers because GL calls need its context.
    void SetUp() override {
        MenuFixture::SetUp();
        bool ok = false;
        std::string error;
        const OwnXServer& server = OwnXServer::forLargeWindows(ok, error);
        if (!ok) {
            // A machine without the server skips the test; a server that is there but gives no
            // screen is a failure.
            if (server.missing()) GTEST_SKIP() << error;
            FAIL() << "no X screen for large windows: " << error;
        }
        platform::Window::Options options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        window_ = platform::Window::open(engine, options, error);
        ASSERT_TRUE(window_) << error;
        renderer_ = platform::Renderer::create(engine.log(), error);
        ASSERT_TRUE(renderer_) << error;
        ui_ = std::make_unique<platform::UiRenderer>(HudArt::atlas(), &engine.log());
        renderer_->setOverlay([this] {
            ui_->draw(platform::UiRenderData::collect(engine), engine.screen().width,
                      engine.screen().height);
        });
        // The copy is taken after the draw and before the swap, since GL does not guarantee what
        // the back buffer holds once swapped. The flag drops at once, so one request copies one
        // frame.
        engine.setDrawHook([this] {
            renderer_->draw(engine);
            if (capture_) {
                picture_ =
                    platform::Screenshot::capture(engine.screen().width, engine.screen().height);
                capture_ = false;
            }
            window_->swap();
        });
    }
    // Also runs when SetUp skipped or failed, so each pointer may be null. The hook goes first
    // because it uses the renderer and the window; the window goes last because its context must
    // outlive the GL objects.
    void TearDown() override {
        engine.setDrawHook({});
        ui_.reset();
        renderer_.reset();
        window_.reset();
        MenuFixture::TearDown();
    }
    void beforeFrame() override {
        if (window_) window_->pumpEvents();
    }

    // Draws the screen as it is now, saves it under `name`, and checks what a player sees.
    void shoot(const std::string& name) {
        // At another size the picture would not match the size in its file name.
        ASSERT_EQ(engine.screen().width, GetParam().width);
        ASSERT_EQ(engine.screen().height, GetParam().height);
        capture_ = true;
        run(1);
        const std::string file = name + "-" + (RunState::of(engine).isUk ? "en" : "es") + "-" +
                                 std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(platform::Screenshot::save((artefacts() / file).string(), picture_.width,
                                               picture_.height))
            << file;
        SCOPED_TRACE(file);
        for (const std::string& flaw : menu_checks::screenFlaws(engine)) ADD_FAILURE() << flaw;
        expectFelt();
        for (platform::Button* b : engine.findObjectsOfType<platform::Button>())
            if (b->isActiveAndEnabled()) expectDrawn(*b);
    }

    // Screen y grows opposite to the picture's rows: in a picture 720 high, y 0 reads row 719 and
    // y 719 reads row 0. Clamping keeps a point on or past the edge inside the picture.
    Rgb pixel(float x, float y) const {
        const int px = std::clamp(int(x), 0, picture_.width - 1);
        const int row = std::clamp(picture_.height - 1 - int(y), 0, picture_.height - 1);
        return {picture_.at(px, row, 0), picture_.at(px, row, 1), picture_.at(px, row, 2)};
    }

    // The cloth wherever nothing is drawn over it: green.
    void expectFelt() {
        const auto covered = [&](platform::Vec2 p) {
            // A shadow reaches a little past what casts it.
            constexpr float kShadow = 12;
            for (const platform::Image* i : engine.findObjectsOfType<platform::Image>()) {
                const std::string& name = i->gameObject().name();
                // The backdrop must not count as cover, or the points it lies under would be left
                // out.
                if (!i->isActiveAndEnabled() || name == "Backdrop") continue;
                const platform::Rect r = i->screenRect();
                if (p.x > r.x - kShadow && p.x < r.x + r.width + kShadow && p.y > r.y - kShadow &&
                    p.y < r.y + r.height + kShadow)
                    return true;
            }
            return false;
        };
        int seen = 0;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j) {
                // Seven steps each way run from 2% to 98% of the screen: 0.02 + 0.16 × 6 = 0.98.
                const platform::Vec2 p(float(picture_.width) * (0.02f + 0.16f * float(i)),
                                       float(picture_.height) * (0.02f + 0.16f * float(j)));
                if (covered(p)) continue;
                ++seen;
                const Rgb c = pixel(p.x, p.y);
                EXPECT_GT(c.g, c.r + 20) << "felt at " << p.x << "," << p.y;
                EXPECT_GT(c.g, c.b + 10) << "felt at " << p.x << "," << p.y;
            }
        // Covered points are passed over, so without this minimum a screen covered all over would
        // pass with no cloth checked.
        EXPECT_GE(seen, 4) << "hardly any cloth to be seen";
    }

    // A captioned button shows its face beside the caption and ink in the caption's middle.
    void expectDrawn(const platform::Button& b) {
        const platform::Label* label = b.gameObject().getComponentInChildren<platform::Label>();
        if (!label || label->text.empty()) return;
        const platform::Rect r = b.screenRect();
        // Both offsets come from the height, so a wide button is still sampled near its left end:
        // one 300 by 60 is read 12 across and 54 up from its corner.
        const Rgb face = pixel(r.x + r.height * 0.2f, r.y + r.height * 0.9f);
        EXPECT_GT(face.r, 150) << b.gameObject().name() << " has no face";
        const platform::Rect text = label->screenRect();
        // Walks the caption's middle row pixel by pixel. Ink is red below 120 and a face is red
        // above 150, so a bare face counts as no ink.
        int ink = 0;
        for (float x = text.x; x < text.x + text.width; x += 1)
            ink += pixel(x, text.center().y).r < 120;
        EXPECT_GT(ink, 4) << b.gameObject().name() << ": no caption drawn";
    }

private:
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::UiRenderer> ui_;
    platform::TextureImage picture_;
    bool capture_ = false;
};

TEST_P(MenuPictures, MainMenuAndPreGamePanelInBothLanguages) {
    // The language also goes into the file name, so the second pass does not overwrite the first
    // one's pictures.
    for (const bool uk : {true, false}) {
        RunState::of(engine).isUk = uk;
        engine.settings().setInt(SettingsKeys::Enemy, 1);
        open(SceneIndex::Menu, GetParam().width, GetParam().height);
        shoot("root");
        click("OptionsButton");
        shoot("options");
        clickAll({"BackButton", "PlayButton"});
        shoot("games");
        click("ClassicButton");
        shoot("pregame");
        // Two steps back lead from the pre-game panel through the games to the root, and the other
        // three go down to the snooker rules.
        clickAll(
            {"BackButton", "BackButton", "TutorialButton", "RulesButton", "SnookerRulesButton"});
        shoot("rules");
    }
}

TEST_P(MenuPictures, Splash) {
    open(SceneIndex::Splash, GetParam().width, GetParam().height);
    // Half a second is 30 frames. The splash gives way to the menu by itself, so the picture
    // cannot wait much longer.
    runSeconds(0.5f);
    shoot("splash");
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuPictures,
                         ::testing::Values(Size{1280, 720}, Size{2400, 1080}),
                         [](const auto& paramInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence a plain "x" as in 1280x720.
                             return std::to_string(paramInfo.param.width) + "x" +
                                    std::to_string(paramInfo.param.height);
                         });

}  // namespace

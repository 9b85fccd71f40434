// The UI drawn with GL into an offscreen framebuffer of a hidden SDL window and read back.
// Needs a display (the suite runs under Xvfb); skipped only when there is none at all.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include "look/HudArt.h"
#include "platform/UiScene.h"
#include "platform/render/gl/UiRenderer.h"

// SDL's video start-up opens a D-Bus connection whose buffers libdbus never frees: the leak
// checker of the sanitizer build ignores that library, and only that one.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer's own hook, by its name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using namespace testing_ui;

using Pixel = std::array<int, 3>;

constexpr int kWidth = 640, kHeight = 360;
// The 3D picture the UI is drawn over.
const Pixel kBackground{13, 77, 26};

// SDL's video stays up until the process ends: shutting it down unloads the GL driver, whose
// few start-up allocations would then read as leaks from an unknown module.
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
                GTEST_SKIP() << "no display: " << SDL_GetError();
            FAIL() << "SDL video: " << SDL_GetError();
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(context_, nullptr) << SDL_GetError();

        // An offscreen target of a known size and format, whatever the window system gives.
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        renderer_.emplace(HudArt::atlas(), &ui.engine.log());
        ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    }

    void TearDown() override {
        renderer_.reset();
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // Runs `frames` frames, draws the last one over the background and reads it back.
    void drawFrame(int frames = 1) {
        ui.run(frames);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(float(kBackground[0]) / 255, float(kBackground[1]) / 255,
                     float(kBackground[2]) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->draw(UiRenderData::collect(ui.engine), kWidth, kHeight);
        pixels_.assign(std::size_t(kWidth * kHeight * 4), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Screen pixel (x, y), origin bottom-left like the UI's rects.
    Pixel pixel(int x, int y) const {
        const std::size_t i = std::size_t(y * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    int countIn(const Rect& r, const std::function<bool(Pixel)>& test) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) n += test(pixel(x, y));
        return n;
    }

    UiScene ui{kWidth, kHeight};  // canvas units are half a pixel
    std::optional<UiRenderer> renderer_;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0, colour_ = 0;
    std::vector<std::uint8_t> pixels_;
};

bool near(Pixel a, Pixel b, int tolerance = 2) {
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}
// 0..1 straight colour to what lands in an 8-bit target.
Pixel bytes(float r, float g, float b) {
    return {int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(b * 255))};
}

TEST_F(UiRendererTest, LabelTextAppearsInsideItsRectAndTheButtonFillsItsOwn) {
    auto& label = ui.add<Label>("Message", at({100, 400}, {600, 200}));
    label.text = "¡Falta! ¿Año?";
    label.fontSize = 64;
    label.color = {1, 1, 1, 1};
    label.alignment = TextAlignment::MiddleCenter;
    auto& fire = ui.add<Button>("Fire", at({800, 100}, {300, 200}));
    fire.gameObject().addComponent<Image>().color = {0.9f, 0.2f, 0.1f, 1};
    drawFrame();

    const Rect text = label.screenRect(), button = fire.screenRect();
    ASSERT_EQ(text, (Rect{50, 200, 300, 100}));
    ASSERT_EQ(button, (Rect{400, 50, 150, 100}));
    EXPECT_GT(countIn(text, [](Pixel p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }), 300);
    const Pixel red = bytes(0.9f, 0.2f, 0.1f);
    EXPECT_EQ(countIn(button, [&](Pixel p) { return !near(p, red); }), 0);
    int stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            if (!text.contains(p) && !button.contains(p))
                stray += !near(pixel(x, y), kBackground, 0);
        }
    EXPECT_EQ(stray, 0);
    // One quad for the button, one per letter and mark, all in one draw call.
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer_->lastFrame().quads, 1 + 12);
}

TEST_F(UiRendererTest, PressedAndDisabledButtonsShowTheirTintWithAlphaBlending) {
    auto& fire = ui.add<Button>("Fire", at({200, 200}, {200, 200}));
    const Color face{0.9f, 0.6f, 0.2f, 1};
    fire.gameObject().addComponent<Image>().color = face;
    drawFrame();
    const Vec2 middle = fire.screenRect().center();
    const auto shown = [&] { return pixel(int(middle.x), int(middle.y)); };
    EXPECT_TRUE(near(shown(), bytes(face.r, face.g, face.b)));

    const long now = ui.engine.time().frameCount();
    ui.script.press(now + 2, middle);
    ui.script.release(now + 14, middle);
    drawFrame(12);
    EXPECT_TRUE(near(shown(), bytes(face.r * 0.78f, face.g * 0.78f, face.b * 0.78f)));

    drawFrame(12);
    EXPECT_TRUE(near(shown(), bytes(face.r, face.g, face.b)));
    fire.setInteractable(false);
    drawFrame(12);
    // Disabled: tinted by 0.78 at half alpha over the picture behind.
    const auto half = [](float c, int behind) {
        return c * 0.78f * 0.5f + float(behind) / 255 * 0.5f;
    };
    EXPECT_TRUE(near(shown(), bytes(half(face.r, kBackground[0]), half(face.g, kBackground[1]),
                                    half(face.b, kBackground[2]))));
}

TEST_F(UiRendererTest, SpritesAndRoundedPanelsLeaveTheirCornersSeeThrough) {
    auto& fire = ui.add<Image>("Fire", at({100, 100}, {220, 220}));
    fire.sprite = "FireButtonPlayer2";
    auto& card = ui.add<Panel>("Card", at({500, 100}, {400, 200}));
    card.sprite = "RoundedRect";
    card.color = {1, 1, 1, 1};
    // A later sibling half see-through over the card: drawn after it, blended with it.
    auto& veil = ui.add<Image>("Veil", at({700, 100}, {400, 200}));
    veil.color = {0, 0, 0, 1};
    veil.setRenderedAlpha(0.5f);
    drawFrame();

    const Rect f = fire.screenRect(), c = card.screenRect();
    EXPECT_TRUE(near(pixel(int(f.x) + 1, int(f.y) + 1), kBackground));
    EXPECT_TRUE(near(pixel(int(f.x + f.width) - 2, int(f.y + f.height) - 2), kBackground));
    const Pixel centre = pixel(int(f.center().x), int(f.center().y));
    EXPECT_GT(centre[0], 230);  // the crosshair's white dot
    const Pixel face = pixel(int(f.x + f.width * 0.73f), int(f.y + f.height * 0.73f));
    EXPECT_GT(face[2], 2 * face[0]);

    EXPECT_TRUE(near(pixel(int(c.x), int(c.y)), kBackground));
    EXPECT_TRUE(near(pixel(int(c.x) + 20, int(c.y) + 1), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(int(c.x) + 1, int(c.center().y)), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(int(c.x + c.width) - 10, int(c.center().y)), {128, 128, 128}));
}

TEST_F(UiRendererTest, TextBeyondTheGlyphAtlasIsDrawnInSeveralCallsWithNothingLost) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ÁÉÍÓÚÑÜ";
    // Three sizes of some seventy glyphs each at the largest size the UI draws: more than the
    // glyph atlas holds at once.
    for (int i = 0; i < 3; ++i) {
        auto& title = ui.add<Label>("Title", at({0, 380}, {100000, 340}));
        title.text = alphabet;
        title.fontSize = 512 - 12 * i;
        title.color = {1, 1, 1, 1};
    }
    auto& last = ui.add<Label>("Last", at({0, 0}, {400, 120}));
    last.text = "¡Sí!";
    last.fontSize = 80;
    last.color = {0, 1, 0, 1};
    drawFrame();

    EXPECT_GE(renderer_->lastFrame().drawCalls, 2);
    const auto white = [](Pixel p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(countIn({0, 190, 200, 170}, white), 2000);
    const auto green = [](Pixel p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; };
    EXPECT_GT(countIn(last.screenRect(), green), 150);
    // The next frame draws the same again.
    drawFrame();
    EXPECT_GT(countIn(last.screenRect(), green), 150);
}

}  // namespace

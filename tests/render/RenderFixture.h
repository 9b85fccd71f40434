#pragma once
// A real window and renderer over a real match scene, and what tests read from the picture:
// pixels by world point through the main camera, and how a pixel compares to a colour.
// Skips the test when no display can be opened at all (the suite runs under Xvfb).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "common/SettingsKeys.h"
#include "look/HudArt.h"
#include "platform/platform.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/gl/Window.h"
#include "scenes/GameScenes.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    int distance(Rgb o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    static Rgb of(platform::Color c) {
        return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                int(std::lround(c.b * 255))};
    }
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Whether a screen rectangle lies within another, give or take a rounded pixel.
inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.x + inner.width <= outer.x + outer.width + kRounding &&
           inner.y + inner.height <= outer.y + outer.height + kRounding;
}

// "[x, y WxH]", for messages.
inline std::string str(const platform::Rect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

// The cloth as the renderer paints it away from cushions and pockets: a saturated green.
inline bool clothLike(Rgb c) {
    return c.g > c.r + 45 && c.g > c.b + 35 && c.g > 90;
}

class WindowedMatch : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameScenes::registerAll(engine);
        // Two people on one device: a human turn begins, so the cue aims and shows its line.
        engine.settings().setInt(SettingsKeys::nomHumans, 2);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        std::string error;
        window = platform::Window::open(engine, options, error);
        if (!window) GTEST_SKIP() << "no display: " << error;
        renderer = platform::Renderer::create(engine.log(), error);
        ASSERT_TRUE(renderer) << error;
        engine.setDrawHook([this] {
            renderer->draw(engine);
            if (capture) {
                picture =
                    platform::Screenshot::capture(engine.screen().width, engine.screen().height);
                if (onCapture) onCapture();
                capture = false;
            }
            window->swap();
        });
    }

    // Draws the UI over the picture as the window runner does.
    void drawUi() {
        ui = std::make_unique<platform::UiRenderer>(HudArt::atlas(), &engine.log());
        ASSERT_TRUE(ui->ok()) << ui->error();
        renderer->setOverlay([this] {
            ui->draw(platform::UiRenderData::collect(engine), engine.screen().width,
                     engine.screen().height);
        });
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->pumpEvents();
            engine.frame(kFrame);
        }
    }
    // Runs one frame and keeps its picture; `then` runs right after the capture, in the frame
    // the picture shows.
    const platform::TextureImage& shoot(std::function<void()> then = {}) {
        onCapture = std::move(then);
        capture = true;
        run(1);
        return picture;
    }

    // The pixel where `camera` shows a world point; black outside the picture.
    Rgb at(platform::Vec3 world, const platform::Camera* camera = nullptr) const {
        if (!camera) camera = engine.mainCamera();
        const platform::Vec3 s = camera->worldToScreenPoint(world);
        return pixel(int(std::floor(s.x)), picture.height - 1 - int(std::floor(s.y)));
    }
    Rgb pixel(int x, int row) const {
        if (x < 0 || row < 0 || x >= picture.width || row >= picture.height) return {};
        return {picture.at(x, row, 0), picture.at(x, row, 1), picture.at(x, row, 2)};
    }
    // Pixels per world unit of the main camera at the table.
    float pixelsPerUnit() const {
        const platform::Camera* c = engine.mainCamera();
        return float(picture.height) / (2 * c->orthographicSize);
    }

    platform::Engine engine;
    platform::Window::Options options;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    // Set by drawUi.
    std::unique_ptr<platform::UiRenderer> ui;
    platform::TextureImage picture;
    bool capture = false;
    std::function<void()> onCapture;
};

#pragma once
// The tutorial in a real window drawn as the game draws it (the 3D scene and the UI over it),
// on an X screen of the test process's own: large enough for the biggest window asked for, and
// with no other test's window under the pointer when a test pushes real input events.
// Skips the test on a machine without Xvfb; frames are drawn only when asked, for speed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TutorialFixture.h"
#include "look/HudArt.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/render/gl/Window.h"
#include "render/OwnXServer.h"

class TutorialWindow : public ::testing::Test, public TutorialFixture {
protected:
    TutorialWindow() : TutorialFixture(engine) {}

    // Opens a window of `width` × `height` on the tutorial; false when the test was skipped or
    // failed.
    bool openWindow(int width, int height, bool english = true) {
        static OwnXServer server;
        static std::string why;
        static const bool started = server.start(2560, 1440, why);
        if (!started) {
            if (server.missing())
                [&] { GTEST_SKIP() << why; }();
            else
                ADD_FAILURE() << "no X screen of the test's own: " << why;
            return false;
        }
        platform::Window::Options options;
        options.width = width;
        options.height = height;
        std::string error;
        window_ = platform::Window::open(engine, options, error);
        if (!window_) {
            ADD_FAILURE() << "no window: " << error;
            return false;
        }
        renderer_ = platform::Renderer::create(engine.log(), error);
        if (!renderer_) {
            ADD_FAILURE() << error;
            return false;
        }
        ui_ = std::make_unique<platform::UiRenderer>(HudArt::atlas(), &engine.log());
        renderer_->setOverlay([this] {
            ui_->draw(platform::UiRenderData::collect(engine), engine.screen().width,
                      engine.screen().height);
        });
        engine.setDrawHook([this] {
            if (!drawing && !capture_) return;
            renderer_->draw(engine);
            if (capture_) {
                picture =
                    platform::Screenshot::capture(engine.screen().width, engine.screen().height);
                capture_ = false;
            }
            window_->swap();
        });
        frame = [this] {
            window_->pumpEvents();
            engine.frame(kFrame);
        };
        if (engine.screen().width != width || engine.screen().height != height) {
            ADD_FAILURE() << "the window is " << engine.screen().width << "x"
                          << engine.screen().height;
            return false;
        }
        return open(english);
    }

    // Draws one frame and keeps its picture.
    const platform::TextureImage& shoot() {
        capture_ = true;
        frame();
        return picture;
    }
    // Keeps the last picture as a test artefact in the build's folder; its path.
    std::string keep(const std::string& name) const {
        namespace fs = std::filesystem;
        const fs::path folder =
            fs::read_symlink("/proc/self/exe").parent_path() / "test-artefacts" / "tutorial";
        fs::create_directories(folder);
        const fs::path path = folder / (name + ".png");
        std::string why;
        EXPECT_TRUE(platform::Screenshot::writePng(path.string(), picture, &why)) << why;
        return path.string();
    }
    // The picture's pixel at a screen point (origin bottom-left).
    std::array<int, 3> pixel(platform::Vec2 p) const {
        const int x = int(p.x), row = picture.height - 1 - int(p.y);
        if (x < 0 || row < 0 || x >= picture.width || row >= picture.height) return {0, 0, 0};
        return {picture.at(x, row, 0), picture.at(x, row, 1), picture.at(x, row, 2)};
    }

    platform::Window& window() const { return *window_; }

    platform::Engine engine;
    platform::TextureImage picture;
    // Every frame is drawn while set; otherwise only the frames shot.
    bool drawing = false;

private:
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::unique_ptr<platform::UiRenderer> ui_;
    bool capture_ = false;
};

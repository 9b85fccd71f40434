#pragma once
// The build's tutorial scene in an engine, headless unless a test gives it a window, with a
// clock of 60 frames a second, clicks pushed through the engine's input as a pointer would
// make them, and the scene's pieces found the way the game finds them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "scenes/TableDef.h"
#include "table/WhiteBall.h"
#include "tutorial/ButtonFireScriptTutorial.h"
#include "tutorial/CanvasTutorial.h"
#include "tutorial/DedoControl.h"
#include "tutorial/TutorialControl.h"

// Each lesson by its menu button, with how long its script runs: the sum of its waits.
struct LessonCase {
    const char* button;
    float seconds;
};
inline const LessonCase kCueLesson{"CueLesson", 18.8f};
inline const LessonCase kBallLesson{"WhiteBallLesson", 6.7f};
inline const LessonCase kPowerLesson{"PowerLesson", 17.2f};

inline std::string lessonName(const LessonCase& l) {
    return l.button;
}

// A screen's size in pixels.
struct Shape {
    int width, height;
};

// Whether a screen point or rectangle lies within a rectangle, give or take a rounded pixel.
inline bool inside(platform::Vec2 p, const platform::Rect& r) {
    constexpr float kRounding = 0.5f;
    return p.x >= r.x - kRounding && p.y >= r.y - kRounding && p.x <= r.x + r.width + kRounding &&
           p.y <= r.y + r.height + kRounding;
}
inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inside(inner.min(), outer) && inside(inner.max(), outer);
}

class TutorialFixture {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit TutorialFixture(platform::Engine& engine) : engine_(engine) {}

    // Registers the build's scenes; true once the tutorial is open and has had its first frames.
    bool open(bool english = true) {
        runState().isUk = english;
        GameScenes::registerAll(engine_);
        if (!engine_.openScene(SceneIndex::Tutorial)) return false;
        run(2);
        return true;
    }

    // One frame, by the window's loop when there is one.
    std::function<void()> frame = [this] { engine_.frame(kFrame); };
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void runFor(float seconds) { run(int(std::lround(seconds / kFrame))); }
    // Runs until `done` holds, at most `seconds`; whether it held.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / kFrame) + 1; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    platform::GameObject* find(std::string_view name) const {
        for (const auto& o : engine_.activeScene().objects())
            if (o->name() == name && !o->destroyPending()) return o.get();
        return nullptr;
    }
    platform::Rect rectOf(std::string_view name) const {
        platform::GameObject* o = find(name);
        return o ? o->getComponent<platform::RectTransform>()->screenRect() : platform::Rect{};
    }
    platform::Vec2 centreOf(std::string_view name) const { return rectOf(name).center(); }

    // A press and a release over a point of the screen, as the mouse makes them.
    void clickAt(platform::Vec2 p) {
        engine_.input().pushMouseButton(0, true, p);
        frame();
        engine_.input().pushMouseButton(0, false, p);
        frame();
    }
    void click(std::string_view name) { clickAt(centreOf(name)); }

    RunState& runState() const { return RunState::of(engine_); }
    CanvasTutorial* canvas() const { return engine_.findObjectOfType<CanvasTutorial>(); }
    TutorialControl* player() const { return engine_.findObjectOfType<TutorialControl>(); }
    DedoControl* finger() const {
        auto all = engine_.findObjectsOfType<DedoControl>(true);
        return all.empty() ? nullptr : all.front();
    }
    WhiteBall* cueBall() const { return engine_.findObjectOfType<WhiteBall>(); }
    PoolCue* cue() const {
        auto all = engine_.findObjectsOfType<PoolCue>(true);
        return all.empty() ? nullptr : all.front();
    }
    platform::Vec3 fingerTip() const { return find("Finger")->transform().position(); }
    float yaw() const { return cueBall()->transform().eulerAngles().y; }
    // The cloth on the screen, from the table's playing field through the camera.
    platform::Rect cloth() const {
        const platform::Camera* camera = engine_.mainCamera();
        const TableDef t;
        const platform::Vec3 a =
            camera->worldToScreenPoint(platform::Vec3(t.clothMinX, t.ballY, t.clothMinZ));
        const platform::Vec3 b =
            camera->worldToScreenPoint(platform::Vec3(t.clothMaxX, t.ballY, t.clothMaxZ));
        return platform::Rect::fromMinMax(platform::Vec2(a), platform::Vec2(b));
    }

    // The menu is up: the game stands still behind the lessons' panel.
    bool menuShown() const {
        const platform::GameObject* panel = find("TutorialMenu");
        return panel && panel->activeInHierarchy() && engine_.time().timeScale == 0 &&
               !find("Finger")->activeSelf();
    }

private:
    platform::Engine& engine_;
};

// A headless engine on the tutorial scene.
class HeadlessTutorial : public ::testing::Test, public TutorialFixture {
protected:
    HeadlessTutorial() : TutorialFixture(engine) {}
    void SetUp() override { ASSERT_TRUE(open()); }

    platform::Engine engine;
};

/*
 * Provides the base class for tests that work the human controls through pointer input and not by
 * calling them. SetUp connects the script to the engine and registers the templates; a test then
 * adjusts the run state, calls open, schedules presses and drags from nextFrame() on, and lets
 * runScript play them out. The accessors search the active scene on each call, so they are of use
 * only after open. Results are read from the cue ball's heading and from lines counted in the
 * engine's log.
 */
#pragma once
// A real match scene for the human controls, headless: the event system (made first, so that
// it updates before the game), the table with its cue, a referee, the match HUD's fire button,
// power bar, drag slider, maximum button and aim button on a 1280×720 canvas, the player
// spawner with the game's player templates, and scripted mouse and finger input.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/BaseGameManager.h"
#include "common/MatchContext.h"
#include "common/RunState.h"
#include "common/SettingsKeys.h"
#include "core/PlayerSpawner.h"
#include "core/PoolGameScript.h"
#include "controls/ButtonAimScript.h"
#include "controls/ButtonFireScript.h"
#include "controls/HumanPlayer.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/CueBuilder.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/PlayerTemplates.h"
#include "scenes/TableBuilder.h"
#include "support/EngineRun.h"
#include "support/SceneGames.h"
#include "table/WhiteBall.h"

// Screen rectangles of the HUD, in pixels from the bottom-left; all of them off the cloth.
inline constexpr platform::Rect kSlider{20, 20, 300, 40};
inline constexpr platform::Rect kPowerBar{20, 70, 300, 20};
inline constexpr platform::Rect kMax{330, 20, 40, 40};
inline constexpr platform::Rect kFire{1160, 20, 100, 100};
inline constexpr platform::Rect kAim{1160, 140, 100, 100};

using Pointer = platform::ScriptedInput::Pointer;

class HumanControlFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    platform::Engine engine;
    platform::ScriptedInput script;

    void SetUp() override {
        runState().isUk = true;
        // Past the break unless a test says otherwise.
        runState().sacarBolaBlanca = false;
        // The script is consulted on every frame, through the captured fixture, so a test can go
        // on adding input after SetUp and between runs.
        engine.setInputSource([this](long frame, platform::Input& in) { script.feed(frame, in); });
        // Templates are registered before a scene opens, because the objects spawned in it are
        // made from them.
        GhostBallTemplates::registerAll(engine);
        PlayerTemplates::registerAll(engine);
    }

    // Anchors and pivot all sit at the bottom-left corner, so the anchored position is the
    // distance of the rectangle's own corner from that of the canvas. The pixel rectangles above
    // can then be used unchanged, for layout here and as pointer targets in the tests.
    static platform::RectTransform& place(platform::GameObject& o, platform::Rect r) {
        auto& rt = o.addComponent<platform::RectTransform>();
        rt.setAnchors(platform::Vec2(0), platform::Vec2(0));
        rt.setPivot(platform::Vec2(0));
        rt.setSizeDelta(r.size());
        rt.setAnchoredPosition(r.min());
        return rt;
    }

    static void buildHud(platform::Scene& s) {
        platform::GameObject& canvasObject = s.createObject("Canvas");
        canvasObject.addComponent<platform::Canvas>();
        auto& scaler = canvasObject.addComponent<platform::CanvasScaler>();
        // Matches the size for which the rectangles are written, so that one canvas unit is one
        // pixel.
        scaler.referenceResolution = {1280, 720};

        auto slider = [&](const char* name, platform::Rect r) -> platform::Slider& {
            platform::GameObject& o = s.createObject(name, &canvasObject);
            place(o, r);
            o.addComponent<platform::Image>();
            return o.addComponent<platform::Slider>();
        };
        auto button = [&](const char* name, platform::Rect r) -> platform::GameObject& {
            platform::GameObject& o = s.createObject(name, &canvasObject);
            place(o, r);
            o.addComponent<platform::Image>();
            o.addComponent<platform::Button>();
            return o;
        };
        platform::Slider& bar = slider("PowerBar", kPowerBar);
        platform::Slider& drag = slider("PowerSlider", kSlider);
        platform::GameObject& max = button("MaxButton", kMax);
        platform::GameObject& aim = button("AimButton", kAim);
        aim.addComponent<ButtonAimScript>();
        platform::GameObject& fire = button("FireButton", kFire);
        auto& fireScript = fire.addComponent<ButtonFireScript>();
        // The fire script reaches its neighbours through these fields, so they are wired last,
        // when the bars and buttons exist. Its player fields are not set here.
        fireScript.barraPotencia = &bar;
        fireScript.barraSlider = &drag;
        fireScript.btMaxSlider = max.getComponent<platform::Button>();
        fireScript.aimButton = &aim;
    }

    // Opens scene `index` as a match with `humans` players.
    void open(int index, int humans) {
        // Stored before the scene opens, so that the player spawner finds the head counts when it
        // starts.
        engine.settings().setInt(SettingsKeys::nomHumans, humans);
        engine.settings().setInt(SettingsKeys::nomAI, 0);
        engine.sceneTable().add(index, "Match", [](platform::Scene& s) {
            test_support::describeGameOf(s);
            s.createObject("EventSystem").addComponent<platform::EventSystem>();
            TableBuilder::build(s, TableDef::eightBall());
            CueBuilder::build(s);
            buildHud(s);
            s.createObject("GameManager").addComponent<PoolGameScript>();
            s.createObject("PlayerSpawner").addComponent<PlayerSpawner>();
        });
        ASSERT_TRUE(engine.openScene(index));
        // About six frames, enough for the players to be spawned and the first turn to begin
        // before a test looks them up.
        run(0.1f);
    }
    void run(float seconds) { test_support::runFor(engine, seconds, kFrame); }
    // Plays the scripted input to its end.
    void runScript() {
        while (engine.time().frameCount() <= script.lastFrame()) engine.frame(kFrame);
    }
    RunState& runState() { return RunState::of(engine); }
    BaseGameManager& hub() { return hubOf(engine.activeScene()); }
    // The first frame that has not run yet, so input scheduled for it is seen by the very next
    // engine.frame. With the count at 10 this gives 11, and a script ending at 11 makes runScript
    // play frames 11 and 12, one past the last event.
    long nextFrame() { return engine.time().frameCount() + 1; }

    WhiteBall& cueBall() { return *engine.findObjectOfType<WhiteBall>(); }
    // Needs an open scene with a cue in it, because front() has no meaning on an empty result.
    PoolCue& cue() { return *engine.findObjectsOfType<PoolCue>(true).front(); }
    ButtonFireScript& fire() { return *engine.findObjectsOfType<ButtonFireScript>(true).front(); }
    // Returns the first object of that name in the active scene. A misspelt name throws, which
    // ends the test with the name in the message and not with a null reference.
    platform::GameObject& hud(const char* name) {
        for (const auto& o : engine.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error(std::string("no HUD object ") + name);
    }
    // Seats count from 0, although tags and player names count from 1. Gives null when nobody sits
    // there.
    HumanPlayer* human(int seat) {
        for (HumanPlayer* p : engine.findObjectsOfType<HumanPlayer>())
            if (p->playerIndex == seat) return p;
        return nullptr;
    }
    // Heading in degrees about the vertical axis: 0 faces +z and 90 faces +x, towards the rack.
    float yaw() { return cueBall().transform().eulerAngles().y; }
    void setYaw(float degrees) {
        cueBall().transform().setRotation(platform::angleAxis(degrees, platform::Vec3(0, 1, 0)));
    }
    // Projects through the main camera and drops the depth, which leaves the pixel position that
    // the script expects.
    platform::Vec2 screenOf(platform::Vec3 world) {
        return platform::Vec2(engine.mainCamera()->worldToScreenPoint(world));
    }
    // Counts whole lines that are equal to the text, not lines that contain it; each comparison
    // adds 0 or 1.
    int logCount(std::string_view line) {
        int n = 0;
        for (const std::string& l : engine.log().lines()) n += l == line;
        return n;
    }
    // Aim requests the cue has served.
    int aimsServed() { return logCount("ENTRO EN RATACION DEL STICK"); }
};

/*
 * Checks when scenes are swapped, what survives a swap and how templates are instantiated. The
 * fixture registers two scenes whose objects carry a Recorder, and opens the first before any
 * frame has run. Tests then request loads between frames or from inside a callback, advance frame
 * by frame, and compare the shared trace, whose entries end in the frame number, with the expected
 * timeline. Frame numbers in those expectations therefore depend on how many frames a test has run
 * before.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/Recorder.h"
#include "platform/platform.h"

namespace {

using namespace platform;
using testing_runtime::countOf;
using testing_runtime::frames;
using testing_runtime::only;
using testing_runtime::Recorder;
using testing_runtime::Trace;

// Never finishes by itself: it counts once when first run and once more for each frame it is
// resumed in. Both arguments are held by reference across the suspensions, so they must outlive
// the sequence.
Sequence countFrames(Recorder& r, int& count) {
    for (;;) {
        ++count;
        co_await NextFrame{};
        r.note("tick");
    }
}

// Scene 1 "Menu" holds "menuThing"; scene 2 "Game" holds "gameThing"; both recorded.
class SceneLoad : public ::testing::Test {
protected:
    SceneLoad() {
        for (auto [index, name, object] :
             {std::tuple{1, "Menu", "menuThing"}, std::tuple{2, "Game", "gameThing"}})
            engine.sceneTable().add(index, name, [this, object](Scene& s) {
                // Runs when the scene is opened or loaded, not when it is registered. Update
                // entries are switched off so that the timelines below hold only life-cycle
                // changes.
                s.createObject(object).addComponent<Recorder>(trace, object).recordUpdates = false;
            });
        EXPECT_TRUE(engine.openScene(1));
    }
    // Runs `act` from an update in the next frame.
    void inNextUpdate(std::function<void()> act) {
        auto& r = engine.createObject("caller").addComponent<Recorder>(trace, "caller");
        r.recordUpdates = false;
        // The flag lets act run in the first update only; otherwise a caller that lives on would
        // repeat the request every frame. What act captures by reference must stay alive until
        // that frame has run.
        r.onUpdate = [act, done = false](Recorder&) mutable {
            if (!std::exchange(done, true)) act();
        };
    }

    // Declared before the engine and so destroyed after it: recorders in the engine's scenes keep
    // a pointer to this trace.
    Trace trace;
    Engine engine;
};

TEST_F(SceneLoad, LoadReplacesTheSceneAtTheEndOfTheFrameAndTheOldOneIsDisabledThenDestroyed) {
    frames(engine, 1);
    std::string sceneDuringTheFrame;
    inNextUpdate([&] { EXPECT_TRUE(engine.loadScene(2)); });
    // Late update comes after the update that asks for the load, so still reading "Menu" here
    // shows that the swap waits for the end of the frame.
    engine.find("menuThing")->getComponent<Recorder>()->onLateUpdate = [&](Recorder& self) {
        sceneDuringTheFrame = self.engine().activeScene().name();
    };
    const Ref<GameObject> menuThing = engine.find("menuThing");
    frames(engine, 1);
    EXPECT_EQ(sceneDuringTheFrame, "Menu");
    EXPECT_EQ(engine.activeScene().index(), 2);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    // The Ref turns false once its object is destroyed, where a plain pointer would dangle.
    EXPECT_FALSE(menuThing);
    EXPECT_EQ(engine.find("caller"), nullptr);
    EXPECT_NE(engine.find("gameThing"), nullptr);
    frames(engine, 1);
    // Opened before the first frame, so it wakes in frame 0 and starts in frame 1. The load is
    // asked for in frame 2, and that frame holds both the old scene's end and the new scene's
    // awake; start follows in frame 3.
    EXPECT_EQ(only(trace, "menuThing."),
              (Trace{"menuThing.awake@0", "menuThing.onEnable@0", "menuThing.start@1",
                     "menuThing.onDisable@2", "menuThing.onDestroy@2"}));
    EXPECT_EQ(only(trace, "gameThing."),
              (Trace{"gameThing.awake@2", "gameThing.onEnable@2", "gameThing.start@3"}));
}

TEST_F(SceneLoad, ObjectsKeptAcrossLoadsSurviveWithTheirChildrenAndKeepRunning) {
    GameObject& keeper = engine.activeScene().createObject("keeper");
    GameObject& child = engine.activeScene().createObject("keeperChild", &keeper);
    auto& r = child.addComponent<Recorder>(trace, "kept");
    r.recordUpdates = false;
    int ticks = 0;
    r.onStart = [&ticks](Recorder& self) { self.startSequence(countFrames(self, ticks)); };
    engine.dontDestroyOnLoad(child);  // the whole tree goes, from any of its objects
    frames(engine, 2);
    ASSERT_TRUE(engine.loadScene(2));
    frames(engine, 1);
    // Taken after the load, so the three further ticks can only come from a sequence that went on
    // running in the kept object.
    const int ticksAtLoad = ticks;
    frames(engine, 3);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(engine.find("keeper"), &keeper);
    EXPECT_EQ(engine.find("keeperChild"), &child);
    EXPECT_EQ(child.transform().parent(), &keeper.transform());
    // Keeping an object moves its tree out of the active scene into the persistent one, which a
    // load does not replace.
    EXPECT_EQ(&keeper.scene(), &engine.persistentScene());
    EXPECT_EQ(ticks, ticksAtLoad + 3);
    EXPECT_EQ(countOf(trace, "kept.onDisable"), 0u);
    EXPECT_EQ(countOf(trace, "kept.onDestroy"), 0u);
    // A second load keeps them as well.
    ASSERT_TRUE(engine.loadScene(1));
    frames(engine, 1);
    EXPECT_EQ(engine.find("keeperChild"), &child);
}

// The usual keeper: it asks to survive loads from its own awake, while its scene wakes up.
TEST_F(SceneLoad, AKeeperMarkedInAwakeLetsTheRestOfItsSceneWake) {
    engine.sceneTable().add(3, "WithKeeper", [this](Scene& s) {
        auto& keeper = s.createObject("keeper").addComponent<Recorder>(trace, "keeper");
        keeper.onAwake = [](Recorder& self) { self.engine().dontDestroyOnLoad(self.gameObject()); };
        for (const char* name : {"a", "b"})
            s.createObject(name).addComponent<Recorder>(trace, name).recordUpdates = false;
    });
    ASSERT_TRUE(engine.openScene(3));
    frames(engine, 1);
    for (const char* name : {"keeper", "a", "b"}) {
        // The keeper leaves its scene while that scene is still being woken. Exactly one awake and
        // one start each catches a neighbour that is skipped as well as one that is woken twice.
        EXPECT_EQ(countOf(trace, std::string(name) + ".awake"), 1u) << name;
        EXPECT_EQ(countOf(trace, std::string(name) + ".start"), 1u) << name;
    }
    ASSERT_TRUE(engine.loadScene(2));
    frames(engine, 1);
    EXPECT_NE(engine.find("keeper"), nullptr);
    EXPECT_EQ(engine.find("a"), nullptr);
}

// Made by the last component of the last phase of the frame that loads (a kept object runs
// after the active scene's): it has not woken when the old scene goes.
TEST_F(SceneLoad, AnObjectMadeLateAndKeptAcrossTheLoadStillWakes) {
    auto& caller = engine.createObject("caller").addComponent<Recorder>(trace, "caller");
    caller.recordUpdates = false;
    engine.dontDestroyOnLoad(caller.gameObject());
    caller.onLateUpdate = [this](Recorder& self) {
        // The caller is kept across the load and goes on getting late updates, so without this
        // check it would make another object and ask for another load each frame.
        if (self.engine().time().frameCount() != 1) return;
        GameObject& late = self.engine().createObject("late");
        late.addComponent<Recorder>(trace, "late").recordUpdates = false;
        self.engine().dontDestroyOnLoad(late);
        self.engine().loadScene(2);
    };
    frames(engine, 3);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    // Nothing happens to it in frame 1, where it was made; awake, onEnable and start all come in
    // frame 2, after the swap.
    EXPECT_EQ(only(trace, "late."), (Trace{"late.awake@2", "late.onEnable@2", "late.start@2"}));
}

// Destroyed and kept in the same frame: the destruction still happens, and nothing dangles.
TEST_F(SceneLoad, AComponentDestroyedThenKeptAcrossLoadsGoesAtTheEndOfTheFrame) {
    GameObject& keeper = engine.createObject("keeper");
    auto& doomed = keeper.addComponent<Recorder>(trace, "doomed");
    doomed.recordUpdates = false;
    frames(engine, 1);
    engine.destroy(doomed);
    // Keeping comes second on purpose: moving the object to the other scene must not lose the
    // pending destruction of its component.
    engine.dontDestroyOnLoad(keeper);
    const Ref<Recorder> ref = &doomed;
    frames(engine, 3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(keeper.getComponent<Recorder>(), nullptr);
    // Frame 1 has already run, so both requests fall before frame 2 and the component goes in that
    // frame, while its object stays.
    EXPECT_EQ(only(trace, "doomed.").back(), "doomed.onDestroy@2");
}

// Opening is meant for launch; asked for from inside a frame it must not pull the scene out
// from under the component that is running.
TEST_F(SceneLoad, OpenSceneDuringAFrameWaitsForTheEndOfTheFrame) {
    frames(engine, 1);
    std::string sceneAfterTheCall;
    inNextUpdate([&] {
        // The call succeeds here but only queues the change. Outside a frame, as in the fixture's
        // constructor, the scene is opened at once.
        EXPECT_TRUE(engine.openScene(2));
        sceneAfterTheCall = engine.activeScene().name();
    });
    frames(engine, 1);
    EXPECT_EQ(sceneAfterTheCall, "Menu");
    EXPECT_EQ(engine.activeScene().name(), "Game");
    EXPECT_EQ(engine.find("menuThing"), nullptr);
}

TEST_F(SceneLoad, AnUnknownIndexLogsOneLineAndChangesNothing) {
    frames(engine, 1);
    engine.log().clear();
    EXPECT_FALSE(engine.loadScene(99));
    EXPECT_EQ(engine.loadSceneAsync(-4), nullptr);
    EXPECT_FALSE(engine.openScene(7));
    // Frames are run after the refusals to show that none of them left a load pending.
    frames(engine, 2);
    // One line for each of the three refused calls, with none added by the frames that follow.
    ASSERT_EQ(engine.log().lines().size(), 3u);
    for (const std::string& line : engine.log().lines())
        EXPECT_NE(line.find("not in the build"), std::string::npos) << line;
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_NE(engine.find("menuThing"), nullptr);
    EXPECT_EQ(countOf(trace, "menuThing.onDisable"), 0u);
}

TEST_F(SceneLoad, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    frames(engine, 1);
    std::shared_ptr<AsyncSceneLoad> op = engine.loadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    // Has to be set before the next frame, as the load could otherwise go through at its end.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress, 0.0f);
    frames(engine, 1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    frames(engine, 5);
    // However many frames pass, a held load stays at 0.9 and the old scene stays active.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(countOf(trace, "gameThing."), 0u);  // built, but not awake while held

    std::string sceneDuringTheFrame;
    engine.find("menuThing")->getComponent<Recorder>()->onLateUpdate = [&](Recorder& self) {
        sceneDuringTheFrame = self.engine().activeScene().name();
    };
    op->allowSceneActivation = true;
    frames(engine, 1);
    EXPECT_EQ(sceneDuringTheFrame, "Menu");
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().index(), 2);
    EXPECT_EQ(engine.activeScene().name(), "Game");
    // One frame ran before the load was requested, then 1 and 5 while it was held, so the frame
    // that activates it is number 8.
    EXPECT_EQ(countOf(trace, "menuThing.onDestroy@8"), 1u);
    EXPECT_EQ(countOf(trace, "gameThing.awake@8"), 1u);
}

// Each bad entry gets its own line and the runtime's default, not what the last scene had.
TEST_F(SceneLoad, BadSettingsGetAnErrorEachAndTheDefaultsInstead) {
    // Valid but unusual settings come first, so that values left over from this scene can be told
    // from the defaults.
    engine.sceneTable().add(3, "Odd", [](Scene& s) {
        s.settings().fixedDeltaTime = 1.0f / 30;
        s.settings().physics.gravity = Vec3(0, -1, 0);
        s.settings().physics.separatedLayers = {{6, 7}};
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine.sceneTable().add(4, "Bad", [nan](Scene& s) {
        s.settings().fixedDeltaTime = 0;
        s.settings().physics.gravity = Vec3(0, nan, 0);
        s.settings().physics.separatedLayers = {{6, 32}, {-1, 2}};
        s.settings().physics.contactMaterials = {{"Felt", "Puck", {-1, 0.5f}}};
    });
    ASSERT_TRUE(engine.openScene(3));
    // Cleared so that the count of five below covers the bad scene alone: step, gravity, two layer
    // pairs and one contact material.
    engine.log().clear();
    ASSERT_TRUE(engine.openScene(4));
    for (const char* error :
         {"scene 'Bad': the fixed step must be above 0 seconds",
          "the scene's gravity must be finite", "separated layers must be 0..31, got 6 and 32",
          "got -1 and 2", "values for 'Felt' and 'Puck' must be finite and not negative"})
        EXPECT_TRUE(engine.log().contains(error)) << error;
    EXPECT_EQ(engine.log().lines().size(), 5u);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, Time::kDefaultFixedDeltaTime);
    EXPECT_EQ(engine.physics().gravity(), Vec3(0, -9.81f, 0));
    // The previous scene separated this pair, and opening the next one has to undo that. Layer 31
    // must not be affected by the refused 32.
    EXPECT_TRUE(engine.physics().layersCollide(6, 7));
    EXPECT_TRUE(engine.physics().layersCollide(6, 31));
    EXPECT_FALSE(engine.physics().contactMaterial("Felt", "Puck"));
}

TEST(Templates, InstantiateByNameReturnsTheBuiltTreeAwakeAndPlaced) {
    Trace trace;
    Engine engine;
    // Read from inside awake, because the position after the call would not show whether the tree
    // was placed before or after it woke.
    Vec3 positionInAwake{0};
    engine.templates().add("Rack", [&](Scene& s) -> GameObject& {
        GameObject& root = s.createObject("Rack");
        auto& r = root.addComponent<Recorder>(trace, "root");
        r.onAwake = [&](Recorder& self) { positionInAwake = self.transform().position(); };
        for (const char* name : {"ball1", "ball2"})
            s.createObject(name, &root).addComponent<Recorder>(trace, name);
        return root;
    });
    frames(engine, 1);
    GameObject* rack = engine.instantiate("Rack", Vec3(1, 2, 3), Quat(1, 0, 0, 0));
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->name(), "Rack");
    ASSERT_EQ(rack->transform().children().size(), 2u);
    EXPECT_EQ(positionInAwake, Vec3(1, 2, 3));
    for (Transform* child : rack->transform().children())
        EXPECT_TRUE(child->gameObject().getComponent<Recorder>()->isActiveAndEnabled());
    // Frame 1 is over and no other has run, so the tree was woken inside instantiate itself.
    EXPECT_EQ(countOf(trace, "ball2.awake@1"), 1u);
    EXPECT_EQ(engine.instantiate("Rack")->name(), "Rack");  // a second, separate copy
    // Two copies of a root and two balls, with one recorder on each: 2 * 3 = 6.
    EXPECT_EQ(engine.findObjectsOfType<Recorder>().size(), 6u);
}

TEST(Templates, AnUnknownNameReturnsNullAndMakesNothing) {
    Engine engine;
    engine.templates().add("8Ball", [](Scene& s) -> GameObject& { return s.createObject("8"); });
    EXPECT_EQ(engine.instantiate("9Ball"), nullptr);
    EXPECT_EQ(engine.instantiate("", Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(engine.templates().load("8ball"), nullptr);  // names are case-sensitive
    // The active scene exists though none was opened, and it must stay empty: a failed lookup may
    // not run another template's builder.
    EXPECT_TRUE(engine.activeScene().objects().empty());
}

}  // namespace

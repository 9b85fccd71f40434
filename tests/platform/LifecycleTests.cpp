/*
 * Pins down the order in which components receive their callbacks, from creation to destruction
 * and engine teardown. Recorder components append lines such as "r.awake@1" to a shared Trace, the
 * number being the frame, and the tests compare that trace with an expected one. Two parameterised
 * suites cover birth and end; both use a spawner that acts inside a chosen frame's update, because
 * the moment of a change decides which callbacks still run in that frame. The trace is declared
 * before the engine, since destroying the engine still writes to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Recorder.h"
#include "platform/platform.h"

namespace {

using namespace platform;
using testing_runtime::firstN;
using testing_runtime::frames;
using testing_runtime::only;
using testing_runtime::Recorder;
using testing_runtime::Trace;

// Notes a tick before it waits, so the first one falls in the frame the sequence is started in.
// The loop has no end of its own: it goes on until the engine stops it, and it uses the recorder
// by reference all that time.
Sequence tickEveryFrame(Recorder& r) {
    for (;;) {
        r.note("tick");
        co_await NextFrame{};
    }
}

// A component that runs `act` in its update (or late update) of frame `atFrame`, marking the
// trace before and after so that what happened inside the call can be told apart.
void addSpawner(Engine& engine, Trace& trace, long atFrame, std::function<void()> act,
                bool late = false) {
    auto& s = engine.createObject("spawner").addComponent<Recorder>(trace, "spawner");
    // Leaves the spawner's own update callbacks out of the trace.
    s.recordUpdates = false;
    // The hook outlives this call, so it owns the action and the frame number, but it refers to
    // the caller's trace.
    auto hook = [&trace, atFrame, act = std::move(act)](Recorder& self) {
        const long f = self.engine().time().frameCount();
        // The hook is called every frame; the action runs in the one asked for.
        if (f != atFrame) return;
        trace.push_back("spawn@" + std::to_string(f));
        act();
        trace.push_back("spawned@" + std::to_string(f));
    };
    (late ? s.onLateUpdate : s.onUpdate) = hook;
}

// The name "r" gives the "r." prefix that the birth test filters by, and the object's name "made"
// is what the activation case looks up.
GameObject& makeRecorded(Scene& scene, Trace& trace) {
    GameObject& o = scene.createObject("made");
    o.addComponent<Recorder>(trace, "r");
    return o;
}

struct BirthCase {
    const char* name;
    std::function<void(Engine&, Trace&)> setup;
    // The first callbacks of the new component ("r.") and the spawner's marks, in order.
    Trace expected;
};

class ComponentBirth : public ::testing::TestWithParam<BirthCase> {};

// Each case sets up its way of making a component, then three frames run and the trace is reduced
// to that component's callbacks and the spawner's two marks. A callback between the marks ran
// inside the creating call itself; one after them was left for later in the frame or for the next.
TEST_P(ComponentBirth, AwakeEnableAndStartComeBeforeItsFirstUpdate) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    // Registered for every case, but the builder runs when a case instantiates "T".
    engine.templates().add("T", [&](Scene& s) -> GameObject& { return makeRecorded(s, trace); });
    GetParam().setup(engine, trace);
    frames(engine, 3);
    Trace seen;
    // The spawner's own callbacks start with "spawner.", which none of these prefixes match.
    for (const std::string& e : trace)
        if (e.rfind("r.", 0) == 0 || e.rfind("spawn@", 0) == 0 || e.rfind("spawned@", 0) == 0)
            seen.push_back(e);
    // The expected list sets how far a case is checked; callbacks beyond its length are ignored.
    EXPECT_EQ(firstN(seen, GetParam().expected.size()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ComponentBirth,
    ::testing::Values(
        BirthCase{"MadeBeforeTheFirstFrame",
                  [](Engine& e, Trace& trace) { makeRecorded(e.activeScene(), trace); },
                  {"r.awake@1", "r.onEnable@1", "r.start@1", "r.fixedUpdate@1", "r.fixedUpdate@1",
                   "r.update@1", "r.lateUpdate@1", "r.fixedUpdate@2"}},
        BirthCase{"MadeInASceneBuilder",
                  [](Engine& e, Trace& trace) {
                      // Objects from a scene builder or a template are awake and enabled at once,
                      // hence "@0" before any frame has run. Those made by a bare createObject
                      // wait for frame 1. Start comes with the first frame either way.
                      e.sceneTable().add(1, "Built",
                                         [&trace](Scene& s) { makeRecorded(s, trace); });
                      // A failing ASSERT leaves just this lambda; the test goes on and then fails
                      // on the trace too.
                      ASSERT_TRUE(e.openScene(1));
                  },
                  {"r.awake@0", "r.onEnable@0", "r.start@1", "r.fixedUpdate@1"}},
        BirthCase{"TemplateBeforeTheFirstFrame",
                  [](Engine& e, Trace&) { ASSERT_NE(e.instantiate("T"), nullptr); },
                  {"r.awake@0", "r.onEnable@0", "r.start@1", "r.fixedUpdate@1"}},
        BirthCase{
            "TemplateDuringAnUpdate",
            [](Engine& e, Trace& trace) { addSpawner(e, trace, 2, [&e] { e.instantiate("T"); }); },
            {"spawn@2", "r.awake@2", "r.onEnable@2", "spawned@2", "r.start@2", "r.lateUpdate@2",
             "r.fixedUpdate@3", "r.fixedUpdate@3", "r.update@3"}},
        BirthCase{"CreateObjectDuringAnUpdate",
                  [](Engine& e, Trace& trace) {
                      // Unlike a template's, this object's awake comes after "spawned@2", when the
                      // creating call has returned. It still starts in frame 2 and gets that
                      // frame's late update, but its first update is in frame 3.
                      addSpawner(e, trace, 2,
                                 [&e, &trace] { makeRecorded(e.activeScene(), trace); });
                  },
                  {"spawn@2", "spawned@2", "r.awake@2", "r.onEnable@2", "r.start@2",
                   "r.lateUpdate@2", "r.fixedUpdate@3", "r.fixedUpdate@3", "r.update@3"}},
        BirthCase{
            "CreateObjectDuringALateUpdate",
            [](Engine& e, Trace& trace) {
                // The final argument moves the action to the late update. By then it is too late
                // for frame 2, so even awake waits for frame 3.
                addSpawner(
                    e, trace, 2, [&e, &trace] { makeRecorded(e.activeScene(), trace); }, true);
            },
            {"spawn@2", "spawned@2", "r.awake@3", "r.onEnable@3", "r.start@3", "r.fixedUpdate@3"}},
        BirthCase{"ComponentAddedToALiveObjectDuringAnUpdate",
                  [](Engine& e, Trace& trace) {
                      addSpawner(e, trace, 2, [&e, &trace] {
                          // The spawner's object is already awake, so the new component gets awake
                          // and enable inside addComponent.
                          e.find("spawner")->addComponent<Recorder>(trace, "r");
                      });
                  },
                  {"spawn@2", "r.awake@2", "r.onEnable@2", "spawned@2", "r.start@2",
                   "r.lateUpdate@2", "r.fixedUpdate@3"}},
        // Made after the spawner, so the update loop reaches it after it was switched on.
        BirthCase{"InactiveObjectActivatedDuringAnUpdate",
                  [](Engine& e, Trace& trace) {
                      addSpawner(e, trace, 2, [&e] {
                          for (const auto& o : e.activeScene().objects())
                              if (o->name() == "made") o->setActive(true);
                      });
                      // Switched off before the first frame, the object has had no awake by frame
                      // 2. The activation then delivers awake and enable inside setActive.
                      makeRecorded(e.activeScene(), trace).setActive(false);
                  },
                  {"spawn@2", "r.awake@2", "r.onEnable@2", "spawned@2", "r.start@2",
                   "r.lateUpdate@2", "r.fixedUpdate@3"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A parent "p" with a child "o" that carries the recorder; the recorder ticks a sequence every
// frame from its start. At frame 3 (in the spawner's update) `stop` runs; after frame 4, `resume`.
struct EndCase {
    const char* name;
    std::function<void(Engine&, GameObject& parent, GameObject& child, Recorder&)> stop;
    // Empty for the destroying cases, where nothing is left to switch on again; the test checks
    // for that before calling it.
    std::function<void(GameObject& parent, GameObject& child, Recorder&)> resume;
    Trace expected;
};

class ComponentEnd : public ::testing::TestWithParam<EndCase> {};

// Frames 1 and 2 run undisturbed, `stop` acts in frame 3, and `resume` comes between frames 4 and
// 5, so its callbacks are still stamped 4. Three more frames follow to show that nothing else
// happens.
TEST_P(ComponentEnd, DisablesOnceStopsItsSequencesAndReEnablesWithoutASecondStart) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.createObject("p");
    GameObject& child = engine.activeScene().createObject("o", &parent);
    auto& r = child.addComponent<Recorder>(trace, "r");
    r.recordUpdates = false;
    // Start is the one place that begins the sequence. After the component is enabled again there
    // is no second start, so a tick after frame 4 would mean that the old sequence had survived.
    r.onStart = [](Recorder& self) { self.startSequence(tickEveryFrame(self), "tick"); };
    const auto& c = GetParam();
    addSpawner(engine, trace, 3, [&] { c.stop(engine, parent, child, r); });
    frames(engine, 4);
    if (c.resume) c.resume(parent, child, r);
    frames(engine, 3);
    // The whole trace is compared, not just its beginning, so a second onDisable or a late tick
    // fails the test.
    EXPECT_EQ(only(trace, "r."), c.expected);
}

// There is no tick in frame 3: the component is disabled in the update, before the sequences of
// that frame go on.
const Trace kDisabledThenEnabled = {"r.awake@1", "r.onEnable@1",  "r.start@1",   "r.tick@1",
                                    "r.tick@2",  "r.onDisable@3", "r.onEnable@4"};
// Destruction waits for the end of the frame, so the sequence still ticks in frame 3.
const Trace kDestroyed = {"r.awake@1", "r.onEnable@1", "r.start@1",     "r.tick@1",
                          "r.tick@2",  "r.tick@3",     "r.onDisable@3", "r.onDestroy@3"};

// Three ways of switching off share one expected trace and three ways of destroying share the
// other: the component must not be able to tell whether it, its object or its parent was the
// target.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ComponentEnd,
    ::testing::Values(
        EndCase{"DeactivateItsObject",
                [](Engine&, GameObject&, GameObject& o, Recorder&) { o.setActive(false); },
                [](GameObject&, GameObject& o, Recorder&) { o.setActive(true); },
                kDisabledThenEnabled},
        EndCase{"DeactivateItsParent",
                [](Engine&, GameObject& p, GameObject&, Recorder&) { p.setActive(false); },
                [](GameObject& p, GameObject&, Recorder&) { p.setActive(true); },
                kDisabledThenEnabled},
        EndCase{"DisableTheComponent",
                [](Engine&, GameObject&, GameObject&, Recorder& r) { r.setEnabled(false); },
                [](GameObject&, GameObject&, Recorder& r) { r.setEnabled(true); },
                kDisabledThenEnabled},
        EndCase{"DestroyItsObject",
                [](Engine& e, GameObject&, GameObject& o, Recorder&) { e.destroy(o); }, nullptr,
                kDestroyed},
        EndCase{"DestroyItsParent",
                [](Engine& e, GameObject& p, GameObject&, Recorder&) { e.destroy(p); }, nullptr,
                kDestroyed},
        EndCase{"DestroyTheComponent",
                [](Engine& e, GameObject&, GameObject&, Recorder& r) { e.destroy(r); }, nullptr,
                kDestroyed}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// An object is live when its own switch and its parent's are both on, and switching the parent
// leaves the child's own switch alone.
TEST(Lifecycle, ReactivatingAnInactiveParentDoesNotWakeAnInactiveChild) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.createObject("p");
    GameObject& child = engine.activeScene().createObject("c", &parent);
    child.addComponent<Recorder>(trace, "r").recordUpdates = false;
    child.setActive(false);
    parent.setActive(false);
    frames(engine, 1);
    parent.setActive(true);
    frames(engine, 1);
    EXPECT_TRUE(only(trace, "r.").empty());
    child.setActive(true);
    frames(engine, 1);
    // The child is switched on after frame 2 has ended, so awake and enable come at once with that
    // number, and start waits for frame 3.
    EXPECT_EQ(only(trace, "r."), (Trace{"r.awake@2", "r.onEnable@2", "r.start@3"}));
}

// Someone else's references to a destroyed object, its child and its components, and to a
// component destroyed on its own, checked within the frame and after it.
TEST(Lifecycle, RefsToDestroyedThingsReadPresentUntilTheEndOfTheFrameThenAbsent) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& doomed = engine.createObject("doomed");
    GameObject& child = engine.activeScene().createObject("child", &doomed);
    auto& onDoomed = doomed.addComponent<Recorder>(trace, "a");
    auto& onChild = child.addComponent<Recorder>(trace, "b");
    GameObject& keeper = engine.createObject("keeper");
    auto& removed = keeper.addComponent<Recorder>(trace, "c");
    const Ref<GameObject> refDoomed = &doomed, refChild = &child, refKeeper = &keeper;
    const Ref<Recorder> refA = &onDoomed, refB = &onChild, refC = &removed;
    // Converting a reference to the base type must keep it tied to the same object, so this one
    // has to go absent along with refB.
    const Ref<Component> refAsBase = refB;

    // Starts false, so the test also fails if the late update of frame 2 does not run.
    bool sawPresentInLateUpdate = false;
    auto& watcher = engine.createObject("watcher").addComponent<Recorder>(trace, "w");
    watcher.recordUpdates = false;
    watcher.onUpdate = [&](Recorder& self) {
        if (self.engine().time().frameCount() != 2) return;
        // Destroying the parent takes the child and both their components along. The component on
        // "keeper" is destroyed on its own and leaves its object alive.
        self.engine().destroy(doomed);
        self.engine().destroy(removed);
    };
    watcher.onLateUpdate = [&](Recorder& self) {
        if (self.engine().time().frameCount() != 2) return;
        // The presence checks come first, so refChild is not followed unless it is still there.
        sawPresentInLateUpdate = refDoomed && refChild && refA && refB && refC && refAsBase &&
                                 refChild->name() == "child" && doomed.destroyPending();
    };
    frames(engine, 2);
    EXPECT_TRUE(sawPresentInLateUpdate);
    for (bool present :
         {bool(refDoomed), bool(refChild), bool(refA), bool(refB), bool(refC), bool(refAsBase)})
        EXPECT_FALSE(present);
    EXPECT_EQ(refDoomed.get(), nullptr);
    EXPECT_EQ(refA.get(), nullptr);
    // An ASSERT, because the next line follows the reference.
    ASSERT_TRUE(refKeeper);
    EXPECT_EQ(refKeeper->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.find("doomed"), nullptr);
    EXPECT_EQ(engine.find("child"), nullptr);
    EXPECT_TRUE(engine.findObjectsOfType<Recorder>().size() == 1);  // the watcher
    // A Ref made from a dead one stays absent too.
    EXPECT_FALSE(Ref<Component>(refA));
    // More frames give a repeated destruction the chance to show; onDestroy must have come once.
    frames(engine, 2);
    EXPECT_EQ(testing_runtime::countOf(trace, "a.onDestroy"), 1u);
}

TEST(Lifecycle, DestroyCallbacksMayDestroyMoreAndEverythingGoesInTheSameFrame) {
    Trace trace;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& first = engine.createObject("first");
    GameObject& second = engine.createObject("second");
    auto& a = first.addComponent<Recorder>(trace, "a");
    second.addComponent<Recorder>(trace, "b").recordUpdates = false;
    a.recordUpdates = false;
    // This runs while the engine is already destroying the first object, so the request arrives in
    // the middle of that work. It must be handled before frame 1 ends rather than be left for
    // frame 2, as the "@1" below shows.
    a.onDestroyed = [&second](Recorder& self) { self.engine().destroy(second); };
    const Ref<GameObject> refSecond = &second;
    engine.destroy(first);
    frames(engine, 1);
    EXPECT_FALSE(refSecond);
    EXPECT_EQ(only(trace, "b.").back(), "b.onDestroy@1");
}

// The engine is going away: callbacks that look around must still find a world to look at.
TEST(Lifecycle, TearingDownTheEngineLetsOnDisableAndOnDestroyUseTheEngine) {
    Trace trace;
    {
        // The inner scope ends the engine, and so triggers the teardown, before the trace is
        // checked.
        Engine engine;
        engine.dontDestroyOnLoad(engine.createObject("kept"));
        // The braces are evaluated from left to right. The kept object is looked up by name, which
        // shows that find also reaches objects outside the active scene.
        for (GameObject* o : {&engine.createObject("plain"), engine.find("kept")}) {
            auto& r = o->addComponent<Recorder>(trace, o->name());
            r.onDestroyed = [](Recorder& self) {
                self.note(std::string(self.engine().find("kept") ? "sees" : "misses") + "-" +
                          self.engine().activeScene().name());
            };
        }
        frames(engine, 1);
    }
    EXPECT_EQ(testing_runtime::countOf(trace, "plain.onDestroy"), 1u);
    EXPECT_EQ(testing_runtime::countOf(trace, "kept.onDestroy"), 1u);
    // The plain object's callback must still find the kept one and the active scene, so neither
    // may be gone by the time it runs.
    EXPECT_EQ(testing_runtime::countOf(trace, "plain.sees-Untitled"), 1u);
}

}  // namespace

/*
 * Checks when sequences, the coroutines a component runs, start, resume and stop. Recorders write
 * entries of the form name.event@frame into a shared trace, and the tests compare those entries
 * with the exact frames expected. A test usually sets a handler such as onStart, which starts
 * sequences once frames are run, then acts between frames and reads the trace. The order within a
 * frame matters as well: several results depend on one sequence being resumed before another.
 */
#include <gtest/gtest.h>

#include <functional>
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

// Does not run until startSequence takes it. Started in frame 2 it notes "first" at 2, "second" at
// 3 and "third" at 4, then ends by itself.
Sequence twoSteps(Recorder& r) {
    r.note("first");
    co_await NextFrame{};
    r.note("second");
    co_await NextFrame{};
    r.note("third");
}

// Has no end of its own, so its last tick shows exactly when something stopped it.
Sequence ticks(Recorder& r) {
    for (;;) {
        r.note("tick");
        co_await NextFrame{};
    }
}

// A recorder "r" that logs only its sequences' notes and its enable changes.
class Sequences : public ::testing::Test {
protected:
    Recorder& makeRecorder(const char* name = "r") {
        auto& r = engine.createObject(name).addComponent<Recorder>(trace, name);
        r.recordUpdates = false;
        return r;
    }
    // Matches the whole event name between the dot and the @, for a recorder of any name.
    Trace notes(const std::string& what) const {
        Trace out;
        for (const std::string& e : trace)
            if (e.find("." + what + "@") != std::string::npos) out.push_back(e);
        return out;
    }

    // Declared before the engine so that it is destroyed after it: the engine's recorders write
    // here and must not outlive it.
    Trace trace;
    Engine engine;
};

struct StartCase {
    const char* name;
    // Starts twoSteps on the recorder from somewhere in frame 2 (or when it wakes there).
    std::function<void(Engine&, Recorder&)> arrange;
};

class SequenceStart : public Sequences, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SequenceStart, RunsToItsFirstWaitAtOnceAndResumesOncePerLaterFrame) {
    // Made a frame before the recorder under test, so that its sequences are resumed first in the
    // case that starts one from another.
    makeRecorder("host");
    frames(engine, 1);
    auto& r = makeRecorder();
    GetParam().arrange(engine, r);
    // Runs frames 2 to 5, one more than the sequence needs, so a note repeated after its end would
    // show.
    frames(engine, 4);
    EXPECT_EQ(only(trace, "r.first"), Trace{"r.first@2"});
    EXPECT_EQ(only(trace, "r.second"), Trace{"r.second@3"});
    EXPECT_EQ(only(trace, "r.third"), Trace{"r.third@4"});
}

INSTANTIATE_TEST_SUITE_P(
    Sequence, SequenceStart,
    ::testing::Values(StartCase{"InAwake",
                                [](Engine&, Recorder& r) {
                                    r.onAwake = [](Recorder& self) {
                                        self.startSequence(twoSteps(self));
                                    };
                                }},
                      StartCase{"InStart",
                                [](Engine&, Recorder& r) {
                                    r.onStart = [](Recorder& self) {
                                        self.startSequence(twoSteps(self));
                                    };
                                }},
                      StartCase{"InUpdate",
                                [](Engine&, Recorder& r) {
                                    // The counter lives in the handler and lets only the first
                                    // update start a sequence; otherwise each frame would start
                                    // another.
                                    r.onUpdate = [n = 0](Recorder& self) mutable {
                                        if (n++ == 0) self.startSequence(twoSteps(self));
                                    };
                                }},
                      StartCase{"InLateUpdate",
                                [](Engine&, Recorder& r) {
                                    r.onLateUpdate = [n = 0](Recorder& self) mutable {
                                        if (n++ == 0) self.startSequence(twoSteps(self));
                                    };
                                }},
                      // From a sequence of a component that is resumed before this one, in frame 2.
                      StartCase{"FromAnotherSequence",
                                [](Engine& e, Recorder& r) {
                                    e.find("host")->getComponent<Recorder>()->startSequence(
                                        [](Recorder& target) -> Sequence {
                                            co_await NextFrame{};
                                            // The target's own turn to resume comes later in this
                                            // same frame. The new sequence must not be resumed
                                            // then, or "second" would read 2 instead of 3.
                                            target.startSequence(twoSteps(target));
                                        }(r));
                                }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Sequences, WaitUntilResumesOnTheFrameItsConditionFirstHoldsCheckingOncePerFrame) {
    auto& r = makeRecorder();
    bool open = false;
    int checks = 0;
    r.onUpdate = [&](Recorder& self) {
        // Opened during the update of frame 5 and noticed in that same frame, so conditions are
        // checked after updates.
        if (self.engine().time().frameCount() == 5) open = true;
    };
    r.onStart = [&](Recorder& self) {
        // Everything is passed as a parameter, not captured: the lambda object is gone after this
        // statement, while the coroutine keeps its parameters across waits.
        self.startSequence([](Recorder& s, bool& o, int& n) -> Sequence {
            // The comma counts the check and then returns the flag. Starting in frame 1 makes no
            // check, which is why the count is 4.
            co_await WaitUntil{[&] { return ++n, o; }};
            s.note("opened");
        }(self, open, checks));
    };
    frames(engine, 8);
    EXPECT_EQ(notes("opened"), Trace{"r.opened@5"});
    EXPECT_EQ(checks, 4);  // frames 2..5
}

TEST_F(Sequences, StoppedByHandleItNeverResumesAndItsHandleReadsStopped) {
    auto& r = makeRecorder();
    SequenceHandle handle, other;
    r.onStart = [&](Recorder& self) {
        handle = self.startSequence(ticks(self), "ticks");
        other = self.startSequence(twoSteps(self), "other");
    };
    frames(engine, 2);
    ASSERT_TRUE(r.isSequenceRunning(handle));
    // Stopped between frames 2 and 3, so the tick of frame 2 is the last.
    r.stopSequence(handle);
    EXPECT_FALSE(r.isSequenceRunning(handle));
    frames(engine, 3);
    EXPECT_EQ(notes("tick"), (Trace{"r.tick@1", "r.tick@2"}));
    EXPECT_EQ(notes("third"), Trace{"r.third@3"});  // the other one ran on
    EXPECT_FALSE(r.isSequenceRunning(other));       // and has ended
    r.stopSequence(handle);                         // stale handles are harmless
    r.stopSequence(other);
    r.stopSequence(SequenceHandle{});
}

TEST_F(Sequences, ASequenceThatStopsItselfOrItsComponentEndsAtItsNextWait) {
    auto& r = makeRecorder();
    SequenceHandle self1;
    r.onStart = [&](Recorder& self) {
        self1 = self.startSequence([](Recorder& s, SequenceHandle& me) -> Sequence {
            // The handle is assigned only when startSequence returns, and the sequence runs up to
            // its first wait inside that call. Without this wait it would stop an empty handle.
            co_await NextFrame{};
            // Stopping does not cut the running code short; it goes on to the next co_await and is
            // never resumed from there.
            s.stopSequence(me);
            co_await NextFrame{};
            s.note("afterSelfStop");
        }(self, self1));
        self.startSequence([](Recorder& s) -> Sequence {
            co_await NextFrame{};
            co_await NextFrame{};
            s.stopAllSequences();
            co_await NextFrame{};
            s.note("afterStopAll");
        }(self));
        self.startSequence(ticks(self));
    };
    frames(engine, 6);
    EXPECT_FALSE(r.isSequenceRunning(self1));
    EXPECT_TRUE(notes("afterSelfStop").empty());
    EXPECT_TRUE(notes("afterStopAll").empty());
    // Stopped in frame 3 by the second sequence, which runs before it in that frame.
    EXPECT_EQ(notes("tick"), (Trace{"r.tick@1", "r.tick@2"}));
}

TEST_F(Sequences, ASequenceThatDeactivatesItsObjectIsStoppedAndStaysStoppedWhenReactivated) {
    auto& r = makeRecorder();
    r.onStart = [](Recorder& self) {
        self.startSequence([](Recorder& s) -> Sequence {
            co_await NextFrame{};
            // Happens in frame 2 before the ticks sequence has its turn, so the only tick is the
            // one from frame 1.
            s.gameObject().setActive(false);
            co_await NextFrame{};
            s.note("afterDeactivation");
        }(self));
        self.startSequence(ticks(self));
    };
    frames(engine, 3);
    // Still counted as frame 3, since no new frame has begun. onStart does not run a second time,
    // so nothing restarts the sequences.
    r.gameObject().setActive(true);
    frames(engine, 3);
    EXPECT_TRUE(notes("afterDeactivation").empty());
    EXPECT_EQ(notes("tick"), Trace{"r.tick@1"});
    EXPECT_EQ(only(trace, "r.on"), (Trace{"r.onEnable@1", "r.onDisable@2", "r.onEnable@3"}));
}

TEST_F(Sequences, InvokeCallsOnceAfterTheDelayUnlessTheComponentIsDisabledFirst) {
    auto& called = makeRecorder("called");
    auto& cancelled = makeRecorder("cancelled");
    frames(engine, 1);
    called.invoke([&] { called.note("invoked"); }, 0.5f);
    // A delay of zero still waits for the next frame and is not called inside invoke: asked in
    // frame 1, it runs in frame 2.
    called.invoke([&] { called.note("soon"); }, 0.0f);
    cancelled.invoke([&] { cancelled.note("invoked"); }, 0.5f);
    frames(engine, 10);
    // Disabling drops the pending call for good, and enabling again at once does not bring it
    // back.
    cancelled.setEnabled(false);
    cancelled.setEnabled(true);
    frames(engine, 40);
    EXPECT_EQ(notes("soon"), Trace{"called.soon@2"});
    // Half a second is 30 frames of 1/60 s, counted from frame 1. The run goes on to frame 51, so
    // a late or repeated call would be seen.
    EXPECT_EQ(notes("invoked"), Trace{"called.invoked@31"});
}

TEST_F(Sequences, StartingOnAnInactiveComponentLogsAndRunsNothing) {
    auto& r = makeRecorder();
    frames(engine, 1);
    r.gameObject().setActive(false);
    // Cleared so that the single line counted below can only come from the refused start.
    engine.log().clear();
    // The coroutine is created but refused, so not even the part before its first wait runs, and
    // the handle returned is empty.
    const SequenceHandle h = r.startSequence(ticks(r), "ticks");
    EXPECT_FALSE(h);
    EXPECT_FALSE(r.isSequenceRunning(h));
    EXPECT_EQ(engine.log().lines().size(), 1u);
    frames(engine, 2);
    EXPECT_TRUE(notes("tick").empty());
}

}  // namespace

// Cost of the cue's aim update and of the shot preview's restart, on a full eight-ball table.
// An aim update is one sphere cast plus line updates; holding the aim still must start no new
// simulation (sims_per_aim 0), a changed aim starts exactly one (sims_per_aim 1).

#include <benchmark/benchmark.h>

#include "common/MatchContext.h"
#include "cue/CapaFantasma.h"
#include "cue/PoolCue.h"
#include "platform/platform.h"
#include "scenes/CueBuilder.h"
#include "scenes/GhostBallTemplates.h"
#include "scenes/TableBuilder.h"
#include "table/WhiteBall.h"

namespace {

using platform::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr float kBallY = -2.3f;

// A match table with its cue, the preview switched on, the cue ball facing a ball one unit
// ahead and the rest of the rack in place.
struct AimTable {
    platform::Engine engine;
    PoolCue* cue = nullptr;
    CapaFantasma* preview = nullptr;
    WhiteBall* white = nullptr;

    AimTable() {
        GhostBallTemplates::registerAll(engine);
        engine.sceneTable().add(5, "Table", [](platform::Scene& s) {
            TableBuilder::build(s, TableDef::eightBall());
            CueBuilder::build(s);
        });
        engine.openScene(5);
        for (int i = 0; i < 6; ++i) engine.frame(kFrame);
        cue = engine.findObjectOfType<PoolCue>();
        preview = engine.findObjectOfType<CapaFantasma>();
        white = engine.findObjectOfType<WhiteBall>();
        platform::GameObject* target = engine.find("Ball3");
        target->transform().setPosition(Vec3(-10, kBallY, 0));
        white->transform().setPosition(Vec3(-11, kBallY, 0));
        hubOf(engine.activeScene()).ActiveGhostLayer();
        for (int i = 0; i < 60; ++i) engine.frame(kFrame);
    }
    void face(float yawDegrees) {
        white->transform().setRotation(platform::quatFromEuler({0, yawDegrees, 0}));
    }
};

void reportSimulations(benchmark::State& state, long before, const AimTable& t) {
    state.counters["sims_per_aim"] = benchmark::Counter(
        double(t.preview->simulationCount() - before) / double(state.iterations()));
    state.counters["aims_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AimUpdateHeld(benchmark::State& state) {
    AimTable t;
    t.face(90);
    t.cue->handleRotate();
    const long before = t.preview->simulationCount();
    for (auto _ : state) t.cue->handleRotate();
    reportSimulations(state, before, t);
}
BENCHMARK(BM_AimUpdateHeld);

// Turning between two aims that both take the ball: every update restarts the preview.
void BM_AimUpdateWithPreviewRestart(benchmark::State& state) {
    AimTable t;
    const long before = t.preview->simulationCount();
    bool left = false;
    for (auto _ : state) {
        t.face((left = !left) ? 89.0f : 91.0f);
        t.cue->handleRotate();
    }
    reportSimulations(state, before, t);
}
BENCHMARK(BM_AimUpdateWithPreviewRestart);

// Whole frames (two physics steps, sixteen balls and the ghosts) with and without a rotate
// request per frame: the share of a frame that a held aim costs.
void BM_FrameIdle(benchmark::State& state) {
    AimTable t;
    t.face(90);
    for (auto _ : state) t.engine.frame(kFrame);
    state.counters["frames_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameIdle);

void BM_FrameWithHeldAimRequest(benchmark::State& state) {
    AimTable t;
    t.face(90);
    t.cue->requestRotate();
    t.engine.frame(kFrame);
    const long before = t.preview->simulationCount();
    for (auto _ : state) {
        t.cue->requestRotate();
        t.engine.frame(kFrame);
    }
    reportSimulations(state, before, t);
}
BENCHMARK(BM_FrameWithHeldAimRequest);

}  // namespace

BENCHMARK_MAIN();

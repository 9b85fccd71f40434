// What the computer's shot search costs a frame, on full tables. A search runs one step per
// frame with the game at four times its speed, so each of its frames also carries a dozen
// physics steps: the frames of a whole search (longest_frame_us, mean_frame_us) are set beside
// frames at the same speed without a search (BM_FrameAtSearchSpeed), and the geometric search's
// steps are timed on their own as well (longest_step_us). Figures in microseconds of wall time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "../tests/ai/ShotRecorder.h"
#include "ai/AI_CapaFantasma.h"
#include "ai/GeometricSearch.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "scenes/AiSearchBuilder.h"
#include "scenes/TableBuilder.h"

namespace {

constexpr float kFrame = 1.0f / 60;
using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// A table with the search and a stand-in computer player whose candidates are every ball.
struct SearchTable {
    platform::Engine engine;
    ShotRecorder* player = nullptr;
    AI_CapaFantasma* search = nullptr;

    SearchTable(int scene, TableDef (*def)()) {
        engine.settings().setInt(SettingsKeys::nomAI, 1);
        engine.sceneTable().add(scene, "Table", [def](platform::Scene& s) {
            TableBuilder::build(s, def());
            AiSearchBuilder::add(s);
            s.createObject("Computer").addComponent<ShotRecorder>();
        });
        engine.openScene(scene);
        for (int i = 0; i < 30; ++i) engine.frame(kFrame);
        player = engine.findObjectOfType<ShotRecorder>();
        search = engine.findObjectOfType<AI_CapaFantasma>();
        player->m_whiteBall = engine.findObjectOfType<WhiteBall>();
        for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
            if (!b->isCueBall()) player->bolasUtiles.emplace_back(b);
        search->Iniciar();
    }
};

void searchFrames(benchmark::State& state, int level, int scene, TableDef (*def)()) {
    SearchTable t(scene, def);
    double longest = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        t.player->shots.clear();
        t.search->startSearch(level == 1 ? SearchRoutine::Simulated : SearchRoutine::Geometric);
        while (t.player->shots.empty()) {
            const Clock::time_point t0 = Clock::now();
            t.engine.frame(kFrame);
            const double us = microsecondsSince(t0);
            longest = std::max(longest, us);
            total += us;
            ++frames;
        }
    }
    state.counters["longest_frame_us"] = longest;
    state.counters["mean_frame_us"] = total / double(std::max(frames, 1L));
    state.counters["frames_per_search"] = double(frames) / double(state.iterations());
}

void BM_SimulatedSearchEightBall(benchmark::State& state) {
    searchFrames(state, 1, SceneIndex::EightBallClassic, &TableDef::eightBall);
}
BENCHMARK(BM_SimulatedSearchEightBall)->Unit(benchmark::kMillisecond);

void BM_GeometricSearchEightBall(benchmark::State& state) {
    searchFrames(state, 2, SceneIndex::EightBallClassic, &TableDef::eightBall);
}
BENCHMARK(BM_GeometricSearchEightBall)->Unit(benchmark::kMillisecond);

void BM_SimulatedSearchSnooker(benchmark::State& state) {
    searchFrames(state, 1, SceneIndex::Snooker, &TableDef::snooker);
}
BENCHMARK(BM_SimulatedSearchSnooker)->Unit(benchmark::kMillisecond);

void BM_GeometricSearchSnooker(benchmark::State& state) {
    searchFrames(state, 2, SceneIndex::Snooker, &TableDef::snooker);
}
BENCHMARK(BM_GeometricSearchSnooker)->Unit(benchmark::kMillisecond);

// The same frames without a search: what the physics alone costs at the search's speed.
void BM_FrameAtSearchSpeed(benchmark::State& state) {
    SearchTable t(SceneIndex::Snooker, &TableDef::snooker);
    t.engine.time().timeScale = AI_CapaFantasma::kSearchTimeScale;
    double longest = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        t.engine.frame(kFrame);
        longest = std::max(longest, microsecondsSince(t0));
    }
    state.counters["longest_frame_us"] = longest;
}
BENCHMARK(BM_FrameAtSearchSpeed);

// The geometric search's own steps, called one after another without the frames around them.
void BM_GeometricStepsSnooker(benchmark::State& state) {
    SearchTable t(SceneIndex::Snooker, &TableDef::snooker);
    t.search->AI_player = t.player;
    const ServedPlayer player(t.search->AI_player);
    double longest = 0;
    long steps = 0;
    for (auto _ : state) {
        GeometricSearch search(t.search->probe(), player);
        for (bool chosen = false; !chosen; ++steps) {
            const Clock::time_point t0 = Clock::now();
            chosen = search.step().has_value();
            longest = std::max(longest, microsecondsSince(t0));
        }
    }
    state.counters["longest_step_us"] = longest;
    state.counters["steps_per_search"] = double(steps) / double(state.iterations());
}
BENCHMARK(BM_GeometricStepsSnooker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

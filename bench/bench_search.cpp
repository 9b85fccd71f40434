// What the computer's shot search costs a frame, on full tables. A search runs one step per
// frame with the game at four times its speed, so each of its frames also carries a dozen
// physics steps: the frames of a whole search (longest_frame_us, mean_frame_us) are set beside
// frames at the same speed without a search (BM_FrameAtSearchSpeed), and the geometric search's
// steps are timed on their own as well (longest_step_us). The master's search runs at the game's
// own speed in the real match scene, with its computer player, from tables whose balls are
// scattered afresh each time, as does the carom search of level 2, the given searches' dearest
// frame: the master's frames (longest_frame_us, mean_frame_us) are set beside theirs, and its
// decisions are timed as a window would see them, in frames of 1/60 s
// (decision_frames), and as a headless run does, in wall time (decision_ms). Figures in
// microseconds of wall time unless named otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "../tests/ai/ShotRecorder.h"
#include "ai/AIPlayer.h"
#include "ai/AI_CapaFantasma.h"
#include "ai/GeometricSearch.h"
#include "common/RunState.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "scenes/AiSearchBuilder.h"
#include "scenes/GameScenes.h"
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

// A computer at `level` in the real match scene, the balls scattered over the bed by `seed` so
// that no break is to play, and its search timed from its first frame to its shot.
struct Decision {
    double longestFrameUs = 0, totalFrameUs = 0, wallMs = 0;
    long frames = 0;
};

Decision decision(int scene, int level, unsigned seed) {
    platform::Engine engine;
    RunState::of(engine).isUk = true;
    GameScenes::registerAll(engine);
    engine.settings().setInt(SettingsKeys::nomHumans, 0);
    engine.settings().setInt(SettingsKeys::nomAI, 1);
    engine.settings().setInt(SettingsKeys::AIlevel, level);
    engine.openScene(scene);
    engine.frame(kFrame);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(-12.8f, -2.4f), z(-2.4f, 2.5f);
    std::vector<platform::Vec3> taken;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        platform::Vec3 p(0);
        for (bool free = false; !free;) {
            p = platform::Vec3(x(random), -2.3f, z(random));
            free = true;
            for (const platform::Vec3& q : taken) free = free && platform::distance(p, q) > 0.3f;
        }
        taken.push_back(p);
        b->transform().setPosition(p);
    }
    const AI_CapaFantasma* search = engine.findObjectOfType<AI_CapaFantasma>();
    Decision d;
    bool started = false;
    for (int i = 0; i < 60 * 120; ++i) {
        const Clock::time_point t0 = Clock::now();
        engine.frame(kFrame);
        const double us = microsecondsSince(t0);
        const bool searching = search && search->searching();
        if (!searching && started) break;
        if (!searching) continue;
        started = true;
        d.longestFrameUs = std::max(d.longestFrameUs, us);
        d.totalFrameUs += us;
        d.wallMs += us / 1000;
        ++d.frames;
    }
    return d;
}

void decisionFrames(benchmark::State& state, int scene, int level) {
    double longest = 0, total = 0;
    long frames = 0;
    std::vector<double> wall, counts;
    unsigned seed = 1;
    for (auto _ : state) {
        const Decision d = decision(scene, level, seed++);
        longest = std::max(longest, d.longestFrameUs);
        total += d.totalFrameUs;
        frames += d.frames;
        wall.push_back(d.wallMs);
        counts.push_back(double(d.frames));
    }
    const auto percentile = [](std::vector<double> v, double share) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[std::min(v.size() - 1, std::size_t(share * double(v.size())))];
    };
    state.counters["longest_frame_us"] = longest;
    state.counters["mean_frame_us"] = total / double(std::max(frames, 1L));
    state.counters["decision_frames_median"] = percentile(counts, 0.5);
    state.counters["decision_frames_p95"] = percentile(counts, 0.95);
    state.counters["decision_ms_median"] = percentile(wall, 0.5);
    state.counters["decision_ms_p95"] = percentile(wall, 0.95);
}

void BM_CaromSearchLevelTwo(benchmark::State& state) {
    decisionFrames(state, SceneIndex::ThreeCushion, 2);
}
BENCHMARK(BM_CaromSearchLevelTwo)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MasterSearchEightBall(benchmark::State& state) {
    decisionFrames(state, SceneIndex::EightBallClassic, SettingsKeys::kMasterLevel);
}
BENCHMARK(BM_MasterSearchEightBall)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MasterSearchNineBall(benchmark::State& state) {
    decisionFrames(state, SceneIndex::NineBall, SettingsKeys::kMasterLevel);
}
BENCHMARK(BM_MasterSearchNineBall)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MasterSearchSnooker(benchmark::State& state) {
    decisionFrames(state, SceneIndex::Snooker, SettingsKeys::kMasterLevel);
}
BENCHMARK(BM_MasterSearchSnooker)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

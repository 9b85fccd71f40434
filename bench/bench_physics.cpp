// Cost of the table's physics: one physics step with sixteen balls rolling (ns per step and per
// ball), and a full-power break played headless until every ball is done, as simulated seconds
// per wall-clock second of the whole frame loop (fixed updates of the ball components, Bullet,
// updates), at the engine's physics step.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

#include "core/staticValues.h"
#include "platform/platform.h"
#include "scenes/TableBuilder.h"
#include "table/WhiteBall.h"

namespace {

using platform::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr int kTableScene = 3;

std::unique_ptr<platform::Engine> openTable(const TableDef& def) {
    staticValues::isPause = false;
    auto engine = std::make_unique<platform::Engine>();
    engine->sceneTable().add(kTableScene, "Table",
                             [def](platform::Scene& s) { TableBuilder::build(s, def); });
    engine->openScene(kTableScene);
    for (int i = 0; i < 6; ++i) engine->frame(kFrame);
    return engine;
}

// Spreads the balls over the table in a 4 x 4 grid and sends each off rolling at 3 to 8
// units/s in a random direction.
void launchAll(platform::Engine& engine, const TableDef& def, std::mt19937& random) {
    std::uniform_real_distribution<float> heading(0, 2 * 3.14159265f), speed(3, 8);
    int i = 0;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        const float x = def.clothMinX + def.length() * (0.5f + float(i % 4)) / 4;
        const float z = def.clothMinZ + def.width() * (0.5f + float(i / 4 % 4)) / 4;
        b->transform().setPosition(Vec3(x, def.ballY, z));
        const float a = heading(random);
        const Vec3 v = Vec3(std::cos(a), 0, std::sin(a)) * speed(random);
        b->m_rigidbody->setVelocity(v);
        b->m_rigidbody->setAngularVelocity(glm::cross(Vec3(0, 1, 0), v) / def.ballRadius);
        ++i;
    }
}

// One Bullet step of the table (moved transforms in, step, transforms out, contact reports)
// with sixteen balls rolling; the balls are spread and launched again every simulated second,
// outside the timing.
void BM_PhysicsStepSixteenRollingBalls(benchmark::State& state) {
    const TableDef def = TableDef::eightBall();
    auto engine = openTable(def);
    platform::PhysicsWorld& physics = engine->physics();
    const float dt = engine->time().fixedDeltaTime;
    const int perLaunch = int(std::lround(1 / dt));
    std::mt19937 random(3);
    launchAll(*engine, def, random);
    const int balls = int(engine->findObjectsOfType<PoolBall>().size());
    int sinceLaunch = 0;
    Clock::duration busy{};
    for (auto _ : state) {
        if (++sinceLaunch == perLaunch) {
            state.PauseTiming();
            launchAll(*engine, def, random);
            sinceLaunch = 0;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        physics.step(dt);
        busy += Clock::now() - t0;
    }
    const double ns = std::chrono::duration<double, std::nano>(busy).count();
    state.counters["balls"] = balls;
    state.counters["ns_per_step"] = ns / double(state.iterations());
    state.counters["ns_per_ball"] = ns / double(state.iterations()) / balls;
    state.counters["step_s"] = dt;
}
BENCHMARK(BM_PhysicsStepSixteenRollingBalls);

// A full-power break (impulse 10 at the apex ball, give or take a hair), frames of 1/60 s until
// every ball is done.
// Each iteration is one break on a freshly built table; building it is not timed.
void BM_FullPowerBreakUntilRest(benchmark::State& state) {
    const TableDef def = TableDef::eightBall();
    double simulated = 0, wall = 0;
    long steps = 0;
    int pocketed = 0, breakNumber = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = openTable(def);
        WhiteBall* white = engine->findObjectOfType<WhiteBall>();
        Vec3 aim = engine->find("Ball1")->transform().position() - white->transform().position();
        aim.y = 0;
        // Five breaks a hair apart, so that the figures are not those of a single break.
        aim.z += 0.005f * float(breakNumber++ % 5 - 2);
        const long stepsBefore = engine->physics().stepCount();
        state.ResumeTiming();

        const auto t0 = Clock::now();
        white->fireBall(platform::normalizeOrZero(aim) * 10.0f);
        int frames = 0;
        bool done = false;
        while (!done && frames < 60 * 60) {
            engine->frame(kFrame);
            ++frames;
            done = true;
            for (PoolBall* b : engine->findObjectsOfType<PoolBall>())
                if (!b->isDoneRolling()) done = false;
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += frames * kFrame;

        state.PauseTiming();
        steps += engine->physics().stepCount() - stepsBefore;
        pocketed += 16 - int(engine->findObjectsOfType<PoolBall>().size());
        engine.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["sim_s_per_break"] = simulated / n;
    state.counters["steps_per_break"] = double(steps) / n;
    state.counters["balls_pocketed"] = pocketed / n;
}
BENCHMARK(BM_FullPowerBreakUntilRest)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

// Cost of the table's physics: one physics step with sixteen balls rolling on a table with its
// pockets closed, so that all sixteen stay in play (ns per step and per ball), and a full-power break played headless until every ball is done, as simulated seconds
// per wall-clock second of the whole frame loop (fixed updates of the ball components, Bullet,
// updates), at the engine's physics step. Before them it prints the table's figures against a
// real table's: cue-ball speeds, stopping distances and times, cushion rebounds, and 200
// full-power breaks.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "scenes/TableBuilder.h"
#include "table/WhiteBall.h"

namespace {

using platform::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60;
constexpr int kTableScene = 3;

std::unique_ptr<platform::Engine> openTable(const TableDef& def) {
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

// Balls in play: on the cloth, neither pocketed nor off the table.
int ballsOnCloth(platform::Engine& engine, const TableDef& def) {
    int n = 0;
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>()) {
        const Vec3 p = b->transform().position();
        if (p.x >= def.clothMinX && p.x <= def.clothMaxX && p.z >= def.clothMinZ &&
            p.z <= def.clothMaxZ && std::abs(p.y - def.ballY) < def.ballRadius)
            ++n;
    }
    return n;
}

// One Bullet step of the table (moved transforms in, step, transforms out, contact reports)
// with sixteen balls rolling; the balls are spread and launched again every simulated second,
// outside the timing. The pockets are closed, as on a carom table: balls falling into them
// would leave fewer to step than the figure says. `balls` is the fewest in play at any launch.
void BM_PhysicsStepSixteenRollingBalls(benchmark::State& state) {
    TableDef def = TableDef::eightBall();
    def.pockets.clear();
    auto engine = openTable(def);
    platform::PhysicsWorld& physics = engine->physics();
    const float dt = engine->time().fixedDeltaTime;
    const int perLaunch = int(std::lround(1 / dt));
    std::mt19937 random(3);
    launchAll(*engine, def, random);
    int balls = ballsOnCloth(*engine, def);
    int sinceLaunch = 0;
    Clock::duration busy{};
    for (auto _ : state) {
        if (++sinceLaunch == perLaunch) {
            state.PauseTiming();
            balls = std::min(balls, ballsOnCloth(*engine, def));
            launchAll(*engine, def, random);
            sinceLaunch = 0;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        physics.step(dt);
        busy += Clock::now() - t0;
    }
    balls = std::min(balls, ballsOnCloth(*engine, def));
    const double ns = std::chrono::duration<double, std::nano>(busy).count();
    state.counters["balls"] = balls;
    state.counters["ns_per_step"] = ns / double(state.iterations());
    state.counters["ns_per_ball"] = ns / double(state.iterations()) / balls;
    state.counters["step_s"] = dt;
}
BENCHMARK(BM_PhysicsStepSixteenRollingBalls);

// A full-power break (11 m/s at the apex ball, give or take a hair), frames of 1/60 s until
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
        white->fireBall(platform::normalizeOrZero(aim) * def.fullPowerImpulse());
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
        simulated += float(frames) * kFrame;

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

// ---------------------------------------------------------------- figures

void runFor(platform::Engine& engine, float seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) engine.frame(kFrame);
}

bool allDone(platform::Engine& engine) {
    for (PoolBall* b : engine.findObjectsOfType<PoolBall>())
        if (!b->isDoneRolling()) return false;
    return true;
}

// The state of one body before every physics step.
class Trail : public platform::Component {
public:
    platform::Rigidbody* body = nullptr;
    std::vector<Vec3> position, velocity, spin;

protected:
    void fixedUpdate() override {
        position.push_back(body->position());
        velocity.push_back(body->velocity());
        spin.push_back(body->angularVelocity());
    }
};

void row(const char* quantity, const std::string& measured, const char* reference,
         const char* source) {
    std::printf("| %-48s | %-22s | %-26s | %s |\n", quantity, measured.c_str(), reference, source);
}

std::string fmt(const char* format, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Stopping distance and time of a rolling ball on a cloth with no cushion in reach.
void stopping(float metresPerSecond) {
    TableDef def;
    def.clothMinX = -150;
    def.clothMaxX = 150;
    def.clothMinZ = -50;
    def.clothMaxZ = 50;
    def.balls.push_back({"WhiteBall",
                         PoolBall::BallType::WHITE,
                         PoolBall::BallSnookerType::RED,
                         {-140, def.ballY, 0}});
    auto engine = openTable(def);
    PoolBall* b = engine->findObjectOfType<PoolBall>();
    const float v = TableDef::toUnits(metresPerSecond);
    b->m_rigidbody->setVelocity(Vec3(v, 0, 0));
    b->m_rigidbody->setAngularVelocity(glm::cross(Vec3(0, 1, 0), Vec3(v, 0, 0)) / def.ballRadius);
    const Vec3 from = b->transform().position();
    float t = 0;
    while (platform::length(b->m_rigidbody->velocity()) > 1e-3f && t < 60) {
        engine->frame(kFrame);
        t += kFrame;
    }
    const float d = TableDef::toMetres(platform::distance(b->transform().position(), from));
    const float mu = def.clothRollingResistance, g = 9.81f;
    row(fmt("stopping distance, time from %.1f m/s rolling", metresPerSecond).c_str(),
        fmt("%.2f m, %.1f s", d, t).c_str(),
        fmt("%.2f m, %.1f s", metresPerSecond * metresPerSecond / (2 * mu * g),
            metresPerSecond / (mu * g))
            .c_str(),
        "v²/(2·mu_r·g), v/(mu_r·g), mu_r 0.01");
}

// A ball into the long rail at an angle from its normal; the rebound once it rolls again
// (rolling balls) or just after the contact (stun).
void rebound(float incidence, bool rolling) {
    const TableDef def = TableDef::eightBall();
    auto engine = openTable(def);
    for (PoolBall* b : engine->findObjectsOfType<PoolBall>())
        if (!b->isCueBall()) b->gameObject().setActive(false);
    PoolBall* b = engine->findObjectOfType<WhiteBall>();
    const float r = def.ballRadius, a = incidence / 57.2957795f;
    const Vec3 dir(std::sin(a), 0, -std::cos(a));
    const Vec3 hit(-8, def.ballY, def.clothMinZ + r);
    b->transform().setPosition(hit - dir * (rolling ? 1.0f : 0.1f));
    runFor(*engine, 0.05f);
    auto& trail = engine->createObject("Trail").addComponent<Trail>();
    trail.body = b->m_rigidbody;
    const float speed = TableDef::toUnits(1.5f);
    b->m_rigidbody->setVelocity(dir * speed);
    b->m_rigidbody->setAngularVelocity(rolling ? glm::cross(Vec3(0, 1, 0), dir * speed) / r
                                               : Vec3(0));
    runFor(*engine, 1.5f);
    const auto& p = trail.position;
    const auto& v = trail.velocity;
    std::size_t k = 1;
    while (k < p.size() && p[k].z - r - def.clothMinZ > 0.002f) ++k;
    std::size_t j = k;
    while (j < p.size() && (v[j].z <= 0 || p[j].z - r - def.clothMinZ < 0.01f)) ++j;
    std::size_t q = j;
    while (rolling && q < p.size() &&
           platform::length(v[q] + glm::cross(trail.spin[q], Vec3(0, -r, 0))) >
               0.01f * platform::length(v[q]))
        ++q;
    if (q >= p.size()) return;
    const Vec3 out = v[q];
    const float angle = std::atan2(std::abs(out.x), out.z) * 57.2957795f;
    const float ratio = platform::length(out) / platform::length(v[k - 1]);
    row(fmt(rolling ? "rolling 1.5 m/s into the rail at %.0f degrees"
                    : "stun 1.5 m/s into the rail at %.0f degrees",
            incidence)
            .c_str(),
        fmt("%.1f deg, speed x%.2f", angle, ratio).c_str(),
        rolling ? "wider than the mirror" : "rail restitution 0.6..0.9",
        rolling ? "follow lengthens a bank" : "measured cushion restitution");
}

void breaks() {
    const TableDef def = TableDef::eightBall();
    const int n = 200;
    double pocketed = 0, rest = 0, wall = 0, simulated = 0;
    int scratches = 0;
    for (int i = 0; i < n; ++i) {
        auto engine = openTable(def);
        for (PoolBall* b : engine->findObjectsOfType<PoolBall>()) b->minSpeed = 0.2f;
        WhiteBall* white = engine->findObjectOfType<WhiteBall>();
        const float yaw = 88 + 4.0f * float(i) / float(n - 1);
        const auto t0 = Clock::now();
        white->fireBall(platform::quatFromEuler({0, yaw, 0}) * Vec3(0, 0, 1) *
                        def.fullPowerImpulse());
        int frames = 0;
        while (!allDone(*engine) && frames < 60 * 120) {
            engine->frame(kFrame);
            ++frames;
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += float(frames) * kFrame;
        rest += float(frames) * kFrame;
        pocketed += 15 - int(engine->findObjectsOfType<PoolBall>().size() - 1);
        scratches += white->pocketed;
    }
    // No published figure is at hand for these; they are the game's own record.
    row("200 breaks at full power, aims 88..92: pocketed", fmt("%.2f balls", pocketed / n), "-",
        "-");
    row("  scratch rate of the cue ball", fmt("%.1f %%", 100.0 * scratches / n), "-", "-");
    row("  time from the break to rest", fmt("%.1f s", rest / n), "-", "-");
    row("  simulation speed of the break", fmt("%.0f x real time", simulated / wall), "above 150 x",
        "the game's goal");
}

void printFigures() {
    const TableDef def = TableDef::eightBall();
    std::printf("| %-48s | %-22s | %-26s | %s |\n", "quantity", "measured", "real reference",
                "source");
    for (float fraction : {1.0f, 0.5f, 0.1f}) {
        auto engine = openTable(def);
        WhiteBall* white = engine->findObjectOfType<WhiteBall>();
        white->fireBall(Vec3(def.fullPowerImpulse() * fraction, 0, 0));
        engine->frame(kFrame);
        const float speed = TableDef::toMetres(platform::length(white->m_rigidbody->velocity()));
        row(fmt("cue-ball speed at %.0f%% power (after a frame)", 100 * fraction).c_str(),
            fmt("%.2f m/s", speed).c_str(),
            fraction == 1 ? "9 to 13 m/s (break)"
                          : (fraction == 0.5f ? "about 5.4 m/s (fast)" : "0.7 to 1.3 m/s (slow)"),
            "Alciatore's shot-speed table");
    }
    for (float v : {0.3f, 1.0f, 3.0f}) stopping(v);
    for (bool rolling : {false, true})
        for (float a : {15.0f, 30.0f, 45.0f, 60.0f}) rebound(a, rolling);
    breaks();
}

}  // namespace

int main(int argc, char** argv) {
    printFigures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Frame cost of the windowed game: an eight-ball match with all sixteen balls rolling at
// 1280×720, 600 frames. Prints the median CPU milliseconds per frame of the game update
// (engine.frame without drawing), the draw submission (the renderer's work up to the swap),
// the swap and the whole frame, with the peak memory and the time from start to the first
// frame on screen. Run it under Xvfb for Mesa's software renderer:
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench_render

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "look/LookAssets.h"
#include "platform/platform.h"
#include "platform/render/gl/Renderer.h"
#include "platform/render/gl/Window.h"
#include "scenes/GameScenes.h"
#include "table/PoolBall.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Summary {
    double median, p90, max;
};

Summary summarize(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    };
    return {at(0.5), at(0.9), v.back()};
}

// Keeps every ball rolling: a new random push for any ball that has slowed down.
void keepRolling(platform::Engine& engine) {
    for (PoolBall* ball : engine.findObjectsOfType<PoolBall>()) {
        platform::Rigidbody* body = ball->getComponent<platform::Rigidbody>();
        if (!body || platform::length(body->velocity()) > 4.0f) continue;
        const float angle = float(engine.random().range(0, 360)) * 0.0174533f;
        const float speed = 8.0f + float(engine.random().range(0, 8));
        body->setVelocity(platform::Vec3(std::cos(angle), 0, std::sin(angle)) * speed);
    }
}

}  // namespace

int main() {
    const Clock::time_point start = Clock::now();
    platform::Engine engine;
    GameScenes::registerAll(engine);
    engine.settings().setInt(SettingsKeys::nomHumans, 2);
    engine.settings().setInt(SettingsKeys::nomAI, 0);

    std::string error;
    auto window = platform::Window::open(engine, {}, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const Clock::time_point opened = Clock::now();
    auto renderer = platform::Renderer::create(engine.log(), error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const Clock::time_point ready = Clock::now();
    engine.openScene(SceneIndex::EightBallRace);
    const Clock::time_point built = Clock::now();
    // No ball may leave the table during the run: the pockets' triggers are switched off.
    for (platform::BoxCollider* box : engine.findObjectsOfType<platform::BoxCollider>())
        if (box->isTrigger()) box->setEnabled(false);

    double drawMs = 0, swapMs = 0;
    engine.setDrawHook([&] {
        const Clock::time_point a = Clock::now();
        renderer->draw(engine);
        const Clock::time_point b = Clock::now();
        window->swap();
        drawMs = ms(b - a);
        swapMs = ms(Clock::now() - b);
    });

    constexpr int kWarmUp = 30, kFrames = 600;
    std::vector<double> update, draw, submit, swap, whole;
    double firstFrameMs = 0;
    int ballsDrawn = 16;
    for (int i = 0; i < kWarmUp + kFrames; ++i) {
        if (i >= kWarmUp && i % 10 == 0) keepRolling(engine);
        const Clock::time_point a = Clock::now();
        window->pumpEvents();
        engine.frame(1.0f / 60);
        const double total = ms(Clock::now() - a);
        if (i == 0) firstFrameMs = ms(Clock::now() - start);
        if (i < kWarmUp) continue;
        update.push_back(total - drawMs - swapMs);
        draw.push_back(drawMs);
        submit.push_back(total - swapMs);
        swap.push_back(swapMs);
        whole.push_back(total);
        ballsDrawn = std::min(ballsDrawn, renderer->stats().drawn(*LookAssets::ball()));
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const Summary u = summarize(update), d = summarize(draw), b = summarize(submit),
                  s = summarize(swap), w = summarize(whole);
    std::printf("render bench: %d frames at %dx%d, %d balls rolling (fewest drawn), %d GL errors\n",
                kFrames, engine.screen().width, engine.screen().height, ballsDrawn,
                renderer->glErrorCount());
    std::printf("  %-26s %8s %8s %8s\n", "CPU ms per frame", "median", "p90", "max");
    auto row = [](const char* name, Summary x) {
        std::printf("  %-26s %8.3f %8.3f %8.3f\n", name, x.median, x.p90, x.max);
    };
    row("game update", u);
    row("draw submission", d);
    row("update + draw submission", b);
    row("swap (rasterising)", s);
    row("whole frame", w);
    std::printf("  draw calls per frame: %d\n", renderer->stats().drawCalls);
    std::printf("  peak memory: %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
    std::printf(
        "  start to first frame: %.1f ms (window %.1f, renderer %.1f, scene %.1f, first frame "
        "%.1f)\n",
        firstFrameMs, ms(opened - start), ms(ready - opened), ms(built - ready),
        firstFrameMs - ms(built - start));
    return 0;
}

// The launch and the menus in a real 1280×720 window, each run in a fresh process as a launch
// would be:
//   launch   from the process's start to the first frame after the main menu has been drawn
//            and answers the pointer: the engine and its store, the UI's pictures, the window
//            and its GL, the start scene, the splash (its card's fade and the hand-over's
//            delay), the menu. Median of 5, with the fastest and the slowest.
//   idle     the CPU time (every thread, Mesa's rasteriser's too) per frame and in cores while
//            the menu stands still for five seconds, at the frame rate the splash set; the
//            same for a match between two people with every ball at rest and nobody touching
//            anything, and for that match once the window is minimised.
//   memory   the peak resident size through the whole way: launch, menu, the pre-game panel,
//            the request of a match against the computer, and five seconds of that match.
// Run it under Xvfb for Mesa's software renderer:
//     xvfb-run -a -s "-screen 0 1280x720x24" build/bench_launch

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/WindowRunner.h"
#include "common/SceneIndex.h"
#include "common/SettingsKeys.h"
#include "look/HudArt.h"
#include "platform/platform.h"
#include "scenes/GameScenes.h"
#include "ui/MainMenuBonito.h"
#include "ui/MenuElegirModoInGame.h"
#include "ui/SplashScript.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// What a run measured, as one line of numbers from the child to the parent.
struct Figures {
    double launchMs = -1;
    double idleCpuMsPerFrame = -1;
    double idleCores = -1;
    double idleFps = -1;
    double peakMb = -1;
};

// One whole run of the game in a window, from the start scene, with `onFrame` called at the
// start of every frame until it asks the run to end.
int playWindow(const std::function<void(platform::Engine&, long)>& onFrame) {
    const auto parsed = CommandLine::parse({});
    const CommandLine options = std::get<CommandLine>(parsed);
    platform::Engine engine;
    GameScenes::registerAll(engine);
    std::ostringstream out, err;
    WindowRunner runner(engine, options, out, err);
    engine.setInputSource([&](long frame, platform::Input&) { onFrame(engine, frame); });
    const int code = runner.run();
    if (code != 0) std::fprintf(stderr, "%s", err.str().c_str());
    return code;
}

// Whether the menu was up through the whole frame before this one: started, drawn, swapped.
// Checked at the start of each frame.
struct MenuWatch {
    bool seen = false;
    bool up(platform::Engine& engine) {
        if (engine.activeScene().index() != SceneIndex::Menu) return false;
        const bool before = seen;
        seen = true;
        return before;
    }
};

Figures launch(Clock::time_point start) {
    Figures f;
    MenuWatch menu;
    playWindow([&](platform::Engine& engine, long) {
        if (!menu.up(engine)) return;
        f.launchMs = ms(Clock::now() - start);
        engine.application().quit();
    });
    return f;
}

// Five seconds of CPU from the first frame `settled` says yes to; `prepare` runs on every
// frame before that.
Figures idleOnce(const std::function<void(platform::Engine&)>& prepare,
                 const std::function<bool(platform::Engine&)>& settled) {
    Figures f;
    constexpr double kSeconds = 5;
    long first = -1;
    double cpu0 = 0;
    Clock::time_point wall0;
    playWindow([&](platform::Engine& engine, long frame) {
        if (first < 0 && !settled(engine)) {
            prepare(engine);
            return;
        }
        if (first < 0) {
            first = frame;
            cpu0 = cpuSeconds();
            wall0 = Clock::now();
            return;
        }
        const double wall = ms(Clock::now() - wall0) / 1000;
        if (wall < kSeconds) return;
        const double cpu = cpuSeconds() - cpu0;
        const long frames = frame - first;
        f.idleCpuMsPerFrame = cpu * 1000 / double(frames);
        f.idleCores = cpu / wall;
        f.idleFps = double(frames) / wall;
        engine.application().quit();
    });
    return f;
}

Figures idle() {
    MenuWatch menu;
    return idleOnce([](platform::Engine&) {}, [&](platform::Engine& e) { return menu.up(e); });
}

// A match between two people, left alone once its camera has flown in and the rack has
// settled; minimised at that moment when asked, as the window system would tell the game.
Figures stillMatch(bool minimised) {
    MenuWatch menu;
    bool asked = false;
    Clock::time_point opened;
    return idleOnce(
        [&](platform::Engine& engine) {
            if (asked || !menu.up(engine)) return;
            asked = true;
            engine.settings().setInt(SettingsKeys::nomHumans, 2);
            engine.settings().setInt(SettingsKeys::nomAI, 0);
            engine.loadScene(SceneIndex::EightBallClassic);
            opened = Clock::now();
        },
        [&](platform::Engine& engine) {
            constexpr double kSettleSeconds = 8;
            if (!asked || engine.activeScene().index() != SceneIndex::EightBallClassic ||
                ms(Clock::now() - opened) < kSettleSeconds * 1000)
                return false;
            if (minimised) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_MINIMIZED;
                SDL_PushEvent(&e);
            }
            return true;
        });
}

Figures wholeWay() {
    Figures f;
    MenuWatch menu;
    bool asked = false;
    long matchFrom = -1;
    playWindow([&](platform::Engine& engine, long frame) {
        if (!asked && menu.up(engine)) {
            // As the taps would: the games, stripes and solids, the computer, start.
            asked = true;
            engine.settings().setInt(SettingsKeys::Enemy, 1);
            MainMenuBonito* m = engine.findObjectOfType<MainMenuBonito>();
            m->Button_MODO_JUEGOS();
            m->Button_ELEGIR_MODO_GAME(SceneIndex::EightBallClassic);
            m->scriptElegirModo->StartButton();
            return;
        }
        if (engine.activeScene().index() != SceneIndex::EightBallClassic) return;
        if (matchFrom < 0) matchFrom = frame;
        if (frame - matchFrom < 300) return;
        f.peakMb = double(peakKilobytes()) / 1024;
        engine.application().quit();
    });
    return f;
}

// Runs `measure` in a child process of its own and reads its figures back.
Figures inChild(const std::function<Figures(Clock::time_point)>& measure) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // What the parent printed must not be printed again by the child.
    std::fflush(stdout);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const Figures f = measure(start);
        char line[256];
        const int n = std::snprintf(line, sizeof line, "%f %f %f %f %f\n", f.launchMs,
                                    f.idleCpuMsPerFrame, f.idleCores, f.idleFps, f.peakMb);
        if (write(fds[1], line, std::size_t(n)) != n) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    char line[256] = {};
    const ssize_t n = read(fds[0], line, sizeof line - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Figures f;
    if (n > 0)
        std::sscanf(line, "%lf %lf %lf %lf %lf", &f.launchMs, &f.idleCpuMsPerFrame, &f.idleCores,
                    &f.idleFps, &f.peakMb);
    return f;
}

}  // namespace

int main() {
    std::vector<double> launches;
    for (int i = 0; i < 5; ++i) {
        const Figures f = inChild(launch);
        if (f.launchMs < 0) {
            std::fprintf(stderr, "bench_launch: the menu never came up (no display?)\n");
            return 1;
        }
        launches.push_back(f.launchMs);
    }
    std::sort(launches.begin(), launches.end());
    const Clock::time_point atlasStart = Clock::now();
    const platform::SpriteAtlas atlas = HudArt::atlas();
    const double atlasMs = ms(Clock::now() - atlasStart);
    std::printf(
        "launch to a usable menu: median %.0f ms of 5 (%.0f to %.0f), of which the UI's "
        "pictures %.0f ms and the splash at least %.0f ms\n",
        launches[2], launches.front(), launches.back(), atlasMs,
        (SplashScript::kFadeIn + SplashScript::kHandOverDelay) * 1000);

    const Figures still = inChild([](Clock::time_point) { return idle(); });
    std::printf(
        "menu standing still: %.2f ms of CPU per frame at %.0f frames a second, %.3f "
        "cores\n",
        still.idleCpuMsPerFrame, still.idleFps, still.idleCores);

    for (const bool minimised : {false, true}) {
        const Figures match =
            inChild([minimised](Clock::time_point) { return stillMatch(minimised); });
        std::printf("%s: %.2f ms of CPU per frame at %.0f frames a second, %.3f cores\n",
                    minimised ? "match minimised" : "match standing still",
                    match.idleCpuMsPerFrame, match.idleFps, match.idleCores);
    }

    const Figures way = inChild([](Clock::time_point) { return wholeWay(); });
    std::printf("peak memory from the launch through the menus into a match: %.0f MB\n",
                way.peakMb);
    return 0;
}

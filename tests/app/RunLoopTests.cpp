// The one run loop under both runners: how a script left with steps ends each kind of run, and
// that nothing of a run speaks through the engine once it is over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/WindowRunner.h"
#include "scenes/GameScenes.h"

namespace {

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::string scriptFile(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "/run-loop-" + name + ".txt";
    std::ofstream(path) << text;
    return path;
}

TEST(RunLoop, AQuitOrCloseWithStepsLeftCutsOffAHeadlessRunButEndsAWindowAsItsPlayerAsked) {
    const struct {
        const char* name;
        bool headless;
        const char* script;
        int code;
    } cases[] = {
        {"headless-quit", true, "2 quit\n+600 print\n", 1},
        {"headless-close", true, "2 close\n+600 print\n", 1},
        {"window-quit", false, "2 quit\n+600 print\n", 0},
        {"window-close", false, "2 close\n+600 print\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.headless && !haveDisplay()) continue;
        std::vector<std::string> args = {
            "--scene",    "2",
            "--input",    scriptFile(c.name, c.script),
            "--settings", ::testing::TempDir() + "/run-loop-" + c.name + ".db"};
        if (c.headless) args.push_back("--headless");
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run(args, out, err), c.code) << err.str();
        const bool cutOff =
            err.str().find("before the input script finished (line 2") != std::string::npos;
        EXPECT_EQ(cutOff, c.code == 1) << err.str();
        EXPECT_EQ(out.str().find("screen:"), std::string::npos) << out.str();
    }
}

// A run cut off by its frame cap, then the engine played on: neither the scene lines nor the
// rest of the script reach the run's streams, nor does a picture go to its closed window.
TEST(RunLoop, NothingOfARunSpeaksThroughTheEngineOnceItIsOver) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        if (!headless && !haveDisplay()) continue;
        std::vector<std::string> args = {"--scene", "2", "--frames", "3"};
        if (headless) args.push_back("--headless");
        const CommandLine options = std::get<CommandLine>(CommandLine::parse(args));
        auto parsed = InputScript::parse("1 print\n+5 print\n");
        const auto script = std::move(std::get<std::unique_ptr<InputScript>>(parsed));
        platform::EngineConfig config;
        config.settingsPath = ::testing::TempDir() + "/run-loop-over.db";
        platform::Engine engine(std::move(config));
        GameScenes::registerAll(engine);
        std::ostringstream out, err;
        const int code = headless ? HeadlessRunner(engine, options, out, err, script.get()).run()
                                  : WindowRunner(engine, options, out, err, script.get()).run();
        EXPECT_EQ(code, 1) << err.str();
        const std::string said = out.str();
        EXPECT_NE(said.find("scene 2 Menu"), std::string::npos) << said;
        ASSERT_TRUE(engine.openScene(1));
        for (int frame = 0; frame < 10; ++frame) engine.frame(1.0f / 60);
        EXPECT_EQ(out.str(), said);
        EXPECT_FALSE(script->finished());
    }
}

}  // namespace

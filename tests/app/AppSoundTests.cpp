#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "audio/DiskAudio.h"

namespace {

bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// A run of the game, with what reached the process's standard error at its file descriptor:
// a library writing past the app's streams shows there too.
struct GameRun {
    int code = 0;
    std::string err;
};

GameRun runGame(std::vector<std::string> args, const std::string& name) {
    const std::string base = ::testing::TempDir() + "/app-sound-" + name;
    std::remove((base + ".db").c_str());
    args.insert(args.end(), {"--settings", base + ".db"});
    std::fflush(nullptr);
    const int saved = dup(STDERR_FILENO);
    std::FILE* file = std::fopen((base + ".err").c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
    GameRun r;
    std::ostringstream out;
    r.code = GameApp::run(args, out, std::cerr);
    std::cerr.flush();
    std::fflush(nullptr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::ifstream in(base + ".err");
    std::ostringstream text;
    text << in.rdbuf();
    r.err = text.str();
    return r;
}

TEST(AppSound, AHeadlessRunOpensNoSoundDevice) {
    DiskAudio disk("app-headless");
    const GameRun r = runGame({"--headless", "--scene", "3", "--frames", "30"}, "headless");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(disk.written());
}

// The window plays the match's music and the rack through the device from its first frames.
TEST(AppSound, AWindowSoundsThroughTheDevice) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    DiskAudio disk("app-window");
    const GameRun r = runGame({"--scene", "3", "--frames", "40"}, "window");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<float> level = disk.levels(2);
    EXPECT_GT(level.size(), 44100u / 4);
    EXPECT_GT(DiskAudio::peak(level, 0, std::int64_t(level.size())), 0.1f);
}

// No sound card: the sound system's own complaints stay off the console, the notice is one
// line among the traces, and the game runs.
TEST(AppSound, AWindowOnAMachineWithoutSoundRunsSilentAndQuiet) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    DiskAudio disk("app-nosound");
    // ALSA's, as on a machine without a card.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CONFIG_PATH", "/nonexistent", 1);
    const GameRun quiet = runGame({"--frames", "10"}, "nosound");
    unsetenv("ALSA_CONFIG_PATH");
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const GameRun verbose = runGame({"--frames", "10", "--verbose"}, "nosound-verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(("\n" + verbose.err).find("\naudio: no sound device ("), std::string::npos)
        << verbose.err;
    EXPECT_FALSE(disk.written());
}

}  // namespace

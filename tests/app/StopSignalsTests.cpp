// Ctrl-C or a termination during a run ends it between frames, as the game's own quit does,
// and leaves the system's handling of the signals as it found it; a headless run says it was
// stopped and exits as a shell reports a process the signal ended.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/GameApp.h"

namespace {

bool handledByTheGame(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN;
}

TEST(StopSignals, AnInterruptOrATerminationEndsARunBetweenFramesAndTheSystemHandlerComesBack) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        const std::string settings =
            (std::filesystem::path(::testing::TempDir()) / "stop-signals.db").string();
        std::filesystem::remove(settings);
        // As soon as the game has taken the signal over, somebody presses Ctrl-C.
        std::thread presser([signal] {
            while (!handledByTheGame(signal))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            kill(getpid(), signal);
        });
        std::ostringstream out, err;
        // Far more frames than the run could play before the test's time is up.
        const int code =
            GameApp::run({"--headless", "--frames", "100000000", "--settings", settings}, out, err);
        presser.join();
        // The report of what was played, and an end that does not pass for the run's own.
        EXPECT_EQ(code, 128 + signal) << err.str();
        EXPECT_NE(out.str().find("shots: 0"), std::string::npos) << out.str();
        const std::string said = std::string("billiards: stopped by ") +
                                 (signal == SIGINT ? "SIGINT" : "SIGTERM") + " after frame ";
        const std::string text = err.str();
        EXPECT_EQ(text.rfind(said, 0), 0u) << text;
        EXPECT_NE(text.find(", before the run was over\n"), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_FALSE(handledByTheGame(signal));
    }
}

}  // namespace

#pragma once
// An X server of the test's own: Xvfb on a display number it picks itself, made this process's
// DISPLAY while the server runs. Every process that opens windows has one (tests/OwnDisplay.cpp);
// larger windows need a larger one, since a window can only be drawn and read back where the X
// screen has room for it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

class OwnXServer {
public:
    OwnXServer() = default;
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;
    ~OwnXServer() { stop(); }

    // Starts Xvfb with a screen of `width`×`height`; false with a one-line `error` when it
    // cannot (no Xvfb on the machine, see missing(), or it did not come up within a minute: a
    // loaded machine takes its time, only a hung server takes that long).
    bool start(int width, int height, std::string& error) {
        int fds[2];
        if (pipe(fds) != 0) return fail("no pipe for Xvfb", error);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        pid_ = fork();
        if (pid_ < 0) {
            close(fds[0]);
            close(fds[1]);
            return fail("cannot fork for Xvfb", error);
        }
        if (pid_ == 0) {
            // Gone with the test, even one that crashed or was killed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number it took, then a newline, once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
            missing_ = WIFEXITED(status) && WEXITSTATUS(status) == 127;
            return fail(missing_ ? "no Xvfb on this machine" : "Xvfb did not start", error);
        }
        if (const char* d = std::getenv("DISPLAY")) savedDisplay_ = d;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        displaySet_ = true;
        return true;
    }

    // The last start found no Xvfb to run.
    bool missing() const { return missing_; }

    // A process's own X screen is 1280×720; larger windows need a bigger one, 3840×2160, started
    // once per process and kept until it ends (after every window is closed). `ok` tells
    // whether it runs, `error` why not.
    static OwnXServer& forLargeWindows(bool& ok, std::string& error) {
        static OwnXServer server;
        static std::string why;
        static const bool started = server.start(3840, 2160, why);
        ok = started;
        error = why;
        return server;
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        if (!displaySet_) return;
        if (savedDisplay_)
            setenv("DISPLAY", savedDisplay_->c_str(), 1);
        else
            unsetenv("DISPLAY");
        displaySet_ = false;
    }

private:
    static bool fail(const char* why, std::string& error) {
        error = why;
        return false;
    }

    pid_t pid_ = -1;
    bool missing_ = false;
    bool displaySet_ = false;
    std::optional<std::string> savedDisplay_;
};

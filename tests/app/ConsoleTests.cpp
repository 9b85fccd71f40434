#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

// What a run of the game wrote to the process's standard output and error. The streams are
// caught at their file descriptors, so a line written past the app's streams shows as well.
struct Console {
    int code = 0;
    std::string out;
    std::string err;

    bool errHasLine(const std::string& line) const {
        return ("\n" + err).find("\n" + line + "\n") != std::string::npos;
    }
    bool errHasLineStarting(const std::string& start) const {
        return ("\n" + err).find("\n" + start) != std::string::npos;
    }
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CaughtFd {
public:
    CaughtFd(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
        std::FILE* file = std::fopen(path_.c_str(), "w");
        saved_ = dup(fd_);
        dup2(fileno(file), fd_);
        std::fclose(file);
    }
    ~CaughtFd() { release(); }
    std::string release() {
        if (saved_ >= 0) {
            dup2(saved_, fd_);
            close(saved_);
            saved_ = -1;
        }
        return slurp(path_);
    }

private:
    int fd_;
    std::string path_;
    int saved_ = -1;
};

Console runGame(std::vector<std::string> args, const std::string& name) {
    const std::string dir = ::testing::TempDir() + "/console-" + name;
    std::remove((dir + ".db").c_str());
    args.insert(args.end(), {"--settings", dir + ".db"});
    Console c;
    std::cout.flush();
    std::fflush(nullptr);
    CaughtFd out(STDOUT_FILENO, dir + ".out");
    CaughtFd err(STDERR_FILENO, dir + ".err");
    c.code = GameApp::run(args, std::cout, std::cerr);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    c.out = out.release();
    c.err = err.release();
    return c;
}

// Two shots by the two people at one device: each aims with a tap on the table, so the cue
// turns, sets the power and fires.
// Named after the test: ctest runs the tests of this file side by side, each in its own process.
std::string writeScript() {
    std::string path = ::testing::TempDir() + "/console-shots-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::ofstream(path) << "turn+30 tap 845 356\n+10 power 1\n+10 fire\n"
                           "turn+30 tap 700 500 finger\n+10 power 0.5\n+10 fire\n";
    return path;
}

// The traces the match writes as it runs, as their lines begin: the count of matches since the
// last advert grows over the runs of one process.
const std::vector<std::string> kTraces = {
    "PLAYER CREADO= HumanPlayer1",
    "PLAYER CREADO= HumanPlayer2",
    "ENABLE HUMANOOOO",
    "ENTRO EN RATACION DEL STICK",
    "PULSANDOLO",
    "anuncios = ",
};
// Fragments of every trace line, in any of its forms.
const std::vector<std::string> kTraceFragments = {
    "PLAYER CREADO", "HUMANOOOO", "RATACION", "PULSANDOLO", "anuncios", "\nTrue\n", "\nFalse\n",
};

void expectQuiet(const Console& c) {
    const std::string all = "\n" + c.out + c.err;
    for (const std::string& f : kTraceFragments)
        EXPECT_EQ(all.find(f), std::string::npos) << f << " in:\n" << all;
}

void expectEveryTrace(const Console& c) {
    for (const std::string& line : kTraces)
        EXPECT_TRUE(c.errHasLineStarting(line)) << line << "\n" << c.err;
    // The traces go with the log's other lines, never into the report.
    for (const std::string& f : kTraceFragments)
        EXPECT_EQ(("\n" + c.out).find(f), std::string::npos) << f << " in:\n" << c.out;
}

TEST(Console, AHeadlessMatchPrintsOnlyItsReportUnlessVerbose) {
    const std::vector<std::string> args = {"--headless",  "--scene", "3",       "--humans",   "2",
                                           "--computers", "0",       "--input", writeScript()};
    const Console quiet = runGame(args, "headless");
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    expectQuiet(quiet);
    EXPECT_NE(quiet.out.find("fireBall"), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("judgement: "), std::string::npos) << quiet.out;

    std::vector<std::string> verboseArgs = args;
    verboseArgs.push_back("--verbose");
    const Console verbose = runGame(verboseArgs, "headless-verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    expectEveryTrace(verbose);
    EXPECT_EQ(verbose.out, quiet.out);
}

TEST(Console, AWindowedMatchPrintsNoTraceUnlessVerbose) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    const std::string picture = ::testing::TempDir() + "/console-window.png";
    const std::vector<std::string> args = {"--screenshot", picture,    "--screenshot-frames",
                                           "120",          "--humans", "2",
                                           "--computers",  "0",        "--input",
                                           writeScript(),  "--scene",  "3"};
    const Console quiet = runGame(args, "window");
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    expectQuiet(quiet);

    std::vector<std::string> verboseArgs = args;
    verboseArgs.push_back("--verbose");
    const Console verbose = runGame(verboseArgs, "window-verbose");
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    expectEveryTrace(verbose);
}

// The seed a run took, from its verbose line.
std::string seedOf(const Console& c) {
    const std::string mark = "\nrandom seed ";
    const std::size_t at = ("\n" + c.err).find(mark);
    if (at == std::string::npos) return "<no seed line>";
    const std::size_t from = at + mark.size() - 1;
    return c.err.substr(from, c.err.find('\n', from) - from);
}

TEST(Console, AHeadlessRunReplaysItsSeedAndEveryWindowRunTakesANewOne) {
    const Console headless = runGame({"--headless", "--frames", "2", "--verbose"}, "seed-headless");
    EXPECT_EQ(seedOf(headless), "1");
    const Console given =
        runGame({"--headless", "--frames", "2", "--verbose", "--seed", "42"}, "seed-given");
    EXPECT_EQ(seedOf(given), "42");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    const std::vector<std::string> window = {"--scene", "3", "--frames", "2", "--verbose"};
    const std::string first = seedOf(runGame(window, "seed-window-1"));
    const std::string second = seedOf(runGame(window, "seed-window-2"));
    EXPECT_NE(first, "<no seed line>");
    EXPECT_NE(first, second);
}

// Sets an environment variable for the scope, or unsets it for a null value.
class EnvFor {
public:
    EnvFor(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvFor() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(Console, AWindowWithNoDisplayToShowItOnFailsInOneLineInsteadOfRunningUnseen) {
    const std::string line =
        "billiards: cannot open the window: no display to show the window on (DISPLAY is not "
        "set or cannot be reached; --headless runs without one)";
    EnvFor noDriver("SDL_VIDEODRIVER", nullptr);
    EnvFor noWayland("WAYLAND_DISPLAY", nullptr);
    {
        EnvFor noDisplay("DISPLAY", nullptr);
        const Console run = runGame({"--scene", "3", "--frames", "2"}, "no-display");
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, line + "\n");
    }
    {
        // A display that is not there: SDL's own fallback is refused the same way.
        EnvFor gone("DISPLAY", ":4097");
        const Console run = runGame({"--scene", "3", "--frames", "2"}, "display-gone");
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.errHasLine(line)) << run.err;
    }
}

TEST(Console, WarningsAndErrorsStillShowByDefaultOnTheErrorStream) {
    const std::string script = ::testing::TempDir() + "/console-fire.txt";
    std::ofstream(script) << "1 fire\n";
    const struct {
        std::vector<std::string> args;
        int code;
        std::string line;
    } cases[] = {
        // A warning: the script asks for a control the scene lacks.
        {{"--headless", "--scene", "0", "--frames", "5", "--input", script},
         0,
         "input script line 1: no FireButton in this scene"},
        // An error: the scene asked for is not there, refused with the flags.
        {{"--headless", "--scene", "12"},
         2,
         "billiards: bad value '12' for --scene: expected a scene of the build: 0, 1, 2, 3, 4, 5, "
         "6, 7 or 20"},
    };
    for (const auto& c : cases) {
        const Console run = runGame(c.args, "shown");
        EXPECT_EQ(run.code, c.code) << c.line;
        EXPECT_TRUE(run.errHasLine(c.line)) << run.err;
        EXPECT_EQ(run.out.find(c.line), std::string::npos) << run.out;
        expectQuiet(run);
    }
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace {

// `named` is a fragment the error must contain, not the whole message. A longer fragment, such as
// "'/tmp' for --screenshot", also pins how the bad value is quoted.
struct BadFlag {
    std::vector<std::string> args;
    const char* named;
    // GoogleTest finds this through argument-dependent lookup, so it has to belong to BadFlag's
    // namespace. Without it a failing row would be shown as raw bytes instead of its flags.
    friend void PrintTo(const BadFlag& c, std::ostream* os) {
        for (const auto& a : c.args) *os << a << ' ';
    }
};

// TEST_P needs a fixture derived from TestWithParam, which supplies GetParam.
class BadFlagTest : public ::testing::TestWithParam<BadFlag> {};

TEST_P(BadFlagTest, GetsOneLineNamingTheFlagAndExitCodeTwo) {
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::run(GetParam().args, out, err), 2);
    const std::string text = err.str();
    EXPECT_NE(text.find(GetParam().named), std::string::npos) << text;
    // One newline means a single line that is also terminated: a message without its line end
    // would count 0, and one followed by a usage text would count more.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // Bytes of a bad value must come out escaped, so that they cannot drive the terminal. A raw
    // 0xFF fails whichever way char is signed: as -1 it is below 0x20, as 255 it is above 0x7E.
    for (const char c : text)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F))
            << "byte " << int(static_cast<unsigned char>(c)) << " in " << text;
    // A refusal leaves the report stream empty, so a caller that reads it gets no half-made
    // report.
    EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BadFlagTest,
    ::testing::Values(
        BadFlag{{"--bogus"}, "--bogus"}, BadFlag{{"--scene"}, "--scene"},
        BadFlag{{"--scene", "three"}, "--scene"}, BadFlag{{"--scene", "-1"}, "--scene"},
        BadFlag{{"--frames", "0"}, "--frames"}, BadFlag{{"--frame-time", "1"}, "--frame-time"},
        BadFlag{{"--frame-time", "nan"}, "--frame-time"}, BadFlag{{"--power", "2"}, "--power"},
        BadFlag{{"--aim", "400"}, "--aim"}, BadFlag{{"--language", "fr"}, "--language"},
        BadFlag{{"--rules", "club"}, "--rules"}, BadFlag{{"--seed", "x1"}, "--seed"},
        BadFlag{{"--strike-frame", "0"}, "--strike-frame"}, BadFlag{{"--humans", "3"}, "--humans"},
        BadFlag{{"--level", "9"}, "--level"}, BadFlag{{"--size", "12x"}, "--size"},
        BadFlag{{"--screenshot-frames", "-1"}, "--screenshot-frames"},
        BadFlag{{"--input", "/nonexistent/script"}, "/nonexistent/script"},
        BadFlag{{"--language", "\x1b[2J\xff"}, "'\\x1B[2J\\xFF' for --language"},
        // More players than a table seats.
        BadFlag{{"--humans", "2", "--computers", "2"}, "at most 2 players"},
        BadFlag{{"--headless", "--humans", "1", "--computers", "2"}, "at most 2 players"},
        // Flags that would do nothing in the mode asked for.
        BadFlag{{"--headless", "--screenshot", "x.png"}, "--screenshot"},
        BadFlag{{"--headless", "--size", "800x600"}, "--size"},
        BadFlag{{"--headless", "--fullscreen"}, "--fullscreen"}, BadFlag{{"--aim", "90"}, "--aim"},
        BadFlag{{"--frame-time", "0.01"}, "--frame-time"},
        BadFlag{{"--headless", "--power", "0.5"}, "--power"},
        BadFlag{{"--headless", "--strike-frame", "9"}, "--strike-frame"},
        BadFlag{{"--screenshot-frames", "9"}, "--screenshot-frames"},
        // A picture of a frame the run never reaches.
        BadFlag{{"--screenshot", "x.png", "--screenshot-frames", "100", "--frames", "10"},
                "--screenshot-frames"},
        BadFlag{{"--headless", "--aim", "90", "--strike-frame", "20", "--frames", "10"},
                "--strike-frame"},
        // Where no picture can go.
        BadFlag{{"--screenshot", "/dev/full"}, "'/dev/full' for --screenshot"},
        BadFlag{{"--screenshot", "/nonexistent-dir/x.png"}, "/nonexistent-dir"},
        BadFlag{{"--screenshot", "/tmp"}, "'/tmp' for --screenshot"},
        // Scenes the build does not hold, refused before any window opens.
        BadFlag{{"--headless", "--scene", "12"}, "'12' for --scene: expected a scene of the build"},
        BadFlag{{"--scene", "99"}, "'99' for --scene: expected a scene of the build"},
        // A folder is no settings file, and is not made to be told so.
        BadFlag{{"--headless", "--settings", ::testing::TempDir() + "/settings-folder/new/"},
                "for --settings: expected a file path, not a folder"},
        BadFlag{{"--headless", "--settings", ::testing::TempDir() + "/settings-folder/new/.."},
                "for --settings: expected a file path, not a folder"},
        // A shot set up on a scene with no table.
        BadFlag{{"--headless", "--scene", "2", "--aim", "90"}, "--aim needs a table: scene 2"},
        BadFlag{{"--headless", "--scene", "0", "--only", "WhiteBall"}, "--only needs a table"},
        // A settings file makes at most its own folder.
        BadFlag{{"--headless", "--settings", "/nonexistent-chain/folder/settings.db"},
                "there is no folder '/nonexistent-chain'"},
        BadFlag{{"--headless", "--settings", "/etc/passwd/settings.db"},
                "'/etc/passwd' is not a folder"},
        // A strike after the last frame any run plays.
        BadFlag{{"--headless", "--strike-frame", "40000", "--aim", "90"},
                "--strike-frame 40000 is after the last frame a run plays (36000)"},
        // Given twice, the last would win without a word.
        BadFlag{{"--headless", "--scene", "5", "--scene", "7"}, "--scene is given twice"},
        BadFlag{{"--headless", "--headless"}, "--headless is given twice"},
        BadFlag{{"--headless", "--scene=5", "--scene", "7"}, "--scene is given twice"},
        // The same flags joined to their values by '='.
        BadFlag{{"--headless=yes"}, "--headless takes no value"},
        BadFlag{{"--version="}, "--version takes no value"},
        BadFlag{{"--scene="}, "'' for --scene"}, BadFlag{{"--scene=99"}, "'99' for --scene"},
        BadFlag{{"--bogus=1"}, "unknown flag '--bogus=1'"},
        BadFlag{{"--headless", "--aim", "90", "--place", "Ball1:0:0,Ball1:5:0"},
                "--place puts Ball1 twice"},
        BadFlag{{"--headless", "--only", "WhiteBall,Ball1,WhiteBall"},
                "--only names WhiteBall twice"},
        // What the match runner cannot use.
        BadFlag{{"--headless", "--matches", "1", "--computers", "2", "--language", "es"},
                "--language does nothing with --matches"},
        BadFlag{{"--headless", "--matches", "1", "--computers", "2", "--menu", "alt"},
                "--menu does nothing with --matches"},
        BadFlag{{"--headless", "--matches", "1", "--computers", "2", "--ads", "offline"},
                "--ads does nothing with --matches"},
        BadFlag{{"--headless", "--matches", "1", "--computers", "2", "--start-screen"},
                "--start-screen does nothing with --matches"},
        // Scenes with no start screen of their own.
        BadFlag{{"--start-screen"}, "--start-screen needs a match scene"},
        BadFlag{{"--headless", "--scene", "2", "--start-screen"}, "not scene 2"},
        BadFlag{{"--scene", "4", "--start-screen"}, "not scene 4"}));

// The store must survive whatever spelling of its path the picture is given: the same file
// reached by another name is still the same file.
TEST(Screenshot, NeverOverwritesTheSettingsOrTheScript) {
    namespace fs = std::filesystem;
    // The directory is emptied first because creating a link throws when its name is already
    // taken, as it would be after an interrupted run. "sub" must really exist, since the system
    // walks through it to resolve "sub/..".
    const fs::path dir = fs::path(::testing::TempDir()) / "screenshot-settings";
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    const fs::path store = dir / "settings.db";
    {
        // The block closes the store before links are made to it and the game opens it. The log is
        // declared first so that it outlives the settings object.
        platform::Log log;
        auto settings = platform::SqliteSettings::open(store.string(), log);
        settings->setInt(SettingsKeys::AIlevel, 2);
    }
    // The two links ask for different checks. A symbolic link can be resolved to the store's path,
    // but a hard link is an equal name for the same file, so comparing paths, even resolved ones,
    // would miss it.
    fs::create_symlink(store, dir / "link.db");
    fs::create_hard_link(store, dir / "hard.db");
    // The spellings are the plain path, a detour through "..", both links, and a path relative to
    // the working directory.
    for (const fs::path& picture : {store, dir / "sub" / ".." / "settings.db", dir / "link.db",
                                    dir / "hard.db", fs::relative(store)}) {
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run({"--settings", store.string(), "--screenshot", picture.string()},
                               out, err),
                  2)
            << picture;
        EXPECT_NE(err.str().find("is the settings file"), std::string::npos) << err.str();
        // Reopening the store after each refusal and reading back the 2 shows that the file is
        // still a database with its contents, which the error text alone would not prove.
        platform::Log log;
        EXPECT_EQ(
            platform::SqliteSettings::open(store.string(), log)->getInt(SettingsKeys::AIlevel), 2);
    }
    // Nor the script the run plays.
    const fs::path script = dir / "shots.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the run reads it.
    std::ofstream(script) << "10 fire\n";
    std::ostringstream out, err;
    // Here the script is a file that exists and can be read, so the clash with the picture's path
    // is what gets the request refused.
    EXPECT_EQ(GameApp::run({"--settings", store.string(), "--input", script.string(),
                            "--screenshot", script.string()},
                           out, err),
              2);
    EXPECT_NE(err.str().find("is the input script"), std::string::npos) << err.str();
    fs::remove_all(dir);
}

// The help reads whole in an 80-column terminal.
TEST(CommandLine, HelpFitsEightyColumns) {
    std::ostringstream out, err;
    ASSERT_EQ(GameApp::run({"--help"}, out, err), 0);
    std::istringstream help(out.str());
    int lines = 0;
    for (std::string line; std::getline(help, line); ++lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_GT(lines, 10);
}

// A value is taken the same after a space or after '=', which only the first '=' splits off.
TEST(CommandLine, GoodFlagsAreTakenInEitherSpelling) {
    const std::vector<std::vector<std::string>> spellings = {
        {"--headless", "--scene", "5",       "--frames",    "30",      "--frame-time",
         "0.01",       "--seed",  "7",       "--language",  "es",      "--aim",
         "45",         "--power", "0.5",     "--verbose",   "--rules", "official",
         "--settings", "a=b.db",  "--place", "Ball1:-8:0.5"},
        {"--headless", "--scene=5", "--frames=30", "--frame-time=0.01", "--seed=7", "--language=es",
         "--aim=45", "--power=0.5", "--verbose", "--rules=official", "--settings=a=b.db",
         "--place=Ball1:-8:0.5"},
    };
    for (const auto& args : spellings) {
        auto parsed = CommandLine::parse(args);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
        const CommandLine& c = std::get<CommandLine>(parsed);
        EXPECT_TRUE(c.headless);
        EXPECT_EQ(c.scene, 5);
        EXPECT_EQ(c.frames, 30);
        EXPECT_FLOAT_EQ(c.frameTime, 0.01f);
        EXPECT_EQ(c.seed, 7u);
        EXPECT_EQ(c.language, "Spanish");
        EXPECT_FLOAT_EQ(*c.aim, 45.0f);
        EXPECT_FLOAT_EQ(c.power, 0.5f);
        EXPECT_TRUE(c.verbose);
        EXPECT_EQ(c.officialRules, true);
        EXPECT_EQ(c.settingsPath, "a=b.db");
        ASSERT_EQ(c.place.size(), 1u);
        EXPECT_FLOAT_EQ(c.place[0].x, -8.0f);
    }
}

// The report is searched for fragments, so lines may be added to it without breaking the test.
// Ball1 being hit ties the result to the aim: a shot in another direction could still give "shots:
// 1" and a rest line.
TEST(HeadlessRun, PrintsTheShotThePocketedBallsAndTheRest) {
    const std::string settings = ::testing::TempDir() + "/billiards-headless.db";
    std::ostringstream out, err;
    const int code = GameApp::run(
        {"--headless", "--scene", "3", "--aim", "90", "--power", "1", "--settings", settings}, out,
        err);
    EXPECT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("fireBall"), std::string::npos) << text;
    EXPECT_NE(text.find("whiteBallHitBall Ball1"), std::string::npos) << text;
    EXPECT_NE(text.find("rest: every ball at rest"), std::string::npos) << text;
    EXPECT_NE(text.find("shots: 1"), std::string::npos) << text;
}

// A settings file as an earlier run left it.
std::string storeWith(const std::string& name,
                      std::initializer_list<std::pair<std::string_view, int>> values) {
    std::string path = ::testing::TempDir() + "/" + name + ".db";
    std::filesystem::remove(path);
    platform::Log log;
    auto settings = platform::SqliteSettings::open(path, log);
    for (const auto& [key, value] : values) settings->setInt(key, value);
    return path;
}

// Opens the file afresh, so the answer is what reached the disk. The fallback of -1 keeps a
// missing key apart from a stored 0, which several cases expect.
int stored(const std::string& path, std::string_view key) {
    platform::Log log;
    return platform::SqliteSettings::open(path, log)->getInt(key, -1);
}

// The flags of one run hold for it only: the next run starts from what the file held, whether
// the key was stored with another value or never stored at all.
TEST(HeadlessRun, ARunsFlagsNeverReachTheStore) {
    const struct {
        std::vector<std::string> args;
        std::string_view key;
    } cases[] = {
        {{"--language", "es"}, SettingsKeys::isUK},
        {{"--language", "en"}, SettingsKeys::isUK},
        {{"--level", "2"}, SettingsKeys::AIlevel},
        {{"--level", "3"}, SettingsKeys::AIlevel},
        {{"--humans", "2"}, SettingsKeys::nomHumans},
        {{"--computers", "2"}, SettingsKeys::nomAI},
        {{"--humans", "0", "--computers", "1"}, SettingsKeys::nomHumans},
        {{"--scene", "2", "--menu", "alt"}, SettingsKeys::MenuAlt},
        {{"--scene", "2", "--menu", "main"}, SettingsKeys::MenuAlt},
    };
    for (const auto& c : cases) {
        for (const bool before : {false, true}) {
            SCOPED_TRACE(c.args[0] + " " + c.args[1] + (before ? " over a stored value" : ""));
            // 1 is a value each of these keys may hold; most flags above ask for another.
            const std::string settings = storeWith("run-flags", {{SettingsKeys::ControlGame, 1}});
            if (before) {
                platform::Log log;
                platform::SqliteSettings::open(settings, log)->setInt(c.key, 1);
            }
            std::vector<std::string> args = {"--headless", "--frames", "2", "--settings", settings};
            args.insert(args.end(), c.args.begin(), c.args.end());
            std::ostringstream out, err;
            ASSERT_EQ(GameApp::run(args, out, err), 0) << err.str();
            EXPECT_EQ(stored(settings, c.key), before ? 1 : -1);
        }
    }
}

// On a first start the start scene stores the system's language, not the one this run was given.
TEST(HeadlessRun, AFirstStartGivenALanguageStoresNone) {
    const std::string settings = storeWith("first-start", {});
    std::ostringstream out, err;
    ASSERT_EQ(GameApp::run({"--headless", "--scene", "0", "--frames", "2", "--settings", settings,
                            "--language", "es"},
                           out, err),
              0)
        << err.str();
    EXPECT_EQ(stored(settings, SettingsKeys::isUK), -1);
    EXPECT_EQ(stored(settings, SettingsKeys::ControlGame), 1);
}

// The file's own folder is made, and nothing above it: a path one folder off the disk is kept
// in that folder, one further off is refused before anything is made.
TEST(HeadlessRun, ASettingsFileMakesOnlyItsOwnFolder) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "settings-folders";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path own = dir / "own" / "settings.db";
    std::ostringstream out, err;
    ASSERT_EQ(GameApp::run({"--headless", "--frames", "1", "--settings", own.string()}, out, err),
              0)
        << err.str();
    EXPECT_TRUE(fs::is_regular_file(own));
    EXPECT_EQ(GameApp::run({"--headless", "--frames", "1", "--settings",
                            (dir / "a" / "b" / "settings.db").string()},
                           out, err),
              2);
    EXPECT_FALSE(fs::exists(dir / "a"));
    fs::remove_all(dir);
}

// One shot by the first of two people at one device, then the hand-over to the second.
std::string oneShotScript() {
    std::string path = ::testing::TempDir() + "/one-shot-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::ofstream(path) << "turn+1 power 0\n+1 fire\n";
    return path;
}

// The language of the texts is the flag's, else the stored one, whichever scene the run opens.
TEST(HeadlessRun, AMatchOpenedDirectlyTalksInTheChosenLanguage) {
    const struct {
        int storedUk;
        const char* flag;
        const char* turn;
    } cases[] = {
        {0, "en", "showTitleCard Player 2: TURN!"},
        {1, "es", "showTitleCard Player 2: SU TURNO"},
        {0, nullptr, "showTitleCard Player 2: SU TURNO"},
        {1, nullptr, "showTitleCard Player 2: TURN!"},
    };
    const std::string script = oneShotScript();
    for (const auto& c : cases) {
        const std::string settings = storeWith(
            "language", {{SettingsKeys::isUK, c.storedUk}, {SettingsKeys::ControlGame, 1}});
        std::vector<std::string> args = {"--headless", "--humans", "2",          "--computers", "0",
                                         "--input",    script,     "--settings", settings};
        if (c.flag) args.insert(args.end(), {"--language", c.flag});
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run(args, out, err), 0) << err.str();
        EXPECT_NE(out.str().find(c.turn), std::string::npos) << c.turn << "\n" << out.str();
        // The flag held for this run only.
        EXPECT_EQ(stored(settings, SettingsKeys::isUK), c.storedUk) << c.turn;
    }
}

// The first player drags across the table before a half-power shot: each control scheme turns
// the cue ball its own way, so the shot goes elsewhere.
std::string dragScript() {
    std::string path = ::testing::TempDir() + "/drag.txt";
    std::ofstream(path) << "turn+30 press 640 500\n+2 move 700 500\n+2 move 780 500\n"
                           "+2 move 860 500\n+2 release 860 500\n+10 power 0.5\n+10 fire\n";
    return path;
}

// The scheme lives with the run, so it shows in the play: the same drag under the stored older
// scheme and under the newer one makes another shot.
TEST(HeadlessRun, AMatchOpenedDirectlyUsesTheStoredControls) {
    const std::string script = dragScript();
    const auto play = [&](int controlGame) {
        const std::string settings = storeWith("controls-" + std::to_string(controlGame),
                                               {{SettingsKeys::ControlGame, controlGame}});
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run({"--headless", "--humans", "2", "--computers", "0", "--input",
                                script, "--settings", settings},
                               out, err),
                  0)
            << err.str();
        return out.str();
    };
    EXPECT_NE(play(0), play(1));
}

// One frame is too short for the two-line script. The flags themselves are valid, so the result is
// code 1 for a failed run, and the message names the line where the script stood.
TEST(HeadlessRun, AScriptCutOffByTheFrameCapIsAFailureThatSaysWhere) {
    const std::string settings = ::testing::TempDir() + "/cut-off.db";
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::run({"--headless", "--humans", "1", "--computers", "0", "--input",
                            oneShotScript(), "--frames", "1", "--settings", settings},
                           out, err),
              1);
    const std::string text = err.str();
    EXPECT_NE(text.find("before the input script finished"), std::string::npos) << text;
    EXPECT_NE(text.find("line 1"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    // The report of what did happen is still there.
    EXPECT_NE(out.str().find("shots: 0"), std::string::npos) << out.str();
}

// A script on a table with no players stored or given: the headless run seats the two people
// a window seats, so the script's shots are taken instead of played into nothing, and stores
// no request of its own.
TEST(HeadlessRun, AScriptOnAFreshStoreIsPlayedByThePeopleAWindowSeats) {
    const std::string script = ::testing::TempDir() + "/fresh-store-shot.txt";
    std::ofstream(script) << "turn+1 power 1\n+1 fire\n";
    for (const char* scene : {"3", "5"}) {
        SCOPED_TRACE(scene);
        const std::string settings = storeWith(std::string("fresh-") + scene, {});
        std::ostringstream out, err;
        EXPECT_EQ(GameApp::run(
                      {"--headless", "--scene", scene, "--input", script, "--settings", settings},
                      out, err),
                  0)
            << err.str();
        EXPECT_NE(out.str().find("shots: 1\n"), std::string::npos) << out.str();
        EXPECT_EQ(stored(settings, SettingsKeys::nomHumans), -1);
        EXPECT_EQ(stored(settings, SettingsKeys::nomAI), -1);
    }
}

// Tests whether a variable is set, not whether a display answers: a DISPLAY set to an empty string
// counts too.
bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The same promise as for the headless run, checked separately for a run with a window.
TEST(WindowRun, AScriptCutOffByTheFrameCapIsAFailureThatSaysWhere) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    std::ostringstream out, err;
    EXPECT_EQ(GameApp::run({"--humans", "1", "--input", oneShotScript(), "--frames", "1",
                            "--settings", ::testing::TempDir() + "/window-cut-off.db"},
                           out, err),
              1);
    EXPECT_NE(err.str().find("before the input script finished (line 1"), std::string::npos)
        << err.str();
}

// A disk that fills while the picture is written, imitated by a cap on the size of the files
// the run may write.
TEST(WindowRun, AScreenshotThatCannotBeWrittenFailsWithTheReason) {
    if (!haveDisplay()) GTEST_SKIP() << "no display";
    const std::string dir = ::testing::TempDir() + "/window-full";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The child has its own copy of memory, so its error text can come back to the parent only
    // through a file.
    const std::string said = dir + "/err.txt";
    // A process without special rights cannot raise a hard limit again once it is lowered. The
    // capped run therefore gets a child process, and the tests after it can still write large
    // files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ofstream told(said);
        // The default action of SIGXFSZ would kill the process at the cap. With the signal
        // ignored, the write fails with an error instead, which is how a full disk appears to the
        // program.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit holds for each file by itself, not for their sum: a picture above 4096 bytes
        // cannot be completed, while the short error text still fits in its own file.
        const rlimit cap{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        std::ostringstream out, err;
        const int code = GameApp::run({"--screenshot", dir + "/table.png", "--screenshot-frames",
                                       "2", "--settings", dir + "/settings.db"},
                                      out, err);
        // The flush is needed because _exit runs no destructors and empties no stream buffers.
        // _exit in turn keeps the child from returning into the test runner and carrying on with
        // its tests.
        told << err.str() << std::flush;
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended normally, so a death by signal stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fragment stops after "cannot write: ", which leaves the wording of the reason open.
    EXPECT_NE(text.find("screenshot: could not write " + dir + "/table.png: cannot write: "),
              std::string::npos)
        << text;
    // A failed write must not leave a truncated picture behind that could be taken for a good one.
    EXPECT_FALSE(std::filesystem::exists(dir + "/table.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace

// The files a run writes beside its settings, and what it makes of the values it finds there:
// it writes only where a store it accepted lives, never through a file it does not own, and
// says so when it could not keep what it was given.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "common/SettingsKeys.h"
#include "platform/services/sqlite/SqliteSettings.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ScratchDir;

struct GameRun {
    int code = 0;
    std::string out;
    std::string err;

    int lines() const { return int(std::count(err.begin(), err.end(), '\n')); }
    bool says(const std::string& text) const { return err.find(text) != std::string::npos; }
};

GameRun runGame(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    GameRun r;
    r.code = GameApp::run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run on the start scene whose ads fail to load, each failure an analytics event.
std::vector<std::string> adsFailing(const std::string& settings) {
    return {"--headless", "--scene", "0",          "--frames", "300",
            "--ads",      "offline", "--settings", settings};
}

TEST(GameFiles, TheAnalyticsFileLivesBesideAnAcceptedStoreOnly) {
    const ScratchDir dir("game-files");
    const fs::path analytics = dir.path() / "analytics.jsonl";

    // A store the game made: the events go beside it.
    const GameRun accepted = runGame(adsFailing((dir.path() / "settings.db").string()));
    ASSERT_EQ(accepted.code, 0) << accepted.err;
    EXPECT_NE(slurp(analytics).find("\"event\""), std::string::npos);
    fs::remove(analytics);

    // A path the store refused says nothing of a folder the game may write in.
    std::ofstream(dir.path() / "notes.txt") << "my notes\n";
    const GameRun refused = runGame(adsFailing((dir.path() / "notes.txt").string()));
    EXPECT_EQ(refused.code, 0) << refused.err;
    EXPECT_TRUE(refused.says("notes.txt is not an SQLite database")) << refused.err;
    EXPECT_FALSE(fs::exists(analytics));
    EXPECT_EQ(slurp(dir.path() / "notes.txt"), "my notes\n");

    if (!fs::exists("/dev/analytics.jsonl")) {
        const GameRun device = runGame(adsFailing("/dev/null"));
        EXPECT_EQ(device.code, 0) << device.err;
        EXPECT_FALSE(fs::exists("/dev/analytics.jsonl"));
    }
}

// What may stand at the analytics path instead of the game's own file: the run ends on time,
// says once that it cannot write there, and writes nothing through it. The alarm ends a run
// that blocks, instead of stalling the suite.
TEST(GameFiles, AnAnalyticsPathTheGameDoesNotOwnIsNeitherWaitedOnNorFollowed) {
    const ScratchDir dir("game-files");
    const fs::path settings = dir.path() / "settings.db";
    const fs::path analytics = dir.path() / "analytics.jsonl";
    const fs::path target = dir.path() / "target.txt";
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [&] { mkfifo(analytics.c_str(), 0644); }},
        {"a link", [&] { fs::create_symlink(target, analytics); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(analytics);
        std::ofstream(target) << "kept\n";
        c.make();
        alarm(60);
        const GameRun run = runGame(adsFailing(settings.string()));
        alarm(0);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.lines(), 1) << run.err;
        EXPECT_TRUE(run.says("analytics: cannot write '" + analytics.string() + "'")) << run.err;
        EXPECT_EQ(slurp(target), "kept\n");
    }
}

// The picture never replaces a file the run writes or runs from.
TEST(GameFiles, AScreenshotNeverReplacesTheAnalyticsFileTheProgramOrItsLibraries) {
    const ScratchDir dir("game-files");
    const std::string settings = (dir.path() / "settings.db").string();
    const std::string analytics = (dir.path() / "analytics.jsonl").string();
    std::ofstream(analytics) << "{}\n";
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string library;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line) && library.empty();)
        if (line.find(".so") != std::string::npos) library = line.substr(line.find('/'));
    ASSERT_FALSE(library.empty()) << "no shared library in /proc/self/maps";
    const struct {
        std::string picture;
        const char* why;
    } cases[] = {
        {analytics, "it is the analytics file"},
        {program, "it is the game's own program"},
        {"/proc/self/exe", "it is the game's own program"},
        {library, "it is a library the game runs on"},
    };
    const auto programBytes = fs::file_size(program);
    const auto libraryBytes = fs::file_size(library);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const GameRun run = runGame({"--settings", settings, "--screenshot", c.picture});
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err,
                  "billiards: bad value '" + c.picture + "' for --screenshot: " + c.why + "\n");
    }
    EXPECT_EQ(slurp(analytics), "{}\n");
    EXPECT_EQ(fs::file_size(program), programBytes);

    // The file the game's messages go to, as `billiards 2>log.txt --screenshot log.txt` makes.
    const std::string log = (dir.path() / "log.txt").string();
    std::ofstream(log) << "earlier\n";
    const int saved = dup(STDERR_FILENO);
    const int file = ::open(log.c_str(), O_WRONLY | O_APPEND);
    dup2(file, STDERR_FILENO);
    close(file);
    const GameRun run = runGame({"--settings", settings, "--screenshot", log});
    dup2(saved, STDERR_FILENO);
    close(saved);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "billiards: bad value '" + log +
                           "' for --screenshot: it is where the game's output goes\n");
    EXPECT_EQ(slurp(log), "earlier\n");
    EXPECT_EQ(fs::file_size(library), libraryBytes);
}

// Another copy of the game holds the store as this run ends: the change asked for is lost, and
// the run says so and fails instead of passing for a save.
TEST(GameFiles, AChangeTheStoreCouldNotSaveAtTheEndFailsTheRun) {
    const ScratchDir dir("game-files");
    const std::string settings = (dir.path() / "settings.db").string();
    ASSERT_EQ(runGame({"--headless", "--frames", "2", "--settings", settings}).code, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(settings.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The start scene stores the first start's choices.
    const GameRun run =
        runGame({"--headless", "--scene", "0", "--frames", "2", "--settings", settings});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.lines(), 1) << run.err;
    EXPECT_TRUE(run.says("settings: could not save to " + settings + " as the game ended"))
        << run.err;
}

// Stored sound levels that cannot be heard: dropped with one warning, so the options' switch
// and the sound agree, and the scene does not complain at every source.
TEST(GameFiles, AStoredVolumeThatCannotBeHeardIsDroppedWithOneWarning) {
    const ScratchDir dir("game-files");
    const std::string settings = (dir.path() / "settings.db").string();
    for (const float stored : {-1.0f, std::numeric_limits<float>::quiet_NaN(), 7.0f}) {
        SCOPED_TRACE(stored);
        fs::remove(settings);
        {
            platform::Log log;
            platform::SqliteSettings::open(settings, log)
                ->setFloat(SettingsKeys::AudioVolume, stored);
        }
        const GameRun run =
            runGame({"--headless", "--scene", "7", "--frames", "30", "--settings", settings});
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.lines(), 1) << run.err;
        EXPECT_TRUE(run.says("settings: the stored \"AudioVolume\" is ")) << run.err;
        platform::Log log;
        EXPECT_FALSE(
            platform::SqliteSettings::open(settings, log)->hasKey(SettingsKeys::AudioVolume));
    }
}

TEST(GameFiles, AStoreFloodedWithKeysOfNoOnesIsPrunedToTheGamesOwnAtLaunch) {
    const ScratchDir dir("game-files");
    const std::string settings = (dir.path() / "settings.db").string();
    constexpr int kJunk = 20000;
    {
        platform::Log log;
        auto store = platform::SqliteSettings::open(settings, log);
        for (int i = 0; i < kJunk; ++i) store->setInt("junk" + std::to_string(i), i);
        store->setInt(SettingsKeys::AIlevel, 2);
        store->setFloat(SettingsKeys::MusicVolume, 0.5f);
    }
    const GameRun run =
        runGame({"--headless", "--scene", "3", "--frames", "2", "--settings", settings});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.lines(), 1) << run.err;
    EXPECT_TRUE(run.says("settings: forgot " + std::to_string(kJunk) + " stored keys")) << run.err;
    platform::Log log;
    const auto store = platform::SqliteSettings::open(settings, log);
    EXPECT_EQ(store->keys(),
              (std::vector<std::string>{std::string(SettingsKeys::AIlevel.name),
                                        std::string(SettingsKeys::MusicVolume.name)}));
    EXPECT_EQ(store->getInt(SettingsKeys::AIlevel), 2);
}

}  // namespace

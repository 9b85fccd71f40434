#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/sqlite/SqliteSettings.h"

namespace {

// The store stamps with the system clock; std::time may read a coarser clock that still shows
// the previous second.
long unixSeconds() {
    return long(std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count());
}

namespace fs = std::filesystem;
using platform::Log;
using platform::SqliteSettings;

// Gives an empty string when the file cannot be opened, so callers cannot tell that from an empty
// file.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so the file is closed, and its bytes
// handed to the system, before the function returns.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The big-endian number at `offset` of a database header.
std::uint32_t headerField(const std::string& path, std::size_t offset) {
    const std::string bytes = readBytes(path);
    // A missing or short file reads as 0, the same as a field that holds zero.
    if (bytes.size() < offset + 4) return 0;
    std::uint32_t value = 0;
    // Each step moves the value up by one byte and adds the next: 00 00 01 02 gives 258. The cast
    // matters where char is signed, as a byte of 0x80 or more would otherwise fill the upper bits
    // with ones.
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}
// SQLite raises this counter when a transaction changes the file, so the difference between two
// readings tells how many writes lie between them.
constexpr std::size_t kChangeCounter = 24;
constexpr std::size_t kApplicationId = 68;

// What a folder holds, all the way down: the kind of each entry and the bytes of regular files.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied)) {
        // Asks about the entry itself, not what a link leads to, so replacing a link by a plain
        // file changes the snapshot.
        const fs::file_type type = entry.symlink_status().type();
        std::string what = std::to_string(static_cast<int>(type));
        // Reading is limited to regular files because opening a named pipe would block and a
        // device may never come to an end.
        if (type == fs::file_type::regular) what += ":" + readBytes(entry.path());
        entries[entry.path().lexically_relative(folder).string()] = what;
    }
    return entries;
}

// Runs `body` in a child process: a store that loops for ever fails the test instead of
// stalling the suite. True when the child returned within `seconds`.
bool returnsWithin(int seconds, const std::function<void()>& body) {
    // The child works on a copy of this process, so nothing it logs or sets in memory comes back:
    // the parent learns the exit status alone.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        body();
        // Leaves without running the exit handlers and static destructors inherited from the test
        // process. The body's own locals are already destroyed by now.
        _exit(0);
    }
    // Polls every 10 ms, a hundred times per second allowed: 10 seconds make 1000 polls. A child
    // that crashed or left with another status gives false at once, without waiting for the limit.
    for (int waited = 0; waited < seconds * 100; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    // Collects the killed child, which would otherwise stay behind as a zombie.
    waitpid(child, nullptr, 0);
    return false;
}

// Runs `body` in a child process that kills itself before the body's objects go, as a crash
// ends the game.
void killedAfter(const std::function<void()>& body) {
    // The body has to raise SIGKILL itself. One that returns, or leaves early with its own exit
    // code, fails the last assertion here. The assertions end this helper only, not the test that
    // called it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

// Runs `work` in a child that reports its progress through the function it is given; once
// `reports` have come, the child is killed `delay` microseconds later. Returns the last report
// that came, or -1 when the child ended some other way.
int killMidway(useconds_t delay, int reports,
               const std::function<void(const std::function<void(int)>&)>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(pipeEnds[0]);
        work([&](int progress) {
            // So few bytes go through a pipe in one piece, so the kill cannot leave half a number
            // for the parent to read.
            if (write(pipeEnds[1], &progress, sizeof progress) != sizeof progress) _exit(4);
        });
        _exit(0);
    }
    // The parent must give up its copy of the writing end: while it is open the reads would never
    // see the end of the pipe, and the draining loop below would block for ever.
    close(pipeEnds[1]);
    int reported = -1;
    for (int n = 0; n < reports; ++n) {
        // Blocks until the child reports. If the child ends first, the read comes up short and the
        // result becomes -1.
        if (read(pipeEnds[0], &reported, sizeof reported) != sizeof reported) reported = -1;
    }
    usleep(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Picks up reports sent between the last awaited one and the kill. With three awaited, a
    // fourth that got through during the delay makes the result 4. The child is already dead here,
    // so the loop reaches the end of the pipe.
    for (int late = 0; read(pipeEnds[0], &late, sizeof late) == sizeof late;) reported = late;
    close(pipeEnds[0]);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? reported : -1;
}

// Changes a database behind the store's back, the way another program would.
void execute(const std::string& path, const char* sql) {
    // The SQL may hold several statements, which run in order. The error text is set on failure
    // alone, and sqlite3_free accepts the null left by success. Callers close their own store
    // first or expect the two connections to meet.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives each test a folder of its own and removes it afterwards, so no test sees another's files.
// The log is a member and so outlives the stores that tests keep in local variables.
class SqliteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a string it can change, and the
        // folder's name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // A folder that does not exist yet: open must make it.
        path_ = (dir_ / "billiards" / "settings.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
    Log log_;
};

TEST_F(SqliteSettingsTest, ValuesRoundTripAcrossReopen) {
    {
        auto store = SqliteSettings::open(path_, log_);
        ASSERT_TRUE(store->persistent());
        // The keys cover what a table could get wrong: two that differ in case alone, an empty one
        // and one outside ASCII. The values sit at the limits of their types.
        store->setInt("Coins", INT_MAX);
        store->setInt("coins", INT_MIN);
        store->setInt("", 7);
        store->setInt("idioma_español", 1);
        store->setFloat("volume", 0.8f);
        store->setFloat("negZero", -0.0f);
        store->setFloat("tiny", FLT_TRUE_MIN);
        store->setFloat("huge", -FLT_MAX);
        store->setFloat("inf", INFINITY);
        store->setFloat("nan", NAN);
        store->setInt("retyped", 5);
        store->setInt("gone", 1);
        // Puts these rows on disk first, so the lines below must change the type of a stored row
        // and remove another, not just alter values still in memory.
        store->flush();
        store->setFloat("retyped", 2.5f);
        store->deleteKey("gone");
        // Left for the destructor to flush.
        store->setInt("last", 42);
    }
    auto store = SqliteSettings::open(path_, log_);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(store->getInt("Coins"), INT_MAX);
    EXPECT_EQ(store->getInt("coins"), INT_MIN);
    EXPECT_EQ(store->getInt(""), 7);
    EXPECT_EQ(store->getInt("idioma_español"), 1);
    EXPECT_EQ(store->getFloat("volume"), 0.8f);
    // The default of 1 keeps a lost key from passing as zero. The sign needs its own check because
    // -0.0f compares equal to 0.0f.
    EXPECT_EQ(store->getFloat("negZero", 1.0f), 0.0f);
    EXPECT_TRUE(std::signbit(store->getFloat("negZero", 1.0f)));
    EXPECT_EQ(store->getFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store->getFloat("huge"), -FLT_MAX);
    EXPECT_EQ(store->getFloat("inf"), INFINITY);
    // NaN is unequal even to itself, so it cannot be compared with EXPECT_EQ. A lost key would
    // give the default 0 and fail here.
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
    EXPECT_EQ(store->getFloat("retyped"), 2.5f);
    EXPECT_EQ(store->getInt("retyped", -1), -1);
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getInt("last"), 42);
}

TEST_F(SqliteSettingsTest, TypedReadsHasKeyAndDeleteKey) {
    auto store = SqliteSettings::open(path_, log_);
    store->setInt("level", 3);
    store->setFloat("speed", 1.5f);

    // A key read as the other type acts as if it were missing: the caller's default comes back,
    // with no conversion of 3 to 3.0.
    EXPECT_EQ(store->getFloat("level", -2.0f), -2.0f);
    EXPECT_EQ(store->getInt("speed", -2), -2);
    EXPECT_EQ(store->getInt("Level", -2), -2);
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getFloat("missing"), 0.0f);
    EXPECT_TRUE(store->hasKey("level"));
    EXPECT_TRUE(store->hasKey("speed"));
    EXPECT_FALSE(store->hasKey("LEVEL"));

    // Writes the key out, so that the deletion has a row on disk to remove and the reopened store
    // can show whether it did.
    store->flush();
    store->deleteKey("level");
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_EQ(store->getInt("level", 9), 9);
    // Closes the old store before the next open. A plain assignment would open the new one first,
    // and it would read the file before the old one had flushed its deletion.
    store.reset();

    store = SqliteSettings::open(path_, log_);
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_EQ(store->getFloat("speed"), 1.5f);
}

// A run's value reads as a stored one and never reaches the file, whatever the file held; a
// set or delete of its key afterwards is the player's choice and is stored as usual.
TEST_F(SqliteSettingsTest, ARunsValueReadsAsStoredButOnlyALaterSetReachesTheFile) {
    {
        auto store = SqliteSettings::open(path_, log_);
        store->setInt("held", 1);
        store->setFloat("float", 0.5f);
        store->setInt("chosen", 1);
        store->setInt("deleted", 1);
        store->flush();
        for (const char* key : {"held", "absent", "float", "chosen", "deleted"})
            store->setIntForRun(key, 7);
        for (const char* key : {"held", "absent", "float", "chosen", "deleted"}) {
            EXPECT_TRUE(store->hasKey(key)) << key;
            EXPECT_EQ(store->getInt(key), 7) << key;
            EXPECT_EQ(store->getFloat(key, -1.0f), -1.0f) << key;
        }
        store->setInt("chosen", 3);
        EXPECT_EQ(store->getInt("chosen"), 3);
        store->deleteKey("deleted");
        EXPECT_FALSE(store->hasKey("deleted"));
        store->flush();
        store->setIntForRun("held", 8);
        EXPECT_EQ(store->getInt("held"), 8);
    }
    auto store = SqliteSettings::open(path_, log_);
    EXPECT_EQ(store->getInt("held"), 1);
    EXPECT_FALSE(store->hasKey("absent"));
    EXPECT_EQ(store->getFloat("float"), 0.5f);
    EXPECT_EQ(store->getInt("chosen"), 3);
    EXPECT_FALSE(store->hasKey("deleted"));
}

TEST_F(SqliteSettingsTest, InMemoryStoreKeepsValuesButNeverTouchesTheDisk) {
    auto store = SqliteSettings::openInMemory(log_);
    EXPECT_FALSE(store->persistent());
    store->setInt("level", 3);
    store->setFloat("speed", 1.5f);
    store->flush();
    EXPECT_EQ(store->getInt("level"), 3);
    EXPECT_EQ(store->getInt("speed", -1), -1);
    EXPECT_EQ(store->getFloat("speed"), 1.5f);
    store->deleteKey("level");
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_TRUE(log_.lines().empty());
    // The store got no path, so the check looks at the test's own folder, which must still hold
    // nothing.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SqliteSettingsTest, KillAfterFlushKeepsExactlyTheFlushedValues) {
    killedAfter([&] {
        Log log;
        auto store = SqliteSettings::open(path_, log);
        if (!store->persistent()) _exit(2);
        store->setInt("kept", 1);
        store->setFloat("volume", 0.5f);
        store->setInt("doomed", 3);
        store->flush();
        // An overwrite, a new key and a deletion after the flush: all three must be lost, which
        // shows that changes wait in memory until the next flush.
        store->setInt("kept", 2);
        store->setInt("unflushed", 9);
        store->deleteKey("doomed");
        // Dies with the store still open, as its destructor would flush the three changes above.
        raise(SIGKILL);
    });

    auto store = SqliteSettings::open(path_, log_);
    EXPECT_TRUE(log_.lines().empty());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("kept"), 1);
    EXPECT_EQ(store->getFloat("volume"), 0.5f);
    EXPECT_EQ(store->getInt("doomed"), 3);
    EXPECT_FALSE(store->hasKey("unflushed"));
}

// The child rewrites every key with the same generation number per flush and reports each flush
// that returned; it is killed at varying moments, often inside a flush. The file must always open
// cleanly with one whole generation, never older than the last reported one.
TEST_F(SqliteSettingsTest, KillDuringFlushLeavesOneWholeGeneration) {
    constexpr int kKeys = 200;
    const auto key = [](int i) { return "key" + std::to_string(i); };
    // The rounds share one file, so each later round starts from what the previous kill left
    // behind.
    for (const useconds_t delay : {0u, 300u, 1000u, 2500u, 6000u}) {
        SCOPED_TRACE("kill delay " + std::to_string(delay) + " us");
        const int reported = killMidway(delay, 3, [&](const std::function<void(int)>& report) {
            Log log;
            auto store = SqliteSettings::open(path_, log);
            if (!store->persistent()) _exit(2);
            // Goes on from the generation in the file, starting at 1 when there is none, so the
            // numbers rise across the rounds and an old generation cannot be taken for a new one.
            for (int generation = store->getInt(key(0)) + 1;; ++generation) {
                for (int i = 0; i < kKeys; ++i) store->setInt(key(i), generation);
                store->flush();
                report(generation);
            }
        });
        ASSERT_GE(reported, 0);

        auto store = SqliteSettings::open(path_, log_);
        EXPECT_TRUE(log_.lines().empty());
        const int found = store->getInt(key(0));
        // One more than the last report is right too: the kill can fall after generation 4 was
        // written and before its report went out, leaving 3 as the last reported.
        EXPECT_TRUE(found == reported || found == reported + 1)
            << "found " << found << ", last reported " << reported;
        // Every key must carry the number of the first one. A mixture would mean that part of a
        // flush had reached the file.
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store->getInt(key(i)), found) << key(i);
    }
}

// Ways a store of ours turns up damaged, each written at `path`.
void writeStore(const std::string& path, int keys) {
    // The store flushes and closes as the function returns, so callers can cut or alter the file
    // without an open connection to it. Key number i holds the value i.
    Log log;
    auto store = SqliteSettings::open(path, log);
    for (int i = 0; i < keys; ++i) store->setInt("key number " + std::to_string(i), i);
}

void writeTruncatedStore(const std::string& path) {
    // With 2000 keys the half that is left still includes the whole header, so the file can be
    // recognised as ours although much of its data is gone.
    writeStore(path, 2000);
    fs::resize_file(path, fs::file_size(path) / 2);
}

// Earlier builds stamped no application id; their table tells the file is ours.
void writeTruncatedEarlierStore(const std::string& path) {
    writeStore(path, 2000);
    execute(path, "PRAGMA application_id = 0");
    fs::resize_file(path, fs::file_size(path) / 2);
}

void writeUnknownVersion(const std::string& path) {
    writeStore(path, 3);
    // The rows stay intact. A version number that the store does not know is enough to have the
    // whole file set aside.
    execute(path, "PRAGMA user_version = 7");
}

// SQLite reads a log beside a database as part of it: it must not stay beside the fresh one.
void writeTruncatedStoreWithStaleLog(const std::string& path) {
    // The log is written last, after the store has been closed and cut, so that no connection of
    // ours can read or remove it before the test opens the path.
    writeTruncatedStore(path);
    writeBytes(path + "-wal", "stale log");
}

TEST_F(SqliteSettingsTest, DamagedStoreIsSetAsideAndTheStoreStartsFreshAndDurable) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"truncated database", writeTruncatedStore},
        {"truncated database of an earlier build", writeTruncatedEarlierStore},
        {"our table at an unknown version", writeUnknownVersion},
        {"truncated database with a stale log", writeTruncatedStoreWithStaleLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        std::string path = (folder / "settings.db").string();
        c.damage(path);
        const std::string before = readBytes(path);
        const long earliest = unixSeconds();

        Log log;
        auto store = SqliteSettings::open(path, log);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.levels()[0], platform::LogLevel::Warning);
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        const std::string moved = aside[0].string();
        const long seconds = std::stol(moved.substr(path.size() + std::string(".damaged-").size()));
        EXPECT_GE(seconds, earliest);
        EXPECT_LE(seconds, unixSeconds());
        EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(moved), std::string::npos) << log.lines()[0];
        // SQLite's integrity report spans lines; the message does not.
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << log.lines()[0];
        EXPECT_EQ(readBytes(moved), before);
        for (const char* side : {"-journal", "-wal", "-shm"}) {
            EXPECT_FALSE(fs::exists(path + side)) << side;
        }

        ASSERT_TRUE(store->persistent());
        EXPECT_FALSE(store->hasKey("key number 0"));
        store->setInt("fresh", 1);
        store->flush();
        store.reset();
        store = SqliteSettings::open(path, log);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(store->getInt("fresh"), 1);
    }
}

// Ways a path turns out not to be a store of ours, or not usable at all. Each makes its thing
// in `folder` and returns the path to open.
std::string longName(const fs::path& folder) {
    // File names are commonly limited to 255 bytes, so 300 make every access fail. Nothing is
    // created, and the folder has to stay empty.
    return (folder / std::string(300, 'n')).string();
}

std::string lockedFolder(const fs::path& folder) {
    fs::create_directories(folder / "locked");
    fs::permissions(folder / "locked", fs::perms::none);
    return (folder / "locked" / "settings.db").string();
}

std::string unreadableStore(const fs::path& folder) {
    std::string path = (folder / "settings.db").string();
    writeStore(path, 3);
    fs::permissions(path, fs::perms::none);
    return path;
}

std::string linkToItself(const fs::path& folder) {
    // The target is relative to the link's own folder and so names the link itself. Following it
    // ends in an error from the system, not in a missing file.
    fs::create_symlink("settings.db", folder / "settings.db");
    return (folder / "settings.db").string();
}

std::string garbage(const fs::path& folder) {
    std::string bytes;
    // A fixed formula gives the same bytes on every run. They begin 0, 138, 25, which is not how
    // an SQLite database starts.
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    writeBytes(folder / "settings.db", bytes);
    return (folder / "settings.db").string();
}

std::string foreignDatabase(const fs::path& folder) {
    // A sound database without our table and with no application id set. Nothing marks it as ours,
    // so it must not be set aside or stamped.
    execute((folder / "settings.db").string(),
            "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
    return (folder / "settings.db").string();
}

// Opening it with SQLite alone would add its log and index files beside it.
std::string foreignLoggedDatabase(const fs::path& folder) {
    // Closing the last connection folds the log into the database and removes the side files, so
    // the snapshot starts with the database alone, still marked for WAL mode.
    execute((folder / "settings.db").string(),
            "PRAGMA journal_mode = WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1)");
    return (folder / "settings.db").string();
}

std::string ourStoreCutInsideItsHeader(const fs::path& folder) {
    std::string path = (folder / "settings.db").string();
    writeStore(path, 3);
    fs::resize_file(path, 60);
    return path;
}

std::string folderWithSideFiles(const fs::path& folder) {
    const fs::path path = folder / "settings.db";
    // A folder stands where the file should be, with a journal beside it. Neither the folder's
    // content nor the journal may be touched, although SQLite would count the journal as part of a
    // database of that name.
    fs::create_directories(path);
    writeBytes(path / "inside", "x");
    writeBytes(path.string() + "-journal", "stale journal");
    return path.string();
}

std::string namedPipe(const fs::path& folder) {
    std::string path = (folder / "settings.db").string();
    mkfifo(path.c_str(), 0644);
    return path;
}

std::string device(const fs::path& folder, unsigned minor) {
    std::string path = (folder / "settings.db").string();
    mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor));
    return path;
}
std::string nullDevice(const fs::path& folder) {
    return device(folder, 3);
}
std::string fullDevice(const fs::path& folder) {
    return device(folder, 7);
}

std::string linkToForeignDatabase(const fs::path& folder) {
    fs::create_directories(folder / "elsewhere");
    foreignDatabase(folder / "elsewhere");
    // The link is relative to its own folder. Its target lies inside the case's folder as well, so
    // the snapshot covers both the link and the database behind it.
    fs::create_symlink("elsewhere/settings.db", folder / "settings.db");
    return (folder / "settings.db").string();
}

// Setting the link aside would leave a plain file where the user keeps a link.
std::string linkToDamagedStore(const fs::path& folder) {
    fs::create_directories(folder / "elsewhere");
    writeTruncatedStore((folder / "elsewhere" / "settings.db").string());
    fs::create_symlink("elsewhere/settings.db", folder / "settings.db");
    return (folder / "settings.db").string();
}

// A report being written, or a script given in the wrong place: SQLite would make a database of
// it.
std::string emptyFile(const fs::path& folder) {
    writeBytes(folder / "settings.db", "");
    return (folder / "settings.db").string();
}

std::string zeros(const fs::path& folder) {
    writeBytes(folder / "settings.db", std::string(3 * 4096, '\0'));
    return (folder / "settings.db").string();
}

// Our CREATE text on the first page, quoted by someone else's view.
std::string foreignDatabaseQuotingOurTable(const fs::path& folder) {
    execute((folder / "settings.db").string(),
            "CREATE TABLE notes(body TEXT); CREATE VIEW quoted AS SELECT 'CREATE TABLE "
            "settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, int_value INTEGER, "
            "float_value)' AS text");
    return (folder / "settings.db").string();
}

// SQLite reads a journal beside the store before anything else: a pipe there blocks for ever.
std::string storeWithPipeForJournal(const fs::path& folder) {
    std::string path = (folder / "settings.db").string();
    writeStore(path, 3);
    mkfifo((path + "-journal").c_str(), 0644);
    return path;
}

std::string storeWithLinkForJournal(const fs::path& folder) {
    std::string path = (folder / "settings.db").string();
    writeStore(path, 3);
    writeBytes(folder / "elsewhere", "not a journal");
    fs::create_symlink("elsewhere", path + "-journal");
    return path;
}

TEST_F(SqliteSettingsTest, PathThatIsNotAStoreOfOursIsLeftAsItIs) {
    enum class Needs { Anyone, Root, NotRoot };
    struct Case {
        const char* name;
        std::string (*make)(const fs::path& folder);
        Needs needs;
    };
    const Case cases[] = {
        {"a name longer than the system allows", longName, Needs::Anyone},
        // Permissions stop no one as root; the long name shows the same fault there.
        {"a folder that cannot be listed", lockedFolder, Needs::NotRoot},
        {"a store of ours that cannot be read", unreadableStore, Needs::NotRoot},
        {"a link that leads to itself", linkToItself, Needs::Anyone},
        {"bytes that are not a database", garbage, Needs::Anyone},
        {"another program's database", foreignDatabase, Needs::Anyone},
        {"another program's database in WAL mode", foreignLoggedDatabase, Needs::Anyone},
        {"a store of ours cut inside its header", ourStoreCutInsideItsHeader, Needs::Anyone},
        {"a folder", folderWithSideFiles, Needs::Anyone},
        {"a named pipe", namedPipe, Needs::Anyone},
        {"a device like /dev/null", nullDevice, Needs::Root},
        {"a device like /dev/full", fullDevice, Needs::Root},
        {"a link to another program's database", linkToForeignDatabase, Needs::Anyone},
        {"a link to a damaged store of ours", linkToDamagedStore, Needs::Anyone},
        {"an empty file", emptyFile, Needs::Anyone},
        {"a file of zeros", zeros, Needs::Anyone},
        {"another program's database quoting our table", foreignDatabaseQuotingOurTable,
         Needs::Anyone},
        {"a store whose journal is a named pipe", storeWithPipeForJournal, Needs::Anyone},
        {"a store whose journal is a link", storeWithLinkForJournal, Needs::Anyone},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        if ((c.needs == Needs::Root && !root) || (c.needs == Needs::NotRoot && root)) continue;
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        const std::string path = c.make(folder);
        const auto before = snapshot(folder);

        const bool returned = returnsWithin(10, [&] {
            Log log;
            SqliteSettings::open(path, log);
        });
        EXPECT_TRUE(returned) << "open did not return";
        if (!returned) continue;
        EXPECT_EQ(snapshot(folder), before);

        Log log;
        auto store = SqliteSettings::open(path, log);
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(log.lines().size(), 1u);
        if (!log.lines().empty()) {
            EXPECT_EQ(log.levels()[0], platform::LogLevel::Error);
            EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
        }
        store->setInt("level", 2);
        store->flush();
        EXPECT_EQ(store->getInt("level"), 2);
        store.reset();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(snapshot(folder), before);
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::error_code ec;
            fs::permissions(entry.path(), fs::perms::owner_all, ec);
        }
    }
}

// One cell of the wrong type, edited by hand or by another program, costs its own key and no
// other: the language, the consent and the controls stay.
TEST_F(SqliteSettingsTest, AStoredValueOfTheWrongTypeCostsOnlyItsKey) {
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"text in an integer", "UPDATE settings SET int_value = 'pro' WHERE key = 'bad'"},
        {"a blob in an integer", "UPDATE settings SET int_value = x'00ff' WHERE key = 'bad'"},
        {"no integer at all", "UPDATE settings SET int_value = NULL WHERE key = 'bad'"},
        {"a fraction in an integer", "UPDATE settings SET int_value = 1.5 WHERE key = 'bad'"},
        {"an integer in a float",
         "UPDATE settings SET type = 2, int_value = NULL, float_value = 1 WHERE key = 'bad'"},
        {"text in a float",
         "UPDATE settings SET type = 2, int_value = NULL, float_value = 'x' WHERE key = 'bad'"},
        {"a type no build writes", "UPDATE settings SET type = 9 WHERE key = 'bad'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(fs::path(path_).parent_path());
        {
            Log log;
            auto store = SqliteSettings::open(path_, log);
            store->setInt("isUK", 1);
            store->setFloat("AudioVolume", 0.0f);
            store->setInt("bad", 2);
        }
        execute(path_, c.sql);
        {
            Log log;
            auto store = SqliteSettings::open(path_, log);
            ASSERT_TRUE(store->persistent());
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.levels()[0], platform::LogLevel::Warning);
            EXPECT_NE(log.lines()[0].find("\"bad\""), std::string::npos) << log.lines()[0];
            EXPECT_FALSE(store->hasKey("bad"));
            EXPECT_EQ(store->getInt("isUK"), 1);
            EXPECT_TRUE(store->hasKey("AudioVolume"));
        }
        // The row went at the save: the next start is quiet.
        Log log;
        auto store = SqliteSettings::open(path_, log);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(store->getInt("isUK"), 1);
        for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path()))
            EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

// A cleaner or the user deletes the store while the game runs: the next change is saved in a
// new file instead of into one no one can open, and what was deleted stays deleted.
TEST_F(SqliteSettingsTest, AStoreDeletedWhileOpenIsMadeAgainAtTheNextSave) {
    auto store = SqliteSettings::open(path_, log_);
    store->setInt("coins", 1);
    store->flush();
    fs::remove(path_);
    store->setInt("level", 2);
    store->flush();
    EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
    EXPECT_TRUE(store->persistent());
    Log log;
    auto reopened = SqliteSettings::open(path_, log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_FALSE(reopened->hasKey("coins"));
    EXPECT_EQ(reopened->getInt("level"), 2);
}

// Another copy of the game holding the file as this one ends: the change cannot be saved, and
// the end says so instead of passing for a save.
TEST_F(SqliteSettingsTest, ChangesTheLastSaveCannotWriteAreSaidLost) {
    writeStore(path_, 1);
    auto store = SqliteSettings::open(path_, log_);
    bool lost = false;
    store->setOnChangesLost([&lost] { lost = true; });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("coins", 5);
    store.reset();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(lost);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.levels()[0], platform::LogLevel::Error);
    EXPECT_NE(log_.lines()[0].find("as the game ended"), std::string::npos) << log_.lines()[0];
    EXPECT_NE(log_.lines()[0].find("lost"), std::string::npos) << log_.lines()[0];

    // Saved, nothing is said and nothing is called.
    lost = false;
    Log log;
    store = SqliteSettings::open(path_, log);
    store->setOnChangesLost([&lost] { lost = true; });
    store->setInt("coins", 6);
    store.reset();
    EXPECT_FALSE(lost);
    EXPECT_TRUE(log.lines().empty());
}

// The first start of the game, cut short: every file it leaves must open as a store of ours,
// neither set aside nor refused.
TEST_F(SqliteSettingsTest, KillDuringCreationLeavesAFileTheNextRunOpens) {
    const fs::path folder = dir_ / "stores";
    fs::create_directories(folder);
    for (const useconds_t delay : {0u, 100u, 300u, 700u, 1500u, 4000u}) {
        const fs::path round = folder / std::to_string(delay);
        fs::create_directories(round);
        // One report means that at least one store was made and closed. The kill then falls during
        // the work on a later file, at a different point for each delay.
        const int made = killMidway(delay, 1, [&](const std::function<void(int)>& report) {
            for (int n = 0;; ++n) {
                {
                    Log log;
                    auto store =
                        SqliteSettings::open((round / (std::to_string(n) + ".db")).string(), log);
                    // Saved when the store is destroyed at the end of this block, so the report
                    // that follows stands for a finished file.
                    store->setInt("n", n);
                }
                report(n);
            }
        });
        ASSERT_GE(made, 0);
    }
    int files = 0;
    for (const auto& round : fs::directory_iterator(folder)) {
        for (const auto& entry : fs::directory_iterator(round.path())) {
            const std::string name = entry.path().filename().string();
            // Skips journals that a kill left beside a database. They stay in place, as opening
            // the database may need them to undo a half-done transaction.
            if (!name.ends_with(".db")) continue;
            ++files;
            SCOPED_TRACE(entry.path().string());
            Log log;
            auto store = SqliteSettings::open(entry.path().string(), log);
            EXPECT_TRUE(store->persistent());
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        // A second pass, after every store in the folder has been opened, because a file set aside
        // would appear only then.
        for (const auto& entry : fs::directory_iterator(round.path())) {
            EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
        }
    }
    // Six rounds with at least one finished store each. Without this check the loops above would
    // pass on empty folders.
    EXPECT_GE(files, 6);
}

TEST_F(SqliteSettingsTest, StoreOfAnEarlierBuildIsUsedAndMarkedAsOurs) {
    writeStore(path_, 3);
    execute(path_, "PRAGMA application_id = 0");
    // Confirms the starting point, so that a nonzero id at the end must come from opening the
    // store.
    ASSERT_EQ(headerField(path_, kApplicationId), 0u);
    {
        auto store = SqliteSettings::open(path_, log_);
        EXPECT_TRUE(log_.lines().empty());
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->getInt("key number 2"), 2);
    }
    // Read after the store is closed. A missing file would read as 0, so this also shows that the
    // file is still at its path.
    EXPECT_NE(headerField(path_, kApplicationId), 0u);
}

TEST_F(SqliteSettingsTest, UnwritableLocationFallsBackToMemory) {
    // A regular file where a folder should be stops even root from creating the store.
    writeBytes(dir_ / "blocker", "");
    const std::string path = (dir_ / "blocker" / "settings.db").string();

    auto store = SqliteSettings::open(path, log_);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log_.lines().size(), 1u);
    // The message must name the place that caused the trouble, so that the user can find it.
    EXPECT_NE(log_.lines()[0].find((dir_ / "blocker").string()), std::string::npos);
    store->setFloat("volume", 0.25f);
    store->flush();
    EXPECT_EQ(store->getFloat("volume"), 0.25f);
    // The flush on the memory store adds nothing: the single line comes from the open.
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(SqliteSettingsTest, FailingFlushLogsOnceAndKeepsTheValues) {
    auto store = SqliteSettings::open(path_, log_);
    store->setInt("coins", 1);
    store->flush();
    // With its folder gone the store cannot create the journal a transaction needs.
    fs::remove_all(fs::path(path_).parent_path());
    store->setInt("coins", 2);
    store->flush();
    store->setInt("level", 3);
    store->flush();
    // Two flushes have failed by now, but one line is logged, so a lasting fault does not fill the
    // log with repeats.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find(path_), std::string::npos) << log_.lines()[0];
    EXPECT_EQ(store->getInt("coins"), 2);
    EXPECT_EQ(store->getInt("level"), 3);
}

// The game may never get to exit cleanly (the display server dies, the phone's system ends it),
// so the engine saves changes on its own clock.
TEST_F(SqliteSettingsTest, EngineSavesAChangeWithinASecondOfRealTime) {
    killedAfter([&] {
        platform::EngineConfig config;
        config.settingsPath = path_;
        platform::Engine engine(std::move(config));
        engine.frame(1.0f / 60);
        engine.settings().setInt("volume", 7);
        // Sixty steps of 1/60 s make up the second within which the engine must save. What counts
        // is the time passed to frame, so the loop need not last that long.
        for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
        // The engine is still alive here, so no destructor gets to write the value: it was saved
        // by a frame or not at all.
        raise(SIGKILL);
    });

    auto store = SqliteSettings::open(path_, log_);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(store->getInt("volume"), 7);
}

TEST_F(SqliteSettingsTest, EngineWritesAtMostOncePerSecondWhileValuesChangeEveryFrame) {
    platform::EngineConfig config;
    config.settingsPath = path_;
    platform::Engine engine(std::move(config));
    engine.frame(1.0f / 60);
    // Read after the first frame, so that the writes which create the store are not counted.
    const std::uint32_t before = headerField(path_, kChangeCounter);
    for (int i = 0; i < 180; ++i) {
        engine.settings().setInt("frame", i);
        engine.frame(1.0f / 60);
    }
    const std::uint32_t writes = headerField(path_, kChangeCounter) - before;
    // 180 frames of 1/60 s are three seconds, which allow three saves. The third may fall just
    // beyond the last frame, so two are accepted as well.
    EXPECT_GE(writes, 2u);
    EXPECT_LE(writes, 3u);
}

// Another program holding the file (a backup, a second copy of the game) must not stall the
// frames: a save that finds the file locked is tried again a second later.
TEST_F(SqliteSettingsTest, EngineFramesDoNotWaitForALockedFile) {
    platform::EngineConfig config;
    config.settingsPath = path_;
    platform::Engine engine(std::move(config));
    engine.frame(1.0f / 60);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // Holds the file until the COMMIT below, so that every save tried in the three seconds between
    // finds it locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine.settings().setInt("coins", 5);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 180; ++i) engine.frame(1.0f / 60);
    // Three saves that each waited out the open's patience would take six seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed saves share one line in the log, however many were tried.
    EXPECT_EQ(engine.log().lines().size(), 1u);

    // One more second of frames with the lock gone: the value was kept through the failures and is
    // now written.
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
    Log log;
    // Opened while the engine still runs, so the value must have been written by its frames and
    // not by its destructor.
    EXPECT_EQ(SqliteSettings::open(path_, log)->getInt("coins"), 5);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // An empty optional unsets the variable, which is not the same as setting it to an empty
    // string. The name is kept as a pointer and must outlive the object, as a literal does.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer be valid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was not set before is unset again, not left behind empty.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SqliteSettingsPath, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME is used, and a slash at its end is not doubled. When it is empty,
    // unset or relative, the path falls back to .local/share under HOME.
    const Case cases[] = {
        {"/data/home", "/data/home/billiards/settings.db"},
        {"/data/home/", "/data/home/billiards/settings.db"},
        {"", "/home/ana/.local/share/billiards/settings.db"},
        {std::nullopt, "/home/ana/.local/share/billiards/settings.db"},
        {"relative/dir", "/home/ana/.local/share/billiards/settings.db"},
    };
    ScopedEnv home("HOME", "/home/ana");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        // Lives for one turn of the loop, so the variable has its old value back before the next
        // case sets it.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(SqliteSettings::defaultPath("billiards"), c.expected);
    }
}

// A service or `env -i` starts the game without HOME: the account's home folder is still the
// user's, never the folder the game was started from.
TEST(SqliteSettingsPath, WithoutHomeTheAccountsHomeFolderIsUsed) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string expected =
        (fs::path(account->pw_dir) / ".local" / "share" / "billiards" / "settings.db").string();
    ScopedEnv dataHome("XDG_DATA_HOME", std::nullopt);
    for (const std::optional<std::string>& home :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        SCOPED_TRACE(home ? "empty" : "unset");
        ScopedEnv unset("HOME", home);
        EXPECT_EQ(SqliteSettings::defaultPath("billiards"), expected);
    }
}

}  // namespace

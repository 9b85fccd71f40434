#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/SqliteSettings.h"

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

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Changes a database behind the store's back, the way another program would.
void execute(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

class SqliteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    EXPECT_EQ(store->getFloat("negZero", 1.0f), 0.0f);
    EXPECT_TRUE(std::signbit(store->getFloat("negZero", 1.0f)));
    EXPECT_EQ(store->getFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store->getFloat("huge"), -FLT_MAX);
    EXPECT_EQ(store->getFloat("inf"), INFINITY);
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

    EXPECT_EQ(store->getFloat("level", -2.0f), -2.0f);
    EXPECT_EQ(store->getInt("speed", -2), -2);
    EXPECT_EQ(store->getInt("Level", -2), -2);
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getFloat("missing"), 0.0f);
    EXPECT_TRUE(store->hasKey("level"));
    EXPECT_TRUE(store->hasKey("speed"));
    EXPECT_FALSE(store->hasKey("LEVEL"));

    store->flush();
    store->deleteKey("level");
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_EQ(store->getInt("level", 9), 9);
    store.reset();

    store = SqliteSettings::open(path_, log_);
    EXPECT_FALSE(store->hasKey("level"));
    EXPECT_EQ(store->getFloat("speed"), 1.5f);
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
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(SqliteSettingsTest, KillAfterFlushKeepsExactlyTheFlushedValues) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        auto store = SqliteSettings::open(path_, log);
        if (!store->persistent()) _exit(2);
        store->setInt("kept", 1);
        store->setFloat("volume", 0.5f);
        store->setInt("doomed", 3);
        store->flush();
        store->setInt("kept", 2);
        store->setInt("unflushed", 9);
        store->deleteKey("doomed");
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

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
    for (const useconds_t delay : {0u, 300u, 1000u, 2500u, 6000u}) {
        SCOPED_TRACE("kill delay " + std::to_string(delay) + " us");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Log log;
            auto store = SqliteSettings::open(path_, log);
            if (!store->persistent()) _exit(2);
            for (int generation = store->getInt(key(0)) + 1;; ++generation) {
                for (int i = 0; i < kKeys; ++i) store->setInt(key(i), generation);
                store->flush();
                if (write(pipeEnds[1], &generation, sizeof generation) != sizeof generation) {
                    _exit(4);
                }
            }
        }
        close(pipeEnds[1]);
        int reported = 0;
        for (int flushes = 0; flushes < 3; ++flushes) {
            ASSERT_EQ(read(pipeEnds[0], &reported, sizeof reported), sizeof reported);
        }
        usleep(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        for (int late = 0; read(pipeEnds[0], &late, sizeof late) == sizeof late;) reported = late;
        close(pipeEnds[0]);

        auto store = SqliteSettings::open(path_, log_);
        EXPECT_TRUE(log_.lines().empty());
        const int found = store->getInt(key(0));
        EXPECT_TRUE(found == reported || found == reported + 1)
            << "found " << found << ", last reported " << reported;
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store->getInt(key(i)), found) << key(i);
    }
}

// Ways a settings file turns up unusable, each written at `path`.
void writeStore(const std::string& path, int keys) {
    Log log;
    auto store = SqliteSettings::open(path, log);
    for (int i = 0; i < keys; ++i) store->setInt("key number " + std::to_string(i), i);
}

void writeGarbage(const std::string& path) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>((i * 7919) % 251);
    writeBytes(path, bytes);
}

void writeTruncatedStore(const std::string& path) {
    writeStore(path, 2000);
    fs::resize_file(path, fs::file_size(path) / 2);
}

void writeForeignSchema(const std::string& path) {
    execute(path,
            "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}

void writeUnknownVersion(const std::string& path) {
    writeStore(path, 3);
    execute(path, "PRAGMA user_version = 7");
}

void writeRowOfUnknownType(const std::string& path) {
    writeStore(path, 3);
    execute(path, "UPDATE settings SET type = 9 WHERE int_value = 1");
}

// SQLite never gets to open side files beside a directory, so they are still there to move.
void makeDirectoryWithSideFiles(const std::string& path) {
    fs::create_directories(path);
    writeBytes(fs::path(path) / "inside", "x");
    writeBytes(path + "-journal", "stale journal");
    writeBytes(path + "-wal", "stale log");
}

TEST_F(SqliteSettingsTest, DamagedFileIsSetAsideAndTheStoreStartsFreshAndDurable) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
        bool sideFiles;
    };
    const Case cases[] = {
        {"garbage bytes", writeGarbage, false},
        {"truncated database", writeTruncatedStore, false},
        {"foreign schema", writeForeignSchema, false},
        {"our table at an unknown version", writeUnknownVersion, false},
        {"row of an unknown type", writeRowOfUnknownType, false},
        {"directory", makeDirectoryWithSideFiles, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        const std::string path = (folder / "settings.db").string();
        c.damage(path);
        const std::string before = fs::is_regular_file(path) ? readBytes(path) : "";
        const long earliest = unixSeconds();

        Log log;
        auto store = SqliteSettings::open(path, log);
        ASSERT_EQ(log.lines().size(), 1u);
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("settings.db.damaged-")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), c.sideFiles ? 3u : 1u);
        std::sort(aside.begin(), aside.end());
        const std::string moved = aside[0].string();
        const long seconds = std::stol(moved.substr(path.size() + std::string(".damaged-").size()));
        EXPECT_GE(seconds, earliest);
        EXPECT_LE(seconds, unixSeconds());
        EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(moved), std::string::npos) << log.lines()[0];
        if (fs::is_regular_file(moved)) {
            EXPECT_EQ(readBytes(moved), before);
        } else {
            EXPECT_TRUE(fs::exists(fs::path(moved) / "inside"));
        }
        if (c.sideFiles) {
            EXPECT_EQ(readBytes(moved + "-journal"), "stale journal");
            EXPECT_EQ(readBytes(moved + "-wal"), "stale log");
        }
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

TEST_F(SqliteSettingsTest, UnwritableLocationFallsBackToMemory) {
    // A regular file where a folder should be stops even root from creating the store.
    writeBytes(dir_ / "blocker", "");
    const std::string path = (dir_ / "blocker" / "settings.db").string();

    auto store = SqliteSettings::open(path, log_);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find((dir_ / "blocker").string()), std::string::npos);
    store->setFloat("volume", 0.25f);
    store->flush();
    EXPECT_EQ(store->getFloat("volume"), 0.25f);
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
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find(path_), std::string::npos) << log_.lines()[0];
    EXPECT_EQ(store->getInt("coins"), 2);
    EXPECT_EQ(store->getInt("level"), 3);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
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
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(SqliteSettings::defaultPath("billiards"), c.expected);
    }
}

}  // namespace

#pragma once
// The game's settings store: values live in a map loaded once at open, and are written to one
// SQLite file at flush() in a single transaction. A file that cannot be used never stops the game:
// it is set aside (or skipped) with one log line and the store carries on from defaults in memory.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/runtime/Log.h"
#include "platform/services/Settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Not thread-safe: owned and used by the main loop.
class SqliteSettings final : public Settings {
public:
    // Opens or creates the file at `path` (and its folders). Never fails: a damaged store of ours
    // is moved to "<path>.damaged-<unix seconds>" and replaced by a fresh one; anything else that
    // cannot be used (not ours, not a regular file, out of reach) is left untouched and gives a
    // store that keeps its values in memory only. Each such event logs one line.
    static std::unique_ptr<SqliteSettings> open(const std::string& path, Log& log);
    // A store that never touches the disk; flush() does nothing.
    static std::unique_ptr<SqliteSettings> openInMemory(Log& log);
    // "$XDG_DATA_HOME/<gameFolder>/settings.db", or "$HOME/.local/share/<gameFolder>/settings.db"
    // when XDG_DATA_HOME is unset, empty or relative; without HOME, the account's home folder
    // from the password database. Empty when there is no home folder at all.
    static std::string defaultPath(std::string_view gameFolder);

    // Flushes what is still pending, waiting out another holder of the file for a while; changes
    // it still cannot write are said lost, and `setOnChangesLost`'s call is made.
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setIntForRun(std::string_view key, int value) override;
    std::vector<std::string> keys() const override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    // Writes every change since the last successful flush in one transaction; once it returns,
    // they survive a kill of the process. A failed write is logged and retried at the next flush;
    // a file another program holds is waited for only briefly, but at the last flush.
    void flush() override;

    // Called once should the last save, as the store goes, fail: the run's owner can fail too.
    void setOnChangesLost(std::function<void()> onLost) { onChangesLost_ = std::move(onLost); }

    // False when the values are kept in memory only (asked for, or the file could not be used).
    bool persistent() const { return db_ != nullptr; }
    // The file asked for at open; empty for an in-memory store.
    const std::string& path() const { return path_; }

private:
    using Value = std::variant<int, float>;
    // Foreign: an SQLite file without our mark whose objects are not ours.
    enum class Outcome { Ready, ReadOnly, Damaged, Foreign, Unavailable };

    explicit SqliteSettings(Log& log) : log_(log) {}

    // Opens path_, checks it is a sound database of ours and loads it. On any outcome but Ready
    // the connection is closed again; values stay loaded only for ReadOnly.
    Outcome attach(std::string& why);
    Outcome checkAndLoad(std::string& why);
    // The steps of checkAndLoad; each gives Ready when the next may follow.
    struct Contents;
    Outcome checkIntegrity(std::string& why);
    Outcome makeDurable(std::string& why);
    Outcome readContents(Contents& contents, std::string& why);
    Outcome createSchema(std::string& why);
    // A new store of ours at path_, put there whole.
    Outcome create(std::string& why);
    Outcome loadRows(std::string& why);
    Outcome markAsOurs(const Contents& contents, std::string& why);
    // The outcome of SQLite's error `code`, with its message in `why`.
    Outcome failed(int code, std::string& why) const;
    void detach();
    // Writes the pending changes; why it failed, or empty.
    std::string save();
    // Makes the store again should its file have gone; false, with why, when it cannot.
    bool reattach(std::string& why);
    int writeKey(const std::string& key);
    void put(std::string_view key, Value value);
    // The run's value of `key`, or the stored one.
    const Value* find(std::string_view key) const;

    Log& log_;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    // The run's own values: read before values_, never saved.
    std::map<std::string, Value, std::less<>> runOnly_;
    // Keys changed or deleted since the last successful flush.
    std::set<std::string, std::less<>> dirty_;
    bool flushFailing_ = false;
    std::function<void()> onChangesLost_;
    // The file went while the store was open, and no new one could be made yet.
    bool vanished_ = false;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
};

}  // namespace platform

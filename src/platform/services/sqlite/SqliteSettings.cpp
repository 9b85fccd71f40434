#include "platform/services/sqlite/SqliteSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kSchemaVersion = 1;
// Compared verbatim with the text the file holds: SQLite keeps a CREATE statement as written, so
// a table of the same name from anyone else (or a hand-edited one) does not pass for ours.
// float_value has no declared type on purpose: REAL affinity stores whole numbers as integers on
// disk, which turns -0.0 into 0.0; without it every float comes back bit for bit (but NaN, which
// SQLite keeps as NULL).
constexpr std::string_view kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "int_value INTEGER, float_value)";
constexpr std::string_view kSetVersion = "PRAGMA user_version = 1";
// Kept in the database header ("BLRD"): the file tells it is ours even when its pages are
// damaged. Files of earlier builds carry 0 and are known by their table instead.
constexpr std::int32_t kApplicationId = 0x424c5244;
// The fixed start of every SQLite file, the size of its header, and where in it the application
// id is kept.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kApplicationIdOffset = 68;
// Names tried for a damaged file before giving up: far more than one second's worth of damage.
constexpr int kAsideNames = 1000;
// A second copy of the game holding the file waits this long before we give up on it, at open
// and at the last save. A save during play waits far less, so that a frame never stalls on a
// file someone else holds; it is tried again at the next save.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kPlayBusyTimeoutMs = 20;
// Files SQLite may keep beside a database. A stale journal left next to a fresh file would be
// played back into it, so they always move with their database.
constexpr std::string_view kSideFiles[] = {"-journal", "-wal", "-shm"};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    return Statement(stmt, &sqlite3_finalize);
}

sqlite3_stmt* prepareKept(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                       &stmt, nullptr);
    return stmt;
}

// Runs a prepared statement to its end and readies it for the next use.
int runOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int run(sqlite3* db, std::string_view sql) {
    Statement stmt = prepare(db, sql);
    return stmt ? runOnce(stmt.get()) : sqlite3_errcode(db);
}

// Prepares `sql` and steps to its first row: `rc` is SQLITE_ROW, or the error.
Statement firstRow(sqlite3* db, std::string_view sql, int& rc) {
    Statement stmt = prepare(db, sql);
    rc = stmt ? sqlite3_step(stmt.get()) : sqlite3_errcode(db);
    return stmt;
}

std::string setApplicationId() {
    return "PRAGMA application_id = " + std::to_string(kApplicationId);
}

std::string text(sqlite3_stmt* stmt, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return chars ? std::string(chars, std::size_t(sqlite3_column_bytes(stmt, column)))
                 : std::string();
}

// Only what SQLite calls a damaged database condemns a file; any other error (another copy of
// the game holds it, the disk is full, the file cannot be read) leaves it where it is.
bool damage(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Whether nothing answers to `path`. An error other than "no such file" (the folder cannot be
// listed, the name is too long) is no proof that the name is free: it sets `ec`.
bool absent(const fs::path& path, std::error_code& ec) {
    const fs::file_type type = fs::symlink_status(path, ec).type();
    if (type == fs::file_type::not_found) {
        ec.clear();
        return true;
    }
    return false;
}

std::uint32_t bigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

// Moves the file (and its side files) to "<path>.damaged-<unix seconds>"; returns where it went,
// or an empty string with `ec` set.
std::string moveAside(const std::string& path, std::error_code& ec) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    const std::string stem = path + ".damaged-" + std::to_string(seconds);
    std::string aside = stem;
    // rename() replaces its target, so a second damaged file within one second gets its own name.
    for (int n = 2; !absent(aside, ec); ++n) {
        if (ec) return {};
        if (n > kAsideNames) {
            ec = std::make_error_code(std::errc::file_exists);
            return {};
        }
        aside = stem + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (std::string_view side : kSideFiles) {
        const std::string from = path + std::string(side);
        std::error_code sideError;
        if (absent(from, sideError)) continue;
        fs::rename(from, aside + std::string(side), sideError);
        if (sideError) fs::remove(from, sideError);
    }
    return aside;
}

// What a path holds before SQLite sees it: nothing yet, a file of ours (empty, or marked as ours
// even when damaged), something else that must not be touched, or an error. It decides whether
// the store may open the file, and whether it may set it aside should SQLite find it damaged:
// only a file that is certainly ours may be moved.
// An earlier build's store carries no mark; it is only taken for ours once SQLite shows that
// its objects are exactly ours.
enum class Found { Nothing, Ours, Earlier, NotOurs, Unusable };

Found inspect(const std::string& path, std::string& why) {
    std::error_code ec;
    // Follows links: a link to a store of ours is used where it leads.
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return Found::Nothing;
    if (ec) {
        why = ec.message();
        return Found::Unusable;
    }
    switch (status.type()) {
        case fs::file_type::regular:
            break;
        case fs::file_type::directory:
            why = "a folder";
            return Found::NotOurs;
        case fs::file_type::character:
        case fs::file_type::block:
            why = "a device";
            return Found::NotOurs;
        case fs::file_type::fifo:
            why = "a named pipe";
            return Found::NotOurs;
        default:
            why = "not a regular file";
            return Found::NotOurs;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::error_code(errno, std::generic_category()).message();
        return Found::Unusable;
    }
    std::string header(kHeaderSize, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<std::size_t>(in.gcount()));
    // A read that fails (/proc/self/mem) is no empty file.
    if (in.bad()) {
        why = std::error_code(errno, std::generic_category()).message();
        return Found::Unusable;
    }
    // A store of ours is never empty nor blank: it is made whole under another name and only
    // then put in place (SqliteSettings::create). An empty file is somebody's (a report being
    // written, a script), and SQLite would take it for an empty database.
    if (header.empty()) {
        why = "an empty file";
        return Found::NotOurs;
    }
    if (header.starts_with(kSqliteMagic) && header.size() == kHeaderSize) {
        const std::uint32_t id =
            bigEndian(std::string_view(header).substr(kApplicationIdOffset, 4));
        if (id == static_cast<std::uint32_t>(kApplicationId)) return Found::Ours;
        if (id == 0) {
            // The schema of a small database sits on its first page, as SQLite keeps it: our
            // CREATE text there may mark a store of an earlier build, which its objects then
            // confirm (checkAndLoad) before anything is written or moved.
            const std::uint32_t pageField = bigEndian(std::string_view(header).substr(16, 2));
            const std::size_t pageSize = pageField == 1 ? 65536 : pageField;
            std::string page(std::max(pageSize, kHeaderSize), '\0');
            in.seekg(0);
            in.read(page.data(), static_cast<std::streamsize>(page.size()));
            if (page.find(kCreateTable) != std::string::npos) return Found::Earlier;
        }
        why = "another program's SQLite database";
        return Found::NotOurs;
    }
    why = header.starts_with(kSqliteMagic.substr(0, std::min(header.size(), kSqliteMagic.size())))
              ? "cut off inside its database header"
              : "not an SQLite database";
    return Found::NotOurs;
}

// Why a file beside `path` that SQLite would open before anything else (its hot-journal check
// reads the journal) cannot be let near it, empty when each is a plain file or absent. A named
// pipe there would block the open for ever; a link or a device could be read or written as
// though it were the store's own.
std::string sideFileProblem(const std::string& path) {
    for (const std::string_view side : kSideFiles) {
        const std::string name = path + std::string(side);
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(name, ec).type();
        if (type == fs::file_type::not_found || type == fs::file_type::regular) continue;
        const std::string what = type == fs::file_type::fifo        ? "a named pipe"
                                 : type == fs::file_type::symlink   ? "a link"
                                 : type == fs::file_type::directory ? "a folder"
                                                                    : "not a regular file";
        return "its journal " + name + " is " + what;
    }
    return "";
}

// The home folder the password database gives the account running the game; empty if none.
std::string accountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr)
        return "";
    return found->pw_dir;
}

// A message in one line whatever SQLite or the file put in it.
// Links the draft at `path` unless something is there already (-1 with errno EEXIST). The
// browser's file system has no hard links, and a page's files are its own alone: there the
// draft is renamed into place when the name is free.
int putInPlace(const std::string& draft, const std::string& path) {
#ifdef __EMSCRIPTEN__
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(draft.c_str(), path.c_str());
#else
    return ::link(draft.c_str(), path.c_str());
#endif
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

std::unique_ptr<SqliteSettings> SqliteSettings::open(const std::string& path, Log& log) {
    std::unique_ptr<SqliteSettings> store(new SqliteSettings(log));
    store->path_ = path;
    const auto inMemory = [&](LogLevel level, const std::string& reason) {
        log.write(level, "settings: " + reason + "; settings are kept in memory only");
        return std::move(store);
    };
    if (path.empty()) return inMemory(LogLevel::Warning, "no settings file was given");

    const fs::path file(path);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        return inMemory(LogLevel::Error, "cannot create the folder " + file.parent_path().string() +
                                             " (" + ec.message() + ")");
    }

    std::string why;
    const Found found = inspect(path, why);
    if (found == Found::Unusable) {
        return inMemory(LogLevel::Error, "cannot use " + path + " (" + why + ")");
    }
    if (found == Found::NotOurs) {
        return inMemory(
            LogLevel::Error,
            path + " is " + why + ", so it is not this game's settings file and is left as it is");
    }
    if (const std::string side = sideFileProblem(path); !side.empty()) {
        return inMemory(LogLevel::Error,
                        "cannot use " + path + " (" + side + "), so it is left as it is");
    }
    Outcome outcome = found == Found::Nothing ? store->create(why) : Outcome::Ready;
    if (outcome == Outcome::Ready) outcome = store->attach(why);
    if (outcome == Outcome::Damaged && (found == Found::Ours || found == Found::Earlier)) {
        // Setting a link aside would leave a plain file where the user keeps the link.
        if (fs::symlink_status(file, ec).type() != fs::file_type::regular) {
            return inMemory(LogLevel::Error, path + " is damaged (" + why +
                                                 ") and is a link, so it is left as it is");
        }
        const std::string aside = moveAside(path, ec);
        if (aside.empty()) {
            return inMemory(LogLevel::Error, path + " cannot be used (" + why +
                                                 ") nor moved aside (" + ec.message() + ")");
        }
        log.warning("settings: " + path + " could not be used (" + why + "); moved it to " + aside +
                    " and started on defaults");
        outcome = store->create(why);
        if (outcome == Outcome::Ready) outcome = store->attach(why);
    }
    switch (outcome) {
        case Outcome::Ready:
            return store;
        case Outcome::ReadOnly:
            return inMemory(LogLevel::Error, path + " is read-only, so changes will not be saved");
        case Outcome::Foreign:
            return inMemory(LogLevel::Error,
                            path +
                                " is another program's SQLite database, so it is not this "
                                "game's settings file and is left as it is");
        case Outcome::Damaged:
        case Outcome::Unavailable:
            break;
    }
    return inMemory(LogLevel::Error, "cannot use " + path + " (" + why + ")");
}

std::unique_ptr<SqliteSettings> SqliteSettings::openInMemory(Log& log) {
    return std::unique_ptr<SqliteSettings>(new SqliteSettings(log));
}

std::string SqliteSettings::defaultPath(std::string_view gameFolder) {
    fs::path base;
    // The base-directory rules call a relative XDG_DATA_HOME invalid: it is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        // Without HOME (a service, `env -i`) the account's own home folder is the user's; the
        // working folder would scatter stores wherever the game was started from.
        const char* home = std::getenv("HOME");
        const std::string folder = home != nullptr && *home != '\0' ? home : accountHome();
        // No home at all: no file, rather than one in a folder that is not the user's.
        if (!fs::path(folder).is_absolute()) return "";
        base = fs::path(folder) / ".local" / "share";
    }
    return (base / gameFolder / "settings.db").string();
}

SqliteSettings::~SqliteSettings() {
    // Nothing may leave a destructor: should the save or its message run out of memory, the
    // file is still closed.
    try {
        if (db_ != nullptr || vanished_) {
            if (db_ != nullptr) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            // The last save has no next one to leave its changes to: its failure is always said.
            if (const std::string why = save(); !why.empty()) {
                log_.error("settings: could not save to " + path_ + " as the game ended (" + why +
                           "); the changes since the last save are lost");
                if (onChangesLost_) onChangesLost_();
            }
        }
    } catch (...) {
        if (onChangesLost_) onChangesLost_();
    }
    detach();
}

SqliteSettings::Outcome SqliteSettings::attach(std::string& why) {
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto failed = [&](int code) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return damage(code) ? Outcome::Damaged : Outcome::Unavailable;
    };
    Outcome outcome = rc == SQLITE_OK ? checkAndLoad(why) : failed(rc);
    if (outcome == Outcome::Ready) {
        begin_ = prepareKept(db_, "BEGIN IMMEDIATE");
        commit_ = prepareKept(db_, "COMMIT");
        rollback_ = prepareKept(db_, "ROLLBACK");
        upsert_ = prepareKept(db_,
                              "INSERT OR REPLACE INTO settings(key, type, int_value, float_value) "
                              "VALUES(?1, ?2, ?3, ?4)");
        delete_ = prepareKept(db_, "DELETE FROM settings WHERE key = ?1");
        if (!begin_ || !commit_ || !rollback_ || !upsert_ || !delete_) {
            outcome = failed(sqlite3_errcode(db_));
        }
        sqlite3_busy_timeout(db_, kPlayBusyTimeoutMs);
    }
    if (outcome != Outcome::Ready) {
        detach();
        dirty_.clear();
        if (outcome != Outcome::ReadOnly) values_.clear();
    }
    return outcome;
}

// What the file holds before anything trusts it: its marks and its objects.
struct SqliteSettings::Contents {
    int version = 0;
    int applicationId = 0;
    int objects = 0;
    // Every object is our table or its key's index.
    bool ours = true;
};

SqliteSettings::Outcome SqliteSettings::checkAndLoad(std::string& why) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (const Outcome o = checkIntegrity(why); o != Outcome::Ready) return o;
    // Read before anything is written: a file without our mark whose objects are not ours is
    // somebody else's, however much of our text it quotes.
    Contents contents;
    if (const Outcome o = readContents(contents, why); o != Outcome::Ready) return o;
    if (!contents.ours || contents.objects != 2 || contents.version != kSchemaVersion) {
        if (contents.applicationId == 0) return Outcome::Foreign;
        why = "it holds tables that are not this game's settings (schema version " +
              std::to_string(contents.version) + ")";
        return Outcome::Damaged;
    }
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly) {
        if (const Outcome o = makeDurable(why); o != Outcome::Ready) return o;
    }
    if (const Outcome o = loadRows(why); o != Outcome::Ready) return o;
    if (readOnly) return Outcome::ReadOnly;
    return markAsOurs(contents, why);
}

SqliteSettings::Outcome SqliteSettings::failed(int code, std::string& why) const {
    why = sqlite3_errmsg(db_);
    return damage(code) ? Outcome::Damaged : Outcome::Unavailable;
}

// Garbage, a truncated file or a bad page shows up here, before anything trusts the contents.
SqliteSettings::Outcome SqliteSettings::checkIntegrity(std::string& why) {
    int rc = SQLITE_OK;
    const Statement check = firstRow(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_ROW) return failed(rc, why);
    const std::string verdict = text(check.get(), 0);
    if (verdict != "ok") {
        why = "integrity check: " + oneLine(verdict);
        return Outcome::Damaged;
    }
    return Outcome::Ready;
}

// Rollback journal rather than WAL: writes are rare and tiny and there is one writer, so WAL's
// concurrency buys nothing, while a rollback-journal store is one self-contained file at rest
// (easy to set aside or back up) and needs no shared-memory side file. EXTRA is FULL plus a sync
// of the folder after the journal is deleted: in this mode that deletion is the commit, and FULL
// alone could let a power cut bring the journal back and undo a flush that had returned.
SqliteSettings::Outcome SqliteSettings::makeDurable(std::string& why) {
    for (const std::string_view pragma :
         {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = EXTRA"}) {
        if (const int rc = run(db_, pragma); rc != SQLITE_OK) return failed(rc, why);
    }
    return Outcome::Ready;
}

SqliteSettings::Outcome SqliteSettings::readContents(Contents& contents, std::string& why) {
    for (auto [pragma, value] : {std::pair{"PRAGMA user_version", &contents.version},
                                 std::pair{"PRAGMA application_id", &contents.applicationId}}) {
        int rc = SQLITE_OK;
        const Statement stmt = firstRow(db_, pragma, rc);
        if (rc != SQLITE_ROW) return failed(rc, why);
        *value = sqlite3_column_int(stmt.get(), 0);
    }
    Statement stmt = prepare(db_, "SELECT type, name, sql FROM sqlite_master");
    if (!stmt) return failed(sqlite3_errcode(db_), why);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        ++contents.objects;
        const std::string type = text(stmt.get(), 0);
        const std::string name = text(stmt.get(), 1);
        const bool table =
            type == "table" && name == "settings" && text(stmt.get(), 2) == kCreateTable;
        // SQLite's own index behind the primary key; it has no CREATE text.
        const bool keyIndex = type == "index" && name == "sqlite_autoindex_settings_1" &&
                              sqlite3_column_type(stmt.get(), 2) == SQLITE_NULL;
        contents.ours = contents.ours && (table || keyIndex);
    }
    return rc == SQLITE_DONE ? Outcome::Ready : failed(rc, why);
}

// A new store: our table and marks, in one transaction.
SqliteSettings::Outcome SqliteSettings::createSchema(std::string& why) {
    int rc = run(db_, "BEGIN IMMEDIATE");
    for (const std::string& sql : {std::string(kCreateTable), std::string(kSetVersion),
                                   setApplicationId(), std::string("COMMIT")}) {
        if (rc == SQLITE_OK) rc = run(db_, sql);
    }
    if (rc != SQLITE_OK) {
        const Outcome outcome = failed(rc, why);
        run(db_, "ROLLBACK");
        return outcome;
    }
    return Outcome::Ready;
}

// Made whole under a name of this process's own, then linked into place, so that a crash at the
// first start leaves either no store or a sound one at the path, never an empty or blank file
// that could be anyone's. A draft a crash left behind is only ever this name's.
SqliteSettings::Outcome SqliteSettings::create(std::string& why) {
    const std::string draft = path_ + ".new-" + std::to_string(::getpid());
    std::error_code ec;
    for (const std::string_view side :
         {std::string_view(), kSideFiles[0], kSideFiles[1], kSideFiles[2]})
        fs::remove(draft + std::string(side), ec);
    const std::string target = std::exchange(path_, draft);
    Outcome outcome = Outcome::Ready;
    const int rc =
        sqlite3_open_v2(draft.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        outcome = Outcome::Unavailable;
    }
    if (outcome == Outcome::Ready) outcome = makeDurable(why);
    if (outcome == Outcome::Ready) outcome = createSchema(why);
    detach();
    path_ = target;
    // link() never replaces: a store another copy of the game put there first is used instead.
    if (outcome == Outcome::Ready && putInPlace(draft, path_) != 0 && errno != EEXIST) {
        why = std::error_code(errno, std::generic_category()).message();
        outcome = Outcome::Unavailable;
    }
    fs::remove(draft, ec);
    // The new name is in the folder only once the folder itself is on disk.
    const fs::path folder =
        fs::path(path_).has_parent_path() ? fs::path(path_).parent_path() : fs::path(".");
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return outcome;
}

// A store of an earlier build gets our mark, so that it is known even once damaged.
SqliteSettings::Outcome SqliteSettings::markAsOurs(const Contents& contents, std::string& why) {
    if (contents.applicationId != 0) return Outcome::Ready;
    if (const int rc = run(db_, setApplicationId()); rc != SQLITE_OK) return failed(rc, why);
    return Outcome::Ready;
}

SqliteSettings::Outcome SqliteSettings::loadRows(std::string& why) {
    Statement rows = prepare(db_, "SELECT key, type, int_value, float_value FROM settings");
    if (!rows) {
        why = sqlite3_errmsg(db_);
        return Outcome::Damaged;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        std::string key = text(row, 0);
        const int type =
            sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int(row, 1) : 0;
        if (type == kTypeInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                values_.insert_or_assign(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (type == kTypeFloat) {
            // SQLite stores a NaN as NULL.
            if (sqlite3_column_type(row, 3) == SQLITE_NULL) {
                values_.insert_or_assign(std::move(key), std::numeric_limits<float>::quiet_NaN());
                continue;
            }
            const double value = sqlite3_column_double(row, 3);
            if (sqlite3_column_type(row, 3) == SQLITE_FLOAT &&
                !(std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
                values_.insert_or_assign(std::move(key), static_cast<float>(value));
                continue;
            }
        }
        // One cell edited by hand or by another program costs its own key, not the store: the
        // value reads as absent, and the row goes at the next save.
        log_.warning("settings: the stored \"" + oneLine(key) +
                     "\" is not a 32-bit integer or float; it reads as absent and is dropped "
                     "from the store");
        dirty_.insert(std::move(key));
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return Outcome::Damaged;
    }
    return Outcome::Ready;
}

void SqliteSettings::detach() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

const SqliteSettings::Value* SqliteSettings::find(std::string_view key) const {
    if (const auto it = runOnly_.find(key); it != runOnly_.end()) return &it->second;
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

int SqliteSettings::getInt(std::string_view key, int defaultValue) const {
    const Value* found = find(key);
    const int* value = found != nullptr ? std::get_if<int>(found) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float SqliteSettings::getFloat(std::string_view key, float defaultValue) const {
    const Value* found = find(key);
    const float* value = found != nullptr ? std::get_if<float>(found) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

void SqliteSettings::setInt(std::string_view key, int value) {
    put(key, value);
}

void SqliteSettings::setFloat(std::string_view key, float value) {
    put(key, value);
}

void SqliteSettings::setIntForRun(std::string_view key, int value) {
    runOnly_.insert_or_assign(std::string(key), value);
}

bool SqliteSettings::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::vector<std::string> SqliteSettings::keys() const {
    std::set<std::string, std::less<>> all;
    for (const auto& entry : values_) all.insert(entry.first);
    for (const auto& entry : runOnly_) all.insert(entry.first);
    return {all.begin(), all.end()};
}

void SqliteSettings::deleteKey(std::string_view key) {
    // The run's value goes with the stored one: a key deleted reads as absent.
    if (const auto run = runOnly_.find(key); run != runOnly_.end()) runOnly_.erase(run);
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if ((db_ != nullptr || vanished_) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqliteSettings::put(std::string_view key, Value value) {
    // A choice made in the game outlasts the run's flag: it is stored and read from then on.
    if (const auto run = runOnly_.find(key); run != runOnly_.end()) runOnly_.erase(run);
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    if ((db_ != nullptr || vanished_) && !dirty_.contains(key)) dirty_.emplace(key);
}

void SqliteSettings::flush() {
    const std::string why = save();
    if (why.empty()) {
        flushFailing_ = false;
        return;
    }
    // A store that cannot be written tends to stay so; one line per run of failures is enough.
    if (!flushFailing_) {
        log_.error("settings: could not save to " + path_ + " (" + why +
                   "); changes are kept in memory and tried again at the next flush");
    }
    flushFailing_ = true;
}

std::string SqliteSettings::save() {
    if (std::string why; !reattach(why)) return why;
    if (db_ == nullptr || dirty_.empty()) return "";
    int rc = runOnce(begin_);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        rc = writeKey(*it);
    }
    if (rc == SQLITE_OK) rc = runOnce(commit_);
    if (rc == SQLITE_OK) {
        dirty_.clear();
#ifdef __EMSCRIPTEN__
        // A browser's files live in memory: the page keeps them only once they are copied to
        // its IndexedDB, which happens in the background (the page counts the copies made).
        EM_ASM(FS.syncfs(false, function(error) {
            if (error) console.warn('settings: cannot keep them in the browser: ' + error);
            else Module.settingsKept = (Module.settingsKept || 0) + 1;
        }););
#endif
        return "";
    }
    std::string why = oneLine(sqlite3_errmsg(db_));
    if (sqlite3_get_autocommit(db_) == 0) runOnce(rollback_);
    return why;
}

// A store deleted while the game runs (a cleaner, the user) would take every later save into a
// file no one can open again: a new one is made at the path for the changes still to save. The
// values the file held went with it, as whoever deleted it asked; what the player changes from
// then on is kept.
bool SqliteSettings::reattach(std::string& why) {
    // Only a change to save makes the file again: a store deleted on purpose while nothing
    // changes stays deleted.
    if (dirty_.empty()) return true;
    if (!vanished_) {
        std::error_code ec;
        if (db_ == nullptr || fs::symlink_status(path_, ec).type() != fs::file_type::not_found)
            return true;
        detach();
        vanished_ = true;
    }
    // attach() empties the values it could not load, and the pending ones with them.
    const auto keptValues = values_;
    const auto keptDirty = dirty_;
    Outcome outcome = create(why);
    if (outcome == Outcome::Ready) outcome = attach(why);
    values_ = keptValues;
    dirty_ = keptDirty;
    if (outcome != Outcome::Ready) {
        detach();
        return false;
    }
    vanished_ = false;
    return true;
}

int SqliteSettings::writeKey(const std::string& key) {
    const auto it = values_.find(key);
    sqlite3_stmt* stmt = it != values_.end() ? upsert_ : delete_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
        if (const int* value = std::get_if<int>(&it->second)) {
            sqlite3_bind_int(stmt, 2, kTypeInt);
            sqlite3_bind_int(stmt, 3, *value);
            sqlite3_bind_null(stmt, 4);
        } else {
            sqlite3_bind_int(stmt, 2, kTypeFloat);
            sqlite3_bind_null(stmt, 3);
            sqlite3_bind_double(stmt, 4, std::get<float>(it->second));
        }
    }
    return runOnce(stmt);
}

}  // namespace platform

/*
 * Keeps preferences in a hash map that answers every read, and writes changes behind it to an
 * SQLite table. Setters and deletes alter the map first and record what differs from the file:
 * single keys, a pending clear, or a full rewrite. Flush turns that record into one transaction
 * and drops it only after the commit succeeded, so a failed write is simply tried again by a later
 * call. Opening loads the whole table into the map; a file judged corrupt, then or during a
 * commit, is renamed and replaced by a new one. When no database is open the map still works
 * alone.
 */
#include "engine/core/Preferences.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// How long SQLite waits for another connection's lock (another process on the same file).
constexpr int kBusyTimeoutMs = 1000;
// Applied once opening is over. A commit that meets another connection's lock gives up after about
// 100 ms, and its changes wait for a later Flush.
constexpr int kCommitBusyTimeoutMs = 100;

// Variant index = the `type` column of the table.
using Value = std::variant<std::int32_t, float, std::string>;
// These numbers are written to disk through value.index() and compared again in Load, so they must
// follow the order of the alternatives in Value. Reordering either side would change the meaning
// of rows in existing files.
enum : int { kTypeInt = 0, kTypeFloat = 1, kTypeString = 2 };

// The is_transparent tag, together with std::equal_to<>, lets find and contains take a string_view
// directly, so a lookup builds no temporary std::string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
using ValueMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

// Decides whether Set has anything to write. Values of different types are never the same, so
// replacing int 1 with float 1.0 counts as a change and updates the stored type.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Plain == would call a NaN different from itself, marking the key dirty on each repeated Set,
    // and would drop a change from 0 to -0. The get on b cannot throw because the indexes are
    // already known to match.
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise: -0 and 0 differ, a NaN equals itself.
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// ------------------------------------------------------------------------------ RAII wrappers

struct DbClose {
    // The v2 close tolerates statements that are not finalized yet: SQLite keeps the connection
    // until the last of them goes. It also accepts a null handle.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;

struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

// A prepared statement, prepared once and reused.
class Statement {
public:
    Statement() = default;

    // Replaces any statement held before. When preparation fails SQLite sets raw to null, so the
    // object is left empty and the returned code tells why.
    int Prepare(sqlite3* db, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for long and reused
        // often; -1 makes it read the SQL up to its terminating zero.
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        stmt_.reset(raw);
        return rc;
    }

    sqlite3_stmt* get() const { return stmt_.get(); }
    explicit operator bool() const { return stmt_ != nullptr; }
    void Finalize() { stmt_.reset(); }

    // Steps once and resets (for statements that return no rows that matter).
    int Run() {
        // The step's code is saved first, since the reset and the clearing that follow must happen
        // after failures too. Without the reset the statement could not take new bindings, and a
        // finished read could stay active.
        const int rc = sqlite3_step(stmt_.get());
        sqlite3_reset(stmt_.get());
        // Drops the pointers bound with SQLITE_STATIC, so none outlives the caller's text.
        sqlite3_clear_bindings(stmt_.get());
        return rc == SQLITE_ROW ? SQLITE_DONE : rc;
    }

    // The text is not copied: the caller must keep it alive and unchanged until Run() returns.
    // Parameter indexes start at 1.
    void BindText(int index, std::string_view text) {
        sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
    }
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(stmt_.get(), index, value); }
    void BindDouble(int index, double value) { sqlite3_bind_double(stmt_.get(), index, value); }

private:
    std::unique_ptr<sqlite3_stmt, StmtFinalize> stmt_;
};

// Resets a statement that is being stepped row by row, however the loop ends.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& s) : stmt_(s.get()) {}
    ~ResetOnExit() { sqlite3_reset(stmt_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* stmt_;
};

// Extended result codes keep the primary code in their low 8 bits. For example SQLITE_CORRUPT_VTAB
// is 267, and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
bool IsCorruptCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Joins the general text for the code with the connection's own message, leaving out the second
// when both are equal. The message describes the most recent call on db, so this must run before
// another SQLite call replaces it; a null db gives the general text alone.
std::string DbError(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* detail = sqlite3_errmsg(db);
        if (detail != nullptr && text != detail) {
            text += ": ";
            text += detail;
        }
    }
    return text;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // The result goes into a local tm rather than a shared static one. The formatted stamp takes
    // 15 characters for a four-digit year, well within buf.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// kBadFile blames the file's content and leads to moving it aside; kFailed covers causes such as
// locks or permissions, where the file must stay where it is.
enum class OpenOutcome { kOk, kBadFile, kFailed };

}  // namespace

// ------------------------------------------------------------------------------------- Impl

struct PreferenceStore::Impl {
    std::string path;
    bool inMemoryDb = false;

    // Declared before the statements: destroyed after them.
    DbPtr db;
    // Prepared by TryOpen for one connection and unusable with another, so they are finalized and
    // prepared again whenever the connection changes.
    Statement begin, commit, rollback, upsert, erase, eraseAll;

    ValueMap values;
    // A key alone is enough, because Commit looks up its current value. Setting one key five times
    // between commits therefore costs one upsert.
    KeySet dirtyKeys;          // keys changed since the last commit (present: upsert, absent: delete)
    bool clearPending = false;  // DeleteAll() since the last commit
    bool rewriteAll = false;    // the file is new after a recovery: write every value

    Logger logger;
    std::string lastError;
    // Kept apart from lastError, which other failures overwrite. Flush compares against it to log
    // a repeating failure once, and clears it on success so that a later recurrence is logged
    // again.
    std::string lastLoggedFlushError;

    void Log(std::string_view message) {
        if (logger) {
            logger(message);
        } else {
            engine::Log::Error("[prefs] " + std::string(message));
        }
    }

    // The message is logged before it is moved into lastError; the other order would log a
    // moved-from string.
    void Error(std::string message) {
        Log(message);
        lastError = std::move(message);
    }

    bool Dirty() const { return clearPending || rewriteAll || !dirtyKeys.empty(); }

    void MarkDirty(std::string_view key) {
        // Looking first avoids building a std::string for a key that is already marked, the usual
        // case for a value changed repeatedly between commits.
        if (!dirtyKeys.contains(key)) dirtyKeys.emplace(key);
    }

    // Replaces the value together with its type. An unchanged value returns before MarkDirty, so
    // setting the same value every frame causes no commits.
    void Set(std::string_view key, Value value) {
        auto it = values.find(key);
        if (it != values.end()) {
            if (SameValue(it->second, value)) return;  // no change, nothing to write
            it->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
        MarkDirty(key);
    }

    // Statements go before the connection they belong to. It can be called again when everything
    // is already closed, and it leaves values and the pending-change record untouched, which
    // RecoverAtCommit depends on.
    void CloseDb() {
        begin.Finalize();
        commit.Finalize();
        rollback.Finalize();
        upsert.Finalize();
        erase.Finalize();
        eraseAll.Finalize();
        db.reset();
    }

    // Opens `file`, sets it up and (when `load` is given) reads every value into it. On success
    // the connection and statements are kept; on failure nothing is.
    OpenOutcome TryOpen(const std::string& file, ValueMap* load, std::string& error) {
        CloseDb();
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        // SQLite usually hands out a handle even when opening fails, and it must be closed as
        // well, so ownership is taken before rc is looked at.
        DbPtr conn(raw);
        if (rc != SQLITE_OK) {
            error = "cannot open " + file + ": " + DbError(conn.get(), rc);
            return IsCorruptCode(rc) ? OpenOutcome::kBadFile : OpenOutcome::kFailed;
        }
        // From here on codes can carry extended detail, which is why IsCorruptCode masks them.
        sqlite3_extended_result_codes(conn.get(), 1);
        sqlite3_busy_timeout(conn.get(), kBusyTimeoutMs);

        // Builds the error while conn is still open, since DbError reads the message from it. The
        // badFile flag forces kBadFile for codes that would not count as corruption by themselves.
        const auto fail = [&](int code, const std::string& what, bool badFile) {
            error = what + " failed for " + file + ": " + DbError(conn.get(), code);
            return badFile || IsCorruptCode(code) ? OpenOutcome::kBadFile : OpenOutcome::kFailed;
        };

        // The first statement reads the header: a file that is no database fails here.
        Statement mode;
        rc = mode.Prepare(conn.get(), "PRAGMA journal_mode=WAL");
        if (rc != SQLITE_OK) return fail(rc, "setting journal mode", false);
        rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return fail(rc, "setting journal mode", false);
        const std::string journal = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        mode.Finalize();
        // An in-memory database reports "memory" and cannot use WAL, so that is no reason to warn.
        // Other modes only produce a warning and opening goes on.
        if (journal != "wal" && journal != "memory") {
            Log("warning: " + file + " runs in journal mode '" + journal + "', not WAL");
        }
        rc = sqlite3_exec(conn.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "setting synchronous", false);

        {
            Statement check;
            rc = check.Prepare(conn.get(), "PRAGMA quick_check");
            if (rc != SQLITE_OK) return fail(rc, "quick_check", false);
            rc = sqlite3_step(check.get());
            if (rc != SQLITE_ROW) return fail(rc, "quick_check", false);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            const std::string verdict = text != nullptr ? text : "";
            // quick_check returns the single row "ok" for an intact database and otherwise rows
            // describing problems. The first row is enough to decide, and it goes into the error
            // text.
            if (verdict != "ok") {
                error = "database " + file + " is corrupt (quick_check: " + verdict + ")";
                return OpenOutcome::kBadFile;
            }
        }

        rc = sqlite3_exec(conn.get(),
                          "CREATE TABLE IF NOT EXISTS prefs("
                          "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value"
                          ") WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "creating the table", false);

        // A prefs table of another shape (the statements do not prepare) is a file we cannot
        // use: treated like a corrupt one.
        struct {
            Statement* stmt;
            const char* sql;
        } const statements[] = {
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
            {&upsert, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
        };
        for (const auto& s : statements) {
            rc = s.stmt->Prepare(conn.get(), s.sql);
            if (rc != SQLITE_OK) {
                const OpenOutcome outcome = fail(rc, std::string("preparing '") + s.sql + "'", true);
                // Some of the member statements may already be prepared on conn, so they are
                // finalized with it. The outcome was computed just above because fail still needs
                // the connection.
                CloseDbKeeping(conn);
                return outcome;
            }
        }

        if (load != nullptr) {
            rc = Load(conn.get(), *load);
            if (rc != SQLITE_OK) {
                // SQLITE_ERROR here typically means that the SELECT does not fit the table, which
                // says the file has another shape. Codes such as a busy lock stay kFailed and
                // leave the file in place.
                const OpenOutcome outcome = fail(rc, "loading values", rc == SQLITE_ERROR);
                CloseDbKeeping(conn);
                return outcome;
            }
        }
        // Waiting long is fine while opening; a commit in a frame should not stall for long.
        sqlite3_busy_timeout(conn.get(), kCommitBusyTimeoutMs);
        // Only now does the store count as persistent: IsPersistent, Flush and Save all test this
        // pointer.
        db = std::move(conn);
        return OpenOutcome::kOk;
    }

    // Finalizes the statements before `conn` (the local connection) goes away.
    void CloseDbKeeping(DbPtr& conn) {
        CloseDb();
        conn.reset();
    }

    // Fills out row by row and returns SQLITE_OK, or the failing code with out possibly half
    // filled. A row whose type and storage class do not fit together is counted and skipped; it
    // stays in the table but its key reads as missing.
    int Load(sqlite3* conn, ValueMap& out) {
        Statement select;
        int rc = select.Prepare(conn, "SELECT key, type, value FROM prefs");
        if (rc != SQLITE_OK) return rc;
        std::size_t skipped = 0;
        sqlite3_stmt* st = select.get();
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // The explicit length keeps any zero bytes inside the key. The text is fetched before
            // its byte count, the order SQLite asks for.
            std::string key(keyText != nullptr ? keyText : "",
                            static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            const int type = sqlite3_column_int(st, 1);
            const int storage = sqlite3_column_type(st, 2);
            if (type == kTypeInt && storage == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(st, 2);
                // SQLite integers have 64 bits. A stored 3000000000 exceeds the int32 maximum of
                // 2147483647, so the row falls through to the skip count instead of being cut down
                // to a wrong number.
                if (v >= std::numeric_limits<std::int32_t>::min() &&
                    v <= std::numeric_limits<std::int32_t>::max()) {
                    out.insert_or_assign(std::move(key), Value(static_cast<std::int32_t>(v)));
                    continue;
                }
            } else if (type == kTypeFloat &&
                       (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
                out.insert_or_assign(std::move(key),
                                     Value(static_cast<float>(sqlite3_column_double(st, 2))));
                continue;
            } else if (type == kTypeFloat && storage == SQLITE_NULL) {
                // SQLite stores a NaN as NULL.
                out.insert_or_assign(std::move(key),
                                     Value(std::numeric_limits<float>::quiet_NaN()));
                continue;
            } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, 2));
                const auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, 2));
                out.insert_or_assign(std::move(key), Value(std::string(bytes != nullptr ? bytes : "", size)));
                continue;
            }
            ++skipped;
        }
        // The loop ends on SQLITE_DONE after the last row; another code means the read broke off,
        // and the caller must not use the partial result.
        if (rc != SQLITE_DONE) return rc;
        if (skipped > 0) {
            Log("warning: skipped " + std::to_string(skipped) + " unreadable row(s) in " + path);
        }
        return SQLITE_OK;
    }

    // Renames a bad database (and its -wal / -journal) aside and drops its -shm. Returns the
    // new name, or "" when the main file could not be moved.
    std::string MoveAside(const std::string& file) {
        std::error_code ec;
        const std::string stamp = file + ".corrupt-" + UtcStamp();
        std::string target = stamp;
        // Two moves within the same second would get the same name, so the second becomes stamp-2,
        // the next stamp-3. The -wal name is tested too, so a leftover log is not overwritten.
        for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
            target = stamp + "-" + std::to_string(n);
        }
        if (fs::exists(file, ec)) {
            // The main file goes first: if it cannot be renamed, nothing else has been touched
            // yet.
            fs::rename(file, target, ec);
            if (ec) {
                Error("cannot move " + file + " aside: " + ec.message());
                return {};
            }
        }
        // The side files take the new base name, so SQLite can still find them next to the moved
        // database, and a new database at the old path does not meet a foreign log.
        for (const char* suffix : {"-wal", "-journal"}) {
            if (fs::exists(file + suffix, ec)) fs::rename(file + suffix, target + suffix, ec);
        }
        // The -shm file is only an index that SQLite rebuilds from the WAL, so nothing is lost
        // with it.
        fs::remove(file + "-shm", ec);
        return target;
    }

    // Opens `path` (creating its folders), moving a bad file aside once.
    PrefsOpenResult OpenFile() {
        PrefsOpenResult result;
        std::string error;
        if (!inMemoryDb) {
            const fs::path parent = fs::path(path).parent_path();
            std::error_code ec;
            if (!parent.empty()) fs::create_directories(parent, ec);
            if (ec) {
                result.error = "cannot create folder " + parent.string() + ": " + ec.message();
                Error(result.error + " (preferences will not be saved)");
                return result;
            }
        }
        ValueMap loaded;
        OpenOutcome outcome = TryOpen(path, &loaded, error);
        // Just one recovery is tried. If the fresh file fails as well, the second outcome is
        // reported and the store works from memory.
        if (outcome == OpenOutcome::kBadFile && !inMemoryDb) {
            result.error = error;
            Error(error + "; moving it aside and starting with empty preferences");
            const std::string moved = MoveAside(path);
            if (moved.empty()) {
                result.error = lastError;
                return result;
            }
            result.movedAsidePath = moved;
            result.recovered = true;
            // The first attempt may have loaded some rows before it failed; they must not mix with
            // the new, empty file.
            loaded.clear();
            outcome = TryOpen(path, &loaded, error);
        }
        if (outcome != OpenOutcome::kOk) {
            result.error = error;
            Error(error + " (preferences will not be saved)");
            return result;
        }
        // Values are taken over only after complete success, so a failed open never exposes a
        // partly loaded set.
        values = std::move(loaded);
        result.ok = true;
        return result;
    }

    // A commit found the file corrupt: move it aside, start a new one and write every value.
    bool RecoverAtCommit() {
        // The connection must be closed before the rename, so that it does not go on working with
        // the file that has been moved away. If a later step fails, db stays null and the store
        // continues in memory.
        CloseDb();
        Error("database " + path + " became corrupt; moving it aside and rewriting the values");
        if (MoveAside(path).empty()) return false;
        std::string error;
        // Passing no load target keeps the values in memory, which are newer than anything on
        // disk.
        if (TryOpen(path, nullptr, error) != OpenOutcome::kOk) {
            Error(error + " (preferences will not be saved)");
            return false;
        }
        // The new table is empty, so the dirty keys alone would leave out every value that was
        // saved earlier.
        rewriteAll = true;
        return true;
    }

    // Both key and value are bound without a copy, which works because they are references that
    // outlive the Run() at the end. A float widens to double without loss, so Load gets the same
    // number back.
    int WriteValue(const std::string& key, const Value& value) {
        upsert.BindText(1, key);
        upsert.BindInt(2, static_cast<std::int64_t>(value.index()));
        switch (value.index()) {
            case kTypeInt: upsert.BindInt(3, std::get<std::int32_t>(value)); break;
            case kTypeFloat: upsert.BindDouble(3, std::get<float>(value)); break;
            default: {
                const std::string& s = std::get<std::string>(value);
                sqlite3_bind_text64(upsert.get(), 3, s.data(), s.size(), SQLITE_STATIC,
                                    SQLITE_UTF8);
            }
        }
        return upsert.Run();
    }

    // One transaction with every pending change. Returns an SQLite code.
    int Commit() {
        // BEGIN IMMEDIATE takes the write lock at once, so a lock held by another process shows up
        // before any row has been changed.
        int rc = begin.Run();
        if (rc != SQLITE_DONE) return rc;
        // The delete must precede the writes. DeleteAll followed by SetInt("a", 1) becomes: delete
        // all rows, upsert "a", commit; the other order would lose "a".
        if (clearPending || rewriteAll) {
            rc = eraseAll.Run();
            if (rc != SQLITE_DONE) return rc;
        }
        if (rewriteAll) {
            for (const auto& [key, value] : values) {
                rc = WriteValue(key, value);
                if (rc != SQLITE_DONE) return rc;
            }
        } else {
            // Each key occurs once in the set, so its iteration order does not affect the result.
            // A key added and deleted again before a commit runs a DELETE that matches no row,
            // which is harmless.
            for (const std::string& key : dirtyKeys) {
                auto it = values.find(key);
                if (it != values.end()) {
                    rc = WriteValue(key, it->second);
                } else {
                    erase.BindText(1, key);
                    rc = erase.Run();
                }
                if (rc != SQLITE_DONE) return rc;
            }
        }
        rc = commit.Run();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Tries at most twice, the second time only after RecoverAtCommit has put a new file in place.
    // A store with nothing pending returns true before the database is even looked at.
    bool Flush() {
        if (!Dirty()) return true;
        if (!db) return false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int rc = Commit();
            if (rc == SQLITE_OK) {
                dirtyKeys.clear();
                clearPending = false;
                rewriteAll = false;
                lastLoggedFlushError.clear();
                return true;
            }
            // Composed before the rollback, which would replace the connection's error message.
            const std::string message = "commit to " + path + " failed: " + DbError(db.get(), rc);
            // Autocommit is 0 while a transaction is open. SQLite ends it by itself after some
            // errors, and BEGIN may have failed, so ROLLBACK runs only when there is something to
            // undo.
            if (sqlite3_get_autocommit(db.get()) == 0) rollback.Run();
            lastError = message;
            if (message != lastLoggedFlushError) {  // once, not every frame
                Log(message + " (changes kept, will retry)");
                lastLoggedFlushError = message;
            }
            // Recovery is for corrupt files on disk only. A busy lock, a full disk or an in-memory
            // database returns here with the changes still recorded.
            if (!IsCorruptCode(rc) || inMemoryDb || !RecoverAtCommit()) return false;
        }
        return false;
    }
};

// --------------------------------------------------------------------------- PreferenceStore

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() {
    // A moved-from store has no Impl and nothing to commit; Close would create one just to empty
    // it.
    if (impl_) Close();
}

PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
    if (this != &other) {
        // The store's own pending changes are committed before its Impl is replaced, since
        // destroying an Impl does not flush.
        if (impl_) Close();
        impl_ = std::move(other.impl_);
    }
    return *this;
}

// Used by the calls that change state. The const readers test impl_ themselves and so never
// allocate.
PreferenceStore::Impl& PreferenceStore::I() {
    if (!impl_) impl_ = std::make_unique<Impl>();  // a moved-from store starts over
    return *impl_;
}

PrefsOpenResult PreferenceStore::Open(const std::filesystem::path& path) {
    // Must come before path and inMemoryDb change: the closing flush uses both for its messages
    // and for a possible recovery of the old file.
    Close();
    Impl& s = I();
    s.path = path.string();
    s.inMemoryDb = s.path == kInMemoryPath;
    s.lastError.clear();
    return s.OpenFile();
}

// Leaves path, logger and lastError in place, so they can still be queried or used after closing.
// Without a database the values and their pending marks are simply discarded.
void PreferenceStore::Close() {
    Impl& s = I();
    if (s.db) s.Flush();
    s.CloseDb();
    s.values.clear();
    s.dirtyKeys.clear();
    s.clearPending = false;
    s.rewriteAll = false;
    s.lastLoggedFlushError.clear();
}

bool PreferenceStore::IsPersistent() const { return impl_ && impl_->db != nullptr; }

const std::string& PreferenceStore::Path() const {
    // Gives the returned reference something lasting to refer to when there is no Impl.
    static const std::string empty;
    return impl_ ? impl_->path : empty;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { I().Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { I().Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    I().Set(key, std::string(value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (!impl_) return defaultValue;
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return defaultValue;
    // Types are not converted: after SetFloat("a", 2.0f), GetInt("a", 7) returns 7.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!impl_) return defaultValue;
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (impl_) {
        auto it = impl_->values.find(key);
        if (it != impl_->values.end()) {
            if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
        }
    }
    return std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl_ && impl_->values.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    Impl& s = I();
    auto it = s.values.find(key);
    // A key that is not in the map needs no mark: if it was deleted since the last commit, its
    // mark is still there.
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    Impl& s = I();
    s.values.clear();
    // The pending clear covers every earlier change, so the old marks are redundant. Keys set
    // afterwards are marked again and written after the delete.
    s.dirtyKeys.clear();
    s.clearPending = true;
}

std::size_t PreferenceStore::Count() const { return impl_ ? impl_->values.size() : 0; }

bool PreferenceStore::IsDirty() const { return impl_ && impl_->Dirty(); }

bool PreferenceStore::Flush() { return I().Flush(); }

bool PreferenceStore::Save() {
    Impl& s = I();
    // The second test is needed because Flush also returns true for an unchanged store that has no
    // database.
    if (!s.Flush() || !s.db) return false;
    const int rc =
        sqlite3_wal_checkpoint_v2(s.db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A passive checkpoint does not wait for other connections. SQLITE_BUSY is not treated as a
    // failure, since the commit itself already stands in the WAL.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        s.Error("checkpoint of " + s.path + " failed: " + DbError(s.db.get(), rc));
        return false;
    }
    return true;
}

const std::string& PreferenceStore::LastError() const {
    static const std::string empty;
    return impl_ ? impl_->lastError : empty;
}

void PreferenceStore::SetLogger(Logger logger) { I().logger = std::move(logger); }

}  // namespace engine

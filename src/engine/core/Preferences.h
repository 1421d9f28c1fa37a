#pragma once

// Player preferences: a small persistent key-value store of int, float and string values, kept
// in an SQLite database (the persistent data folder's "prefs.db").
//
// Semantics (like a game engine's PlayerPrefs):
//  - each key holds one value of one type; setting a key with another type replaces the value
//    and its type; reading a key with the wrong type (or a missing key) returns the default;
//  - reads are served from an in-memory copy loaded by Open(), so they never touch the disk;
//  - writes change that copy at once and are batched: Flush() commits every change since the
//    last commit in one SQLite transaction (the frame loop calls it once per frame while
//    IsDirty()), Save() does the same and then checkpoints the WAL so the data is on disk even
//    after a power cut. A killed process loses at most the changes not yet committed;
//  - the database runs in WAL mode with synchronous=NORMAL, so a kill at any moment, even in
//    the middle of a commit, leaves it consistent (SQLite transactions);
//  - a file that is not an SQLite database, or that fails SQLite's quick_check, or whose table
//    is not a prefs table, is reported through the logger and moved aside (renamed to
//    "<file>.corrupt-YYYYMMDD-HHMMSS", with its -wal/-journal beside it), and the store starts
//    empty in a new file. Errors that say nothing about the file (locked by another process, no
//    permission, folder cannot be created) leave the file alone: the store then runs in memory
//    only (values work until exit but are not saved) and Open() returns ok = false. The store
//    keeps working either way; a corruption found later, at a commit, is handled the same way
//    and the current values are written to the new file.
//
// Open(":memory:") (or OpenInMemory()) gives a store backed by an in-memory SQLite database,
// for tests. Not thread safe: use it from one thread (the main thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct PrefsOpenResult {
    bool ok = false;             // backed by the database: changes will be saved
    bool recovered = false;      // a bad file was moved aside and an empty one started
    std::string error;           // what went wrong; empty after a clean open
    std::string movedAsidePath;  // where the bad file went (when recovered)
    explicit operator bool() const { return ok; }
};

class PreferenceStore {
public:
    static constexpr const char* kInMemoryPath = ":memory:";
    // Receives every error and warning, one line each, without a trailing newline.
    using Logger = std::function<void(std::string_view message)>;

    PreferenceStore();
    // Commits pending changes (Close()).
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) noexcept;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Closes any database open before (committing it), creates the file's folders, opens or
    // creates the database and loads every value. See the file comment for failures.
    PrefsOpenResult Open(const std::filesystem::path& path);
    PrefsOpenResult OpenInMemory() { return Open(kInMemoryPath); }
    // Commits pending changes and closes; the store is then empty and in memory only.
    void Close();

    // True when changes are being saved (a database, file or :memory:, is open).
    bool IsPersistent() const;
    const std::string& Path() const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const;

    // Changes not committed yet.
    bool IsDirty() const;
    // Commits pending changes in one transaction. True when nothing is pending afterwards; on a
    // failure the changes stay pending (the next Flush retries) and the error is logged once.
    // Cheap when nothing is pending. In memory-only mode it returns false at once.
    bool Flush();
    // Flush(), then a WAL checkpoint, which syncs the data to disk. True when both worked;
    // false in memory-only mode.
    bool Save();

    // The last error (open or commit); empty if there was none.
    const std::string& LastError() const;
    // Where messages go; an empty function restores the default (stderr).
    void SetLogger(Logger logger);

private:
    struct Impl;
    Impl& I();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

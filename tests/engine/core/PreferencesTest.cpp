/*
 * Checks PreferenceStore from plain reads and writes in memory up to a process killed in the
 * middle of writing. The file tests each get a fresh folder from the fixture, close one store, and
 * then read the file back through a second store or a direct SQLite connection. Damaged, foreign
 * and locked files are prepared by hand to see which ones the store moves aside. The last test
 * forks a child that commits frames and reports them over a pipe; keys and values are computed
 * from round and step, so the parent can recompute what the file must hold.
 */
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class PrefsFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for tests within one process. The folder is removed first in case an earlier process
    // with the same id left one behind.
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("prefs-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        db_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Lists the database files that were moved aside. Write-ahead logs moved along with them are
    // skipped, so that one corruption counts once.
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    fs::path db_;
};

// Returns the whole file unchanged, or an empty string if it cannot be opened.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs PRAGMA integrity_check on a file with a connection of its own.
std::string IntegrityCheck(const fs::path& p) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error, not a new empty database that would pass
    // the check. Read-write access lets SQLite recover a write-ahead log left by a killed process.
    if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        // A sound file yields the single row "ok"; otherwise there is a row per problem, joined
        // here with newlines so a failing test shows them all.
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (!result.empty()) result += "\n";
            result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
    } else {
        result = sqlite3_errmsg(db);
    }
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// The sink from Sink() keeps a pointer to this object, so it can be used only while the capture is
// alive and in place. Each message is copied, since a string_view does not own its text.
struct LogCapture {
    std::vector<std::string> lines;
    PreferenceStore::Logger Sink() {
        return [this](std::string_view m) { lines.emplace_back(m); };
    }
};

// ------------------------------------------------------------------------------- In memory

TEST(PreferencesTest, RoundTripsEachType) {
    PreferenceStore p;
    ASSERT_TRUE(p.OpenInMemory());
    // True although nothing reaches a disk: an in-memory database counts, whereas a store that was
    // not opened, or failed to open, reports false.
    EXPECT_TRUE(p.IsPersistent());
    p.SetInt("coins", 1250);
    p.SetFloat("volume", 0.75f);
    p.SetString("name", "Runner");
    EXPECT_EQ(p.GetInt("coins"), 1250);
    EXPECT_EQ(p.GetFloat("volume"), 0.75f);
    EXPECT_EQ(p.GetString("name"), "Runner");
    EXPECT_TRUE(p.HasKey("coins"));
    EXPECT_EQ(p.Count(), 3u);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(p.GetInt("coins"), 1250);
}

TEST(PreferencesTest, MissingKeysGiveTheDefault) {
    PreferenceStore p;
    ASSERT_TRUE(p.Open(":memory:"));
    EXPECT_EQ(p.GetInt("nope"), 0);
    EXPECT_EQ(p.GetInt("nope", -7), -7);
    EXPECT_EQ(p.GetFloat("nope"), 0.0f);
    EXPECT_EQ(p.GetFloat("nope", 2.5f), 2.5f);
    EXPECT_EQ(p.GetString("nope"), "");
    EXPECT_EQ(p.GetString("nope", "dflt"), "dflt");
    EXPECT_FALSE(p.HasKey("nope"));
}

TEST(PreferencesTest, ReadingAnotherTypeGivesTheDefault) {
    PreferenceStore p;
    ASSERT_TRUE(p.OpenInMemory());
    p.SetInt("i", 3);
    p.SetFloat("f", 1.5f);
    p.SetString("s", "12");
    EXPECT_EQ(p.GetFloat("i", -1.0f), -1.0f);  // no conversion int -> float
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("f", "d"), "d");
    EXPECT_EQ(p.GetInt("s", -1), -1);  // no parsing of "12"
    EXPECT_EQ(p.GetFloat("s", -1.0f), -1.0f);
    // HasKey ignores the type, and the mismatched reads above did not remove the entry.
    EXPECT_TRUE(p.HasKey("i"));
}

TEST(PreferencesTest, SettingAnotherTypeReplacesTheValue) {
    PreferenceStore p;
    ASSERT_TRUE(p.OpenInMemory());
    // A key holds one value of one type. Each set below discards the previous value, so the old
    // type's getter falls back to its default and Count stays at 1.
    p.SetInt("k", 5);
    p.SetString("k", "five");
    EXPECT_EQ(p.GetInt("k", -1), -1);
    EXPECT_EQ(p.GetString("k"), "five");
    p.SetFloat("k", 5.5f);
    EXPECT_EQ(p.GetString("k", "gone"), "gone");
    EXPECT_EQ(p.GetFloat("k"), 5.5f);
    p.SetInt("k", 6);
    EXPECT_EQ(p.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(p.GetInt("k"), 6);
    EXPECT_EQ(p.Count(), 1u);
}

TEST(PreferencesTest, DeleteKeyAndDeleteAll) {
    PreferenceStore p;
    ASSERT_TRUE(p.OpenInMemory());
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetString("c", "3");
    p.DeleteKey("a");
    // Deleting an unknown key does nothing, so Count goes from 3 to 2 and no further.
    p.DeleteKey("never-there");
    EXPECT_FALSE(p.HasKey("a"));
    EXPECT_EQ(p.GetInt("a", 9), 9);
    EXPECT_EQ(p.Count(), 2u);
    p.DeleteAll();
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_FALSE(p.HasKey("b"));
    p.SetInt("b", 20);  // usable at once after DeleteAll
    EXPECT_EQ(p.GetInt("b"), 20);
}

TEST(PreferencesTest, DirtyUntilFlushed) {
    PreferenceStore p;
    ASSERT_TRUE(p.OpenInMemory());
    EXPECT_FALSE(p.IsDirty());
    EXPECT_TRUE(p.Flush());  // nothing to do
    p.SetInt("a", 1);
    EXPECT_TRUE(p.IsDirty());
    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.IsDirty());
    p.SetInt("a", 1);  // same value: nothing to write
    EXPECT_FALSE(p.IsDirty());
    p.SetInt("a", 2);
    EXPECT_TRUE(p.IsDirty());
    EXPECT_TRUE(p.Save());
    EXPECT_FALSE(p.IsDirty());
    // Nothing was removed, so there is nothing to write.
    p.DeleteKey("missing");
    EXPECT_FALSE(p.IsDirty());
    p.DeleteKey("a");
    EXPECT_TRUE(p.IsDirty());
    p.Flush();
    // The store is already empty and flushed at this point, yet DeleteAll still marks it dirty.
    p.DeleteAll();
    EXPECT_TRUE(p.IsDirty());
}

TEST(PreferencesTest, WorksWithoutOpenInMemoryOnly) {
    PreferenceStore p;  // never opened: values live until exit
    EXPECT_FALSE(p.IsPersistent());
    p.SetInt("a", 1);
    EXPECT_EQ(p.GetInt("a"), 1);
    // Without a database there is nowhere to commit, so both calls report failure, while the value
    // stays readable.
    EXPECT_FALSE(p.Flush());
    EXPECT_FALSE(p.Save());
}

TEST(PreferencesTest, MovedStoreKeepsItsValues) {
    PreferenceStore a;
    ASSERT_TRUE(a.OpenInMemory());
    a.SetInt("x", 4);
    PreferenceStore b = std::move(a);
    EXPECT_EQ(b.GetInt("x"), 4);
    // The database connection moved along with the values, otherwise this flush would fail as it
    // does for a store that was never opened.
    EXPECT_TRUE(b.Flush());
    EXPECT_EQ(a.GetInt("x", -1), -1);  // NOLINT(bugprone-use-after-move): moved-from is empty
    a.SetInt("y", 1);                   // and usable
    EXPECT_EQ(a.GetInt("y"), 1);
}

// ----------------------------------------------------------------------------- On a file

TEST_F(PrefsFileTest, PersistsAcrossReopen) {
    {
        PreferenceStore p;
        const PrefsOpenResult r = p.Open(db_);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_FALSE(r.recovered);
        EXPECT_TRUE(r.error.empty());
        p.SetInt("coins", 1250);
        p.SetInt("max", std::numeric_limits<std::int32_t>::max());
        p.SetInt("min", std::numeric_limits<std::int32_t>::min());
        p.SetFloat("volume", 0.1f);
        // The smallest positive float, which would turn into 0 if denormals were lost on the way
        // to the file.
        p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        p.SetFloat("negzero", -0.0f);
        p.SetFloat("inf", -std::numeric_limits<float>::infinity());
        p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        p.SetString("name", "Rüñner 跑者 🏃");
        p.SetString("empty", "");
        // The length is given because a plain C string would end at the zero byte and store just
        // "a".
        p.SetString("nul", std::string("a\0b", 3));
        p.SetString("big", std::string(1 << 20, 'x'));
        p.SetInt("", 42);  // the empty key is a key
        p.SetInt("gone", 1);
        ASSERT_TRUE(p.Save());
        // The key was committed first, so this delete has to remove a row from the file and not
        // just cancel a pending write.
        p.DeleteKey("gone");
        ASSERT_TRUE(p.Save());
    }
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    // Fourteen keys were set and "gone" was deleted, which leaves 13, counting the empty key.
    EXPECT_EQ(p.Count(), 13u);
    EXPECT_EQ(p.GetInt("coins"), 1250);
    EXPECT_EQ(p.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(p.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(p.GetFloat("volume"), 0.1f);
    EXPECT_EQ(p.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // Compares bits because -0.0f == 0.0f is true and would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p.GetFloat("negzero", 1.0f)),
              std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(p.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(p.GetFloat("nan")));
    EXPECT_EQ(p.GetString("name"), "Rüñner 跑者 🏃");
    EXPECT_TRUE(p.HasKey("empty"));
    // The default differs from the stored value, which tells a stored empty string from a missing
    // key.
    EXPECT_EQ(p.GetString("empty", "d"), "");
    EXPECT_EQ(p.GetString("nul"), std::string("a\0b", 3));
    EXPECT_EQ(p.GetString("big").size(), 1u << 20);
    EXPECT_EQ(p.GetInt(""), 42);
    EXPECT_FALSE(p.HasKey("gone"));
    EXPECT_EQ(IntegrityCheck(db_), "ok");
}

TEST_F(PrefsFileTest, TypeChangesPersist) {
    {
        PreferenceStore p;
        ASSERT_TRUE(p.Open(db_));
        p.SetInt("k", 1);
        // Commits the integer first, so that the string has to replace a row already in the file.
        p.Save();
        p.SetString("k", "one");
        p.Flush();
    }
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    EXPECT_EQ(p.GetInt("k", -1), -1);
    EXPECT_EQ(p.GetString("k"), "one");
}

TEST_F(PrefsFileTest, FlushCommitsForOtherConnectionsToSee) {
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    p.SetInt("frame", 7);
    p.SetString("text", "hello");
    ASSERT_TRUE(p.Flush());

    // While the store is still open, an independent connection reads the committed rows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(db_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Two keys give two rows, whatever their types.
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefsFileTest, DestructorCommitsPendingChanges) {
    {
        PreferenceStore p;
        ASSERT_TRUE(p.Open(db_));
        // There is no Flush or Save here; the commit has to come from the destructor at the end of
        // the scope.
        p.SetInt("unsaved", 3);
    }
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    EXPECT_EQ(p.GetInt("unsaved"), 3);
}

TEST_F(PrefsFileTest, DeleteAllThenSetInOneBatch) {
    {
        PreferenceStore p;
        ASSERT_TRUE(p.Open(db_));
        for (int i = 0; i < 50; ++i) p.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(p.Save());
        // The clear and the two sets go into one commit, and their order matters: clearing last
        // would lose both sets, and not clearing would leave 51 keys. "k3" was in the file before,
        // so it also shows that a cleared key can return with a new value.
        p.DeleteAll();
        p.SetInt("k3", 33);
        p.SetString("new", "n");
        ASSERT_TRUE(p.Flush());
    }
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    EXPECT_EQ(p.Count(), 2u);
    EXPECT_EQ(p.GetInt("k3"), 33);
    EXPECT_EQ(p.GetString("new"), "n");
}

TEST_F(PrefsFileTest, OpenCreatesFoldersAndUsesWal) {
    const fs::path nested = dir_ / "a" / "b" / "c" / "prefs.db";
    {
        PreferenceStore p;
        ASSERT_TRUE(p.Open(nested));
        EXPECT_EQ(p.Path(), nested.string());
        p.SetInt("x", 1);
        ASSERT_TRUE(p.Flush());
        EXPECT_TRUE(fs::exists(nested));
        // Checked while the store is open, because SQLite normally deletes the log when the last
        // connection closes.
        EXPECT_TRUE(fs::exists(nested.string() + "-wal"));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(nested.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // WAL mode is recorded in the database file, so a new connection reports it without setting
    // it.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefsFileTest, ReopenSwitchesFiles) {
    const fs::path other = dir_ / "other.db";
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    p.SetInt("first", 1);
    ASSERT_TRUE(p.Open(other));  // commits and closes the first file
    // Opening another file replaces the values in memory; nothing is carried over from the first
    // one.
    EXPECT_FALSE(p.HasKey("first"));
    p.SetInt("second", 2);
    ASSERT_TRUE(p.Open(db_));
    EXPECT_EQ(p.GetInt("first"), 1);
    EXPECT_FALSE(p.HasKey("second"));
}

// --------------------------------------------------------------------------- Bad files

TEST_F(PrefsFileTest, GarbageFileIsMovedAsideAndStoreStartsEmpty) {
    std::string garbage;
    // The bytes are the same on each run. The first is 13, not the "S" that starts an SQLite
    // header, so the file is refused as a database.
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    WriteFile(db_, garbage);

    LogCapture log;
    PreferenceStore p;
    p.SetLogger(log.Sink());
    const PrefsOpenResult r = p.Open(db_);
    // Recovery counts as success: the store is open on a new file, while error still tells what
    // was wrong with the old one.
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.recovered);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(p.Count(), 0u);
    ASSERT_FALSE(log.lines.empty());  // the error was logged
    EXPECT_NE(log.lines[0].find("prefs.db"), std::string::npos) << log.lines[0];

    // The bad file is kept, under the reported name, byte for byte.
    ASSERT_FALSE(r.movedAsidePath.empty());
    const std::string movedName = fs::path(r.movedAsidePath).filename().string();
    EXPECT_EQ(movedName.rfind("prefs.db.corrupt-", 0), 0u) << movedName;
    // Compares lengths only, since the time is not known here: 17 characters of prefix and 15 of
    // timestamp make 32.
    EXPECT_EQ(movedName.size(), std::string("prefs.db.corrupt-YYYYMMDD-HHMMSS").size()) << movedName;
    EXPECT_EQ(ReadFile(r.movedAsidePath), garbage);
    EXPECT_EQ(CorruptCopies().size(), 1u);

    // And the store keeps working, on a new file.
    p.SetInt("after", 5);
    ASSERT_TRUE(p.Save());
    // Closes the file so that the integrity check and the second store see its final state.
    p.Close();
    EXPECT_EQ(IntegrityCheck(db_), "ok");
    PreferenceStore again;
    const PrefsOpenResult r2 = again.Open(db_);
    EXPECT_TRUE(r2.ok);
    EXPECT_FALSE(r2.recovered);
    EXPECT_EQ(again.GetInt("after"), 5);
}

TEST_F(PrefsFileTest, DamagedPagesAreDetected) {
    {
        PreferenceStore p;
        ASSERT_TRUE(p.Open(db_));
        // 2000 strings of 200 characters come to about 400,000 bytes, enough to spread over many
        // pages and pass the size check below.
        for (int i = 0; i < 2000; ++i) {
            p.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(p.Save());
    }
    // Make sure everything is in the main file, then scribble over pages past the header.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
        // Moves the contents of the log into the main file, and leaving WAL mode then removes the
        // log. Good page copies in a log could otherwise hide the damage.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::string bytes = ReadFile(db_);
    ASSERT_GT(bytes.size(), 100000u);
    // Starts at 4096 to spare the file header, so the file still looks like an SQLite database and
    // the damage shows only when later pages are examined. The inner bound stops at the end of a
    // short last block.
    for (std::size_t i = 4096; i < bytes.size(); i += 4096) {
        for (std::size_t j = 0; j < 64 && i + j < bytes.size(); ++j) bytes[i + j] = '\x5a';
    }
    WriteFile(db_, bytes);

    LogCapture log;
    PreferenceStore p;
    p.SetLogger(log.Sink());
    const PrefsOpenResult r = p.Open(db_);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.recovered) << r.error;
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_EQ(CorruptCopies().size(), 1u);
    p.SetInt("fresh", 1);
    EXPECT_TRUE(p.Save());
}

TEST_F(PrefsFileTest, ForeignTableIsMovedAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(db_.c_str(), &db), SQLITE_OK);
        // This is a valid SQLite file, but its prefs table has other columns. The store treats it
        // like a corrupt file and starts a new one.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    PreferenceStore p;
    p.SetLogger([](std::string_view) {});
    const PrefsOpenResult r = p.Open(db_);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.recovered);
    EXPECT_EQ(CorruptCopies().size(), 1u);
}

TEST_F(PrefsFileTest, TwoCorruptionsGetTwoNames) {
    PreferenceStore p;
    p.SetLogger([](std::string_view) {});
    // The two corruptions follow each other closely, often within the same second, so a timestamp
    // with a resolution of one second would not be enough to keep the names apart.
    WriteFile(db_, std::string(4096, 'G'));
    const PrefsOpenResult a = p.Open(db_);
    // Lets go of the new database before its file is overwritten with the second bad content.
    p.Close();
    WriteFile(db_, std::string(4096, 'H'));
    const PrefsOpenResult b = p.Open(db_);
    EXPECT_TRUE(a.recovered);
    EXPECT_TRUE(b.recovered);
    EXPECT_NE(a.movedAsidePath, b.movedAsidePath);
    EXPECT_EQ(CorruptCopies().size(), 2u);
    // Reading both copies back shows that the second move did not overwrite the first.
    EXPECT_EQ(ReadFile(a.movedAsidePath), std::string(4096, 'G'));
    EXPECT_EQ(ReadFile(b.movedAsidePath), std::string(4096, 'H'));
}

TEST_F(PrefsFileTest, UnusableFolderMeansMemoryOnlyButWorking) {
    WriteFile(dir_ / "blocker", "a file where a folder should be");
    LogCapture log;
    PreferenceStore p;
    p.SetLogger(log.Sink());
    // A regular file stands where the path needs a folder, so the folders cannot be created.
    const PrefsOpenResult r = p.Open(dir_ / "blocker" / "sub" / "prefs.db");
    // Unlike a corrupt file, this leaves no database at all: nothing is moved aside, and the store
    // runs from memory with its error kept in LastError.
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.recovered);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(log.lines.empty());
    EXPECT_FALSE(p.IsPersistent());
    EXPECT_FALSE(p.LastError().empty());
    p.SetInt("a", 1);
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_FALSE(p.Flush());
    EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where a folder should be");  // untouched
}

TEST_F(PrefsFileTest, LockedDatabaseIsNotMovedAside) {
    {
        PreferenceStore p;
        ASSERT_TRUE(p.Open(db_));
        p.SetInt("keep", 1);
        ASSERT_TRUE(p.Save());
    }
    // Another connection holds an exclusive lock (as a second game instance could).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        PreferenceStore p;
        p.SetLogger([](std::string_view) {});
        const PrefsOpenResult r = p.Open(db_);
        // A locked file is not a damaged one. Opening fails, but the file stays where it is,
        // because moving it would pull a good database away from the process using it.
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.recovered);
        EXPECT_TRUE(CorruptCopies().empty());
        p.SetInt("a", 2);  // still works in memory
        EXPECT_EQ(p.GetInt("a"), 2);
    }
    // The lock has to be released before the last open, which then finds the earlier value intact.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PreferenceStore p;
    ASSERT_TRUE(p.Open(db_));
    EXPECT_EQ(p.GetInt("keep"), 1);
}

// ------------------------------------------------------------------------------ The crash test

// What the child writes at step i of round `round` (deterministic, so the parent can check).
std::string IntKey(int round, int i) { return "r" + std::to_string(round) + ".int." + std::to_string(i); }
// Keys carry the round, as in "r2.float.5", so later rounds add entries and leave earlier ones to
// be checked again.
std::string FloatKey(int round, int i) { return "r" + std::to_string(round) + ".float." + std::to_string(i); }
std::string StrKey(int round, int i) { return "r" + std::to_string(round) + ".str." + std::to_string(i); }
// Differs by round and step: round 1, step 2 gives 15838 - 1000003 = -984165.
std::int32_t IntValue(int round, int i) { return i * 7919 - round * 1000003; }
// Parent and child run the same code on the same inputs, so the results can be compared exactly,
// without a tolerance.
float FloatValue(int round, int i) { return static_cast<float>(i) * 0.37f + static_cast<float>(round); }
std::string StrValue(int round, int i) {
    // 100..4000 bytes: transactions span several pages, so a kill can land mid-page-write.
    std::string s(static_cast<std::size_t>(100 + (i * 37) % 3900), ' ');
    // The letters shift with step and round, so a string of the right length from another round is
    // still noticed: round 1, step 2 starts with "d".
    for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<char>('a' + (k + i + round) % 26);
    return s;
}

// Sent as raw bytes, which works because both ends are the same program. At 8 bytes it is well
// below the size up to which a pipe write is atomic, so a kill cannot leave half a report and the
// parent may expect whole ones.
struct Report {
    std::int32_t round;
    std::int32_t step;  // -1: the child failed
};

// Repeats after short writes. On an error it ends the child with _exit, which skips destructors,
// so the store does not commit on the way out.
void WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) ::_exit(4);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Runs in the forked child: writes frame after frame until killed, reporting each commit.
[[noreturn]] void ChildWriter(const fs::path& db, int round, int fd) {
    // Opened after the fork, because an SQLite connection must not be carried into a child
    // process. Each way out of this function is _exit, so the child does not run on into the test
    // framework.
    PreferenceStore p;
    p.SetLogger([](std::string_view) {});
    if (!p.Open(db).ok) {
        const Report fail{round, -1};
        WriteAll(fd, &fail, sizeof fail);
        ::_exit(2);
    }
    // Bounds the child's life in case the parent dies or fails to kill it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        // One "frame": several writes, a replaced key, a deleted key, then one commit.
        p.SetInt(IntKey(round, i), IntValue(round, i));
        p.SetFloat(FloatKey(round, i), FloatValue(round, i));
        p.SetString(StrKey(round, i), StrValue(round, i));
        // Packs round and step into one number: round 3, step 41 gives 3000041.
        p.SetInt("counter", round * 1000000 + i);
        p.SetString("scratch", StrValue(round, i + 1));
        p.SetInt("temp." + std::to_string(i), i);
        // Removes the key of the frame before, so one such key remains from the steps done so far.
        // At step 0 the key is "temp.-1", which does not exist, and the call does nothing.
        p.DeleteKey("temp." + std::to_string(i - 1));
        const bool ok = (i % 2 == 0) ? p.Flush() : p.Save();  // both are commits
        // Reported only once the commit has returned, so a step the parent reads is a step that
        // must be in the file.
        const Report r{round, ok ? i : -1};
        WriteAll(fd, &r, sizeof r);
        if (!ok) ::_exit(3);
    }
    ::_exit(5);  // never killed: the parent failed to
}

TEST_F(PrefsFileTest, KillDuringWritesLosesNothingCommitted) {
    constexpr int kRounds = 16;
    // The fixed seed gives the same series of delays on each run, though where a kill lands still
    // depends on timing.
    std::mt19937 delays(20240607);
    struct Committed {
        int round;
        int lastStep;
    };
    std::vector<Committed> history;

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            ChildWriter(db_, round, fds[1]);
        }
        ::close(fds[1]);

        // Let it commit a varying number of frames, wait a random 0-3 ms so the kill lands at
        // a different point of a frame (in the writes, the commit, the checkpoint's syncs),
        // and kill it; the reports still in the pipe are commits too.
        const int killAfter = 25 + round * 23;
        const auto killDelay = std::chrono::microseconds(delays() % 3000);
        int lastStep = -1;
        int received = 0;
        bool killed = false;
        bool childFailed = false;
        for (;;) {
            pollfd pfd{fds[0], POLLIN, 0};
            // Gives up after 30 seconds without a report, so a stuck child fails the test instead
            // of hanging it.
            const int ready = ::poll(&pfd, 1, 30000);
            if (ready <= 0) {
                ADD_FAILURE() << "child stopped reporting";
                ::kill(pid, SIGKILL);
                killed = true;
                break;
            }
            Report r{};
            const ssize_t n = ::read(fds[0], &r, sizeof r);
            // End of file can arrive because the parent closed its own copy of the write end; the
            // child held the only other one. Until then the loop goes on reading after the kill,
            // to collect reports still in the pipe.
            if (n == 0) break;  // EOF: the child is gone
            ASSERT_EQ(n, static_cast<ssize_t>(sizeof r));
            if (r.step < 0) {
                childFailed = true;
                // Keeps reading until the child is gone, so that it is reaped before the failure
                // is reported further down.
                continue;
            }
            ASSERT_EQ(r.round, round);
            ASSERT_EQ(r.step, lastStep + 1);
            lastStep = r.step;
            // The report numbered killAfter carries step killAfter - 1, since steps start at 0: in
            // round 0 the 25th report is step 24. More reports may follow before the kill takes
            // effect.
            if (++received == killAfter && !killed) {
                std::this_thread::sleep_for(killDelay);
                ::kill(pid, SIGKILL);
                killed = true;
            }
        }
        ::close(fds[0]);
        int status = 0;
        // Waits until the child has really ended, which also frees its file locks, before the file
        // is opened here.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(childFailed) << "the child could not open or commit in round " << round;
        // A child that left through one of its own exit codes was not interrupted, and the round
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child was not killed in round " << round;
        ASSERT_GE(lastStep, killAfter - 1);
        history.push_back({round, lastStep});

        // The file is intact and holds every commit the child reported, from every round.
        ASSERT_EQ(IntegrityCheck(db_), "ok") << "round " << round;
        PreferenceStore p;
        LogCapture log;
        p.SetLogger(log.Sink());
        const PrefsOpenResult opened = p.Open(db_);
        ASSERT_TRUE(opened.ok) << opened.error;
        // A recovered store would mean the file had been moved aside and all values lost.
        ASSERT_FALSE(opened.recovered) << opened.error;
        ASSERT_TRUE(log.lines.empty()) << log.lines.front();
        // Checks earlier rounds again as well, because a later crash or recovery could damage what
        // was already committed.
        for (const Committed& c : history) {
            for (int i = 0; i <= c.lastStep; ++i) {
                ASSERT_EQ(p.GetInt(IntKey(c.round, i), -1), IntValue(c.round, i))
                    << "round " << c.round << " step " << i;
                ASSERT_EQ(p.GetFloat(FloatKey(c.round, i), -1.0f), FloatValue(c.round, i));
                ASSERT_EQ(p.GetString(StrKey(c.round, i)), StrValue(c.round, i));
            }
        }
        // The one frame after the last report may or may not have committed: nothing else.
        const int counter = p.GetInt("counter", -1);
        // The kill can fall between a commit and its report, so the file may be one step ahead,
        // but not more, as the child reports before it starts the next frame. In round 2 with last
        // step 80, 2000080 and 2000081 are both valid.
        EXPECT_TRUE(counter == round * 1000000 + lastStep || counter == round * 1000000 + lastStep + 1)
            << counter;
        // The step the file really holds. The checks below must all agree with it, because a frame
        // is committed as a whole or not at all.
        const int last = counter - round * 1000000;
        // Step last wrote this key with the value for last + 1, so the offset is expected.
        EXPECT_EQ(p.GetString("scratch"), StrValue(round, last + 1));
        EXPECT_TRUE(p.HasKey("temp." + std::to_string(last)));
        EXPECT_FALSE(p.HasKey("temp." + std::to_string(last - 1)));
        // This key is the first write of the following frame; finding it would mean that part of
        // an uncommitted frame had reached the file.
        EXPECT_FALSE(p.HasKey(IntKey(round, last + 1)));
        // The parent's store is closed here, before the next child opens the file.
    }
}

}  // namespace
}  // namespace engine

// The content server through the real program: a folder written by the publishing tool,
// served from loopback, in which the first song's chart and cover changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ContentSite.h"
#include "GameProcess.h"
#include "engine/core/Crypto.h"

namespace {

namespace fs = std::filesystem;
using Fault = apptest::ContentSite::Fault;

const std::string kChart = "resources/notes/sunny_start.txt";
const std::string kCover = "resources/covers/cover_sunny_start.png";

// SHA-1 of the bytes in Base64, 28 characters for the 20-byte digest. The published lists hold
// hashes in this same form, so the two can be compared as strings.
std::string HashOf(const std::vector<uint8_t>& bytes) {
    engine::Sha1Digest digest = engine::Sha1(std::string(bytes.begin(), bytes.end()));
    return engine::Base64Encode(std::span<const uint8_t>(digest.data(), digest.size()));
}

// A file that cannot be read hashes like an empty one, so a missing download differs from a
// published file with content and fails the comparison instead of throwing.
std::string FileHash(const fs::path& file) { return HashOf(engine::ReadBinaryFile(file).value_or(std::vector<uint8_t>{})); }

// A short chart: a line of money in the middle lane for about fifteen seconds.
std::string ShortChart() {
    std::string chart = "Time (ms)\tGround 1\tGround 2\tGround 3\tGround 4\tGround 5\tStorey 1\tStorey 2\tStorey 3\tStorey 4\tStorey 5\n"
                        "StartTime\tLine1\tLine2\tLine3\tLine4\tLine5\tLine6\tLine7\tLine8\tLine9\tLine10\n";
    // 26 rows, from 4800 to 19800 ms. Three tabs after the time put 1001 under Ground 3, and the
    // seven behind it fill the row up to the ten lanes of the header.
    for (int t = 4800; t <= 19800; t += 600) chart += std::to_string(t) + "\t\t\t1001\t\t\t\t\t\t\t\n";
    return chart;
}

// Each test publishes its own site from the packaged assets plus two changed files and serves it
// on a free port. Downloads land in Cache(), which is laid out like Site(), so one relative path
// names a file in both.
class ContentServerFlow : public apptest::GameProcess {
protected:
    void SetUp() override {
        // Stalled downloads are given up after 3 x 1 s instead of 3 x 5 s.
        ::setenv("GAME_DOWNLOAD_STALL_SECONDS", "1", 1);
        const fs::path changes = dir.Path() / "changes";
        dir.Write("changes/" + kChart, ShortChart());
        fs::create_directories((changes / kCover).parent_path());
        // Another song's cover is used: a real image, but with other bytes than the packaged cover
        // of this name.
        fs::copy_file(fs::path(GAME_STREAMING_ASSETS_DIR) / "resources/covers/cover_coin_parade.png", changes / kCover);
        const std::string publish = std::string(GAME_BINARY_DIR) + "/bin/publish --packaged " GAME_STREAMING_ASSETS_DIR
                                    " --changes " + changes.string() + " --out " + Site().string() + " > " +
                                    (dir.Path() / "publish.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(publish.c_str()), 0) << engine::ReadTextFile(dir.Path() / "publish.txt").value_or("");
        site.emplace(Site());
    }
    void TearDown() override { ::unsetenv("GAME_DOWNLOAD_STALL_SECONDS"); }

    fs::path Site() const { return dir.Path() / "site"; }
    fs::path Cache() const { return Data() / "vercache"; }
    std::string Server() const { return " --content-server " + site->Address(); }

    // A start that waits for the home window and ends there.
    int StartToTheHomeWindow() {
        return PlayScript("pref int my_is_first_start 0\nwaitfor PrepareWnd 60\nwait 1\n", Server().substr(1));
    }
    // name -> hash of every file the published list of `group` names.
    std::map<std::string, std::string> Published(const std::string& group) const {
        std::map<std::string, std::string> listed;
        std::istringstream in(engine::ReadTextFile(Site() / (group + ".ver.txt")).value_or(""));
        for (std::string line; std::getline(in, line);) {
            // The Ver: line is a header; in the others the first two fields are name and hash and
            // the rest is ignored. A list that cannot be read gives an empty map, and then every
            // kept file counts as unlisted.
            if (line.rfind("Ver:", 0) == 0) continue;
            std::istringstream fields(line);
            std::string name, hash;
            std::getline(fields, name, '|');
            std::getline(fields, hash, '|');
            listed[name] = hash;
        }
        return listed;
    }
    // Every file kept in the download cache matches what the published list says of it.
    void ExpectOnlyListedFilesKept() {
        for (const std::string group : {"game-118", "resources"}) {
            const std::map<std::string, std::string> listed = Published(group);
            std::error_code error;
            // A group nothing was downloaded for has no folder; walking it would throw, so it is
            // passed over.
            if (!fs::is_directory(Cache() / group, error)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(Cache() / group)) {
                const std::string name = fs::relative(entry.path(), Cache() / group).generic_string();
                // Files ending in .temp or .temp.ver may stay after a broken download. The lookup
                // below would report them as unlisted, so they are left out first.
                if (!entry.is_regular_file() || name.ends_with(".temp") || name.ends_with(".temp.ver")) continue;
                auto it = listed.find(name);
                ASSERT_NE(it, listed.end()) << group << "/" << name << " is not in the list";
                EXPECT_EQ(FileHash(entry.path()), it->second) << group << "/" << name << " was kept with another hash";
            }
        }
    }
    void ExpectTheChangedSongDownloaded() {
        EXPECT_EQ(FileHash(Cache() / kChart), FileHash(Site() / kChart));
        EXPECT_EQ(FileHash(Cache() / kCover), FileHash(Site() / kCover));
    }
    bool Home() const {
        const engine::Json windows = Report()["windows"];
        return std::find(windows.begin(), windows.end(), "PrepareWnd") != windows.end();
    }

    std::optional<apptest::ContentSite> site;
};

TEST_F(ContentServerFlow, FirstStartFetchesTheChangedSongAndTheSecondStartNothing) {
    ASSERT_EQ(Run("--headless --autoplay --seed 3" + Server() + " --data-dir " + Data().string() + " --report " +
                  ReportFile().string()),
              0)
        << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["run"]["song_id"], 101);
    EXPECT_EQ(report["run"]["result"], "win");
    // The packaged chart runs for over two minutes; the published one for fifteen seconds.
    EXPECT_LT(report["seconds"].get<double>(), 75.0) << "the song was not played with the published chart";
    ExpectTheChangedSongDownloaded();
    ExpectOnlyListedFilesKept();
    const std::string log = engine::ReadTextFile(Data() / "logs/game.log").value_or("");
    EXPECT_NE(log.find("StartUpWnd"), std::string::npos) << "the start-up bar was not shown";
    for (const std::string& path : {kChart, kCover})
        EXPECT_NE(log.find("wwwww:" + site->Address() + path), std::string::npos) << path << " was not downloaded";
    EXPECT_TRUE(Output().empty()) << "a normal run prints nothing on the terminal:\n" << Output();

    // From here the recorded requests are those of the second start alone. It may still fetch
    // lists such as resources.ver.txt, since that name lacks the slash searched for below.
    site->ClearRequests();
    ASSERT_EQ(StartToTheHomeWindow(), 0) << Output();
    EXPECT_TRUE(Home());
    for (const std::string& path : site->Requests())
        EXPECT_EQ(path.find("resources/"), std::string::npos) << "downloaded again: " << path;
}

// The data folder's Servers.json names the server when no option does; the option wins.
TEST_F(ContentServerFlow, ServerFromTheDataFolderUnlessTheOptionSaysOtherwise) {
    dir.Write("data/Servers.json", "{\"contentServer\": \"" + site->Address() + "\"}");
    // An empty value is still a given option: it overrides the file, so no request may arrive at
    // the server the file names.
    ASSERT_EQ(PlayScript("waitfor PrepareWnd 60\n", "--content-server \"\""), 0) << Output();
    EXPECT_TRUE(site->Requests().empty()) << "asked a server although the option said none";
    EXPECT_FALSE(fs::exists(Cache() / kChart));

    // The same data folder again: a start without a server must not keep a later one from
    // downloading.
    ASSERT_EQ(PlayScript("waitfor PrepareWnd 60\nwait 1\n"), 0) << Output();
    ExpectTheChangedSongDownloaded();

    dir.Write("data/Servers.json", "{\"contentServer\": \"file:///etc/\"}");
    ASSERT_EQ(PlayScript("waitfor PrepareWnd 60\n"), 0) << Output();
    EXPECT_NE(engine::ReadTextFile(Data() / "logs/game.log").value_or("").find("is not an http(s) address"), std::string::npos);
}

// The faults are given to the chart and the cover alike, each file going through the list on its
// own.
struct FaultCase {
    const char* name;
    std::vector<Fault> faults;
};

TEST_F(ContentServerFlow, AFaultyServerNeverStopsTheGameNorLeavesABadFile) {
    // In the range case the first request brings a third of the file and the next the whole of it.
    // A client that appended the second to the first would hold four thirds, and the hash check
    // would find that if it were kept.
    const FaultCase cases[] = {
        {"stall", {Fault::Stall}},
        {"cut-off body", {Fault::CutOff}},
        {"wrong hash", {Fault::WrongHash}},
        {"whole file to a range request", {Fault::CutOff, Fault::Whole200, Fault::Stall}},
        {"not found", {Fault::Status404}},
        {"range not satisfiable", {Fault::CutOff, Fault::Status416}},
        {"server error", {Fault::Status500}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty data folder the files fetched in the case before would be cached
        // already and the faults might never be met.
        fs::remove_all(Data());
        site->ClearFaults();
        site->SetFaults(kChart, c.faults);
        site->SetFaults(kCover, c.faults);
        ASSERT_EQ(StartToTheHomeWindow(), 0) << Output();
        EXPECT_TRUE(Home());
        ExpectOnlyListedFilesKept();

        // The data folder is kept this time: whatever the faulty start left there, a start with a
        // healthy server must still end with the right files.
        site->ClearFaults();
        ASSERT_EQ(StartToTheHomeWindow(), 0) << Output();
        EXPECT_TRUE(Home());
        ExpectTheChangedSongDownloaded();
        ExpectOnlyListedFilesKept();
    }
}

}  // namespace

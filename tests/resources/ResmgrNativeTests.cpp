/*
 * These tests cover the resource manager from its start-up lists to single file loads, using real
 * folders and a loopback server. Start writes packaged lists and files and builds a manager on
 * them, Serve publishes a newer set, and Init makes the manager compare the two; after that, loads
 * show which copy is used. Replacing the manager while keeping the folders plays the part of a
 * restart, so whatever the new one knows must have come from disk or the server. The last tests
 * run the start-up update and the choice of folders under a real engine.
 */
#include <gtest/gtest.h>

#include "ResourceTestKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "resources/AssetManagers.h"
#include "resources/UpdateHelper.h"

using namespace game;
using namespace restest;
using Mode = ContentServer::Mode;

namespace {

// The manager is declared last so that it is destroyed before the server and the folders it works
// with.
class ResmgrNativeTest : public ::testing::Test {
protected:
    // Packages first, because the manager is built over folders that should already hold their
    // lists. A second call replaces the manager.
    void Start(const std::map<std::string, std::map<std::string, std::string>>& packaged, int ver = 1) {
        roots.Package(packaged, ver);
        manager = MakeManager(roots);
    }
    // Serves a server version of the groups (lists in the packaged form).
    void Serve(const std::map<std::string, std::map<std::string, std::string>>& groups, int ver) {
        std::string all = "Ver:" + std::to_string(ver) + "\n";
        for (const auto& [group, files] : groups) {
            // The list must have the same text form as TempRoots::Package writes, since both sides
            // are compared. A one-byte file "A" becomes "notes/a.txt|", its hash, then "|1".
            std::string list = "Ver:" + std::to_string(ver) + "|FileCount:" + std::to_string(files.size()) + "\n";
            for (const auto& [name, bytes] : files) {
                server.Put(group + "/" + name, bytes);
                list += name + "|" + Hash(bytes) + "|" + std::to_string(bytes.size()) + "\n";
            }
            server.Put(group + ".ver.txt", list);
            // Each group line carries the hash of its list text, so a change to any listed file
            // also changes the line of its group.
            all += group + "||" + Hash(list) + "|" + std::to_string(files.size()) + "\n";
        }
        server.Put("config/allver-118.ver.txt", all);
    }
    // Runs the start-up against the server and returns the failure text, or nullopt when it
    // succeeded.
    std::optional<std::string> Init(std::vector<std::string> groups = {"game-118", "resources"}) {
        std::optional<std::string> failure;
        bool done = false;
        manager->BeginInit(server.Base(), [&](std::optional<std::string> f) { failure = f, done = true; }, groups, 5, true);
        EXPECT_TRUE(Pump([&] { return done; }));
        return failure;
    }
    bool Pump(const std::function<bool()>& done) {
        return PumpUntil([&](float dt) { manager->Update(dt); }, done);
    }
    // Turns the asynchronous load into a plain call. It also works when the callback runs before
    // LoadAssetTextAsync returns, because Pump checks the condition before its first step.
    DownResult LoadText(const std::string& group, const std::string& path) {
        DownResult result;
        bool done = false;
        manager->LoadAssetTextAsync(group, path, "tag", [&](const DownResult& r) { result = r, done = true; });
        EXPECT_TRUE(Pump([&] { return done; }));
        return result;
    }

    ContentServer server;
    TempRoots roots;
    std::unique_ptr<ResmgrNative> manager;
};

TEST_F(ResmgrNativeTest, ComparisonMarksChangedAndAddsServerOnlyFiles) {
    Start({{"resources", {{"notes/a.txt", "A"}, {"notes/b.txt", "B"}}}, {"game-118", {}}}, 1);
    // Against version 1, a.txt has new content, b.txt is the same and c.txt exists only on the
    // server: one file for each outcome of the comparison.
    Serve({{"resources", {{"notes/a.txt", "A2"}, {"notes/b.txt", "B"}, {"notes/c.txt", "C"}}}, {"game-118", {}}}, 2);
    EXPECT_FALSE(Init().has_value());
    EXPECT_TRUE(manager->GetResInfo("resources", "notes/a.txt")->needupdate);
    EXPECT_FALSE(manager->GetResInfo("resources", "notes/b.txt")->needupdate);
    ResInfoPtr added = manager->GetResInfo("resources", "notes/c.txt");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->state, ResState_UseRemote);
    // A changed file is still read from its packaged copy; a server-only one is fetched.
    EXPECT_EQ(LoadText("resources", "notes/a.txt").Text(), "A");
    DownResult c = LoadText("resources", "notes/c.txt");
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.Text(), "C");
    EXPECT_EQ(added->state, ResState_UseDownloaded);
    // Reads the cached list from disk to show that the download was recorded there and not only in
    // memory.
    EXPECT_NE(ReadFile(roots.Cache() / "resources.ver.txt").find("notes/c.txt|" + Hash("C") + "|1|2"), std::string::npos);
}

TEST_F(ResmgrNativeTest, CorruptedUpdateIsRejectedAndTheOldFileStillServed) {
    Start({{"resources", {{"notes/a.txt", "old"}}}, {"game-118", {}}}, 1);
    Serve({{"resources", {{"notes/a.txt", "new content"}}}, {"game-118", {}}}, 2);
    ASSERT_FALSE(Init().has_value());
    // The damaged body keeps its length of 11 bytes, so the hash is what gives it away. The mode
    // stays set until it is replaced below.
    server.SetMode("resources/notes/a.txt", Mode::Corrupt);
    ResInfoPtr record = manager->GetResInfo("resources", "notes/a.txt");
    std::optional<std::string> failure;
    bool done = false;
    manager->DownloadRecord(record, [&](const ResInfoPtr&, std::optional<std::string> f, const std::string&) {
        failure = f, done = true;
    }, nullptr, true);
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(failure.has_value());
    // A rejected update must leave the record as it was: still on the packaged copy and still
    // marked, so that it can be tried again.
    EXPECT_EQ(record->state, ResState_UseLocal);
    EXPECT_TRUE(record->needupdate);
    EXPECT_EQ(LoadText("resources", "notes/a.txt").Text(), "old");

    server.SetMode("resources/notes/a.txt", Mode::Normal);
    // Has to be reset, or the next Pump would return at once with the first attempt's result.
    done = false;
    // The same record is downloaded again without a new Init, so the failed attempt must not have
    // blocked it.
    manager->DownloadRecord(record, [&](const ResInfoPtr&, std::optional<std::string> f, const std::string&) {
        failure = f, done = true;
    }, nullptr, true);
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_FALSE(failure.has_value());
    EXPECT_EQ(LoadText("resources", "notes/a.txt").Text(), "new content");
}

TEST_F(ResmgrNativeTest, MissingFileFailsOnceThroughTheCallback) {
    Start({{"resources", {}}, {"game-118", {}}});
    // Only the packaged lists are read here. The server address is set afterwards, so the unknown
    // name is asked for there and gets a 404.
    ASSERT_TRUE(InitLocal(*manager));
    manager->SetRemoteUrl(server.Base());
    int calls = 0;
    DownResult result;
    manager->LoadAssetTextAsync("resources", "notes/none.txt", "t", [&](const DownResult& r) { ++calls, result = r; });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    // Ten more updates would reveal a retry that answers the same caller twice.
    for (int i = 0; i < 10; ++i) manager->Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.tag, "t");
}

TEST_F(ResmgrNativeTest, TraversalNamesFromServerListsNeverReachTheDisk) {
    Start({{"resources", {}}, {"game-118", {}}});
    server.Put("config/allver-118.ver.txt", "Ver:2\nresources||h|2\n");
    // One name climbs out of the group folder and one is ordinary. The first must be dropped
    // without rejecting the rest of the list.
    server.Put("resources.ver.txt", "Ver:2|FileCount:2\n../../escape.txt|h|1\nnotes/ok.txt|h|1\n");
    ASSERT_FALSE(Init().has_value());
    EXPECT_FALSE(manager->CheckResInfoExist("resources", "../../escape.txt"));
    EXPECT_TRUE(manager->CheckResInfoExist("resources", "notes/ok.txt"));
    bool called = false;
    manager->LoadAssetTextAsync("resources", "../../../etc/passwd", "", [&](const DownResult& r) {
        called = true;
        EXPECT_FALSE(r.ok);
    });
    // No update has run since the call, so the refusal must come from inside it, before any
    // request is made.
    EXPECT_TRUE(called);
    EXPECT_EQ(server.RequestCount("../../../etc/passwd"), 0u);
}

// A partial file left by an earlier attempt is resumed only when it is known to be a
// prefix of the version wanted now; otherwise the download starts over.
TEST_F(ResmgrNativeTest, PartialFileOfAnotherVersionIsNeverSplicedOntoTheNewOne) {
    const std::string fresh = "NEW-VERSION-" + Payload(4000, 2);
    const fs::path temp = roots.Cache() / "resources/notes/n.txt.temp";
    struct Case {
        const char* name;
        bool serverList;           // the server's lists were read at this start
        // The note is written to a file named like the partial one with ".ver" added.
        const char* noteBeside;    // what the partial file's note says, "" for none
    } cases[] = {{"on-demand record, no list", false, ""},
                 {"listed record, partial of an older version", true, "b2xkLXZlcnNpb24taGFzaA==|11"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the folders, so everything the first one cached is removed; Start and
        // WriteFile create the folders again as needed.
        fs::remove_all(roots.Root());
        // Without a server list Serve is not called, so the file has to be published here.
        server.Put("resources/notes/n.txt", fresh);
        if (c.serverList) {
            Start({{"resources", {}}, {"game-118", {}}});
            Serve({{"resources", {{"notes/n.txt", fresh}}}, {"game-118", {}}}, 2);
            ASSERT_FALSE(Init().has_value());
        } else {
            Start({{"resources", {}}, {"game-118", {}}});
            ASSERT_TRUE(InitLocal(*manager));
            manager->SetRemoteUrl(server.Base());
        }
        // These 11 bytes are not how the new file begins. Resuming with "bytes=11-" would put the
        // rest of the new file behind them and give the expected length of 4012, so a size check
        // alone could not notice the splice.
        WriteFile(temp, "OLD-PREFIX-");
        if (*c.noteBeside) WriteFile(fs::path(temp.string() + ".ver"), c.noteBeside);
        // The server's log covers both cases, so this count is the index of the first request made
        // by the load below.
        const size_t before = server.Requests().size();
        DownResult result = LoadText("resources", "notes/n.txt");
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.Text(), fresh);
        // In the case without a list the record can only have learned this hash from the
        // downloaded bytes.
        EXPECT_EQ(manager->GetResInfo("resources", "notes/n.txt")->hash, Hash(fresh));
        ASSERT_GT(server.Requests().size(), before);
        EXPECT_EQ(server.Requests()[before].range, "") << "the old partial file was resumed";
    }
}

// What the server's list promised is saved with a pending record: a later start that
// does not fetch the list again still accepts the new file and not the old one.
TEST_F(ResmgrNativeTest, PendingUpdateIsCheckedAgainstTheListAtALaterStart) {
    Start({{"resources", {{"notes/a.txt", "ab"}}}, {"game-118", {}}}, 1);
    Serve({{"resources", {{"notes/a.txt", "ABCDEF"}}}, {"game-118", {}}}, 2);
    ASSERT_FALSE(Init().has_value());
    ASSERT_TRUE(manager->GetResInfo("resources", "notes/a.txt")->needupdate);

    // Next start: the list is unchanged, so only the cache says what the file must be.
    manager = MakeManager(roots);
    ASSERT_FALSE(Init().has_value());
    // The pending update does not stop the old packaged copy from being served.
    EXPECT_EQ(LoadText("resources", "notes/a.txt").Text(), "ab");
    // Emptying the packaged copy makes it unusable, which pushes a later load to the server.
    WriteFile(roots.Packaged() / "resources/notes/a.txt", "");
    EXPECT_EQ(LoadText("resources", "notes/a.txt").Text(), "");  // unusable: fetched again next time
    DownResult fetched = LoadText("resources", "notes/a.txt");
    EXPECT_TRUE(fetched.ok) << fetched.error;
    // The second manager accepts the six new bytes although the packaged list it started from
    // describes the two bytes "ab".
    EXPECT_EQ(fetched.Text(), "ABCDEF");
    ResInfoPtr record = manager->GetResInfo("resources", "notes/a.txt");
    EXPECT_EQ(record->state, ResState_UseDownloaded);
    EXPECT_EQ(record->hash, Hash("ABCDEF"));
}

// A group file that cannot be written keeps its line in the all-groups file, so the next
// start still knows what that group downloaded.
TEST_F(ResmgrNativeTest, GroupWhoseListCannotBeSavedIsNotForgotten) {
    Start({{"resources", {}}, {"game-118", {}}});
    Serve({{"resources", {{"notes/c.txt", "C"}}}, {"game-118", {{"tables/t.txt", "T"}}}}, 2);
    ASSERT_FALSE(Init().has_value());
    ASSERT_EQ(LoadText("resources", "notes/c.txt").Text(), "C");

    // A folder with the name of the temporary file makes opening that file for writing fail, which
    // works on any platform without changing permissions.
    fs::create_directories(roots.Cache() / "resources.ver.txt.tmp");  // the group file cannot be replaced
    // Downloading from the other group causes the lists to be saved while the "resources" list
    // cannot be.
    ASSERT_EQ(LoadText("game-118", "tables/t.txt").Text(), "T");
    // If the line were dropped here, the next start would have no reason to look for the cached
    // list of the group.
    EXPECT_NE(ReadFile(roots.Cache() / "vercache.ver.txt").find("resources|"), std::string::npos);

    fs::remove_all(roots.Cache() / "resources.ver.txt.tmp");
    // With the server gone, the new manager can learn of c.txt only from the saved lists.
    server.Stop();
    manager = MakeManager(roots);
    ASSERT_TRUE(InitLocal(*manager));
    ResInfoPtr kept = manager->GetResInfo("resources", "notes/c.txt");
    ASSERT_TRUE(kept) << "the downloaded record was forgotten";
    EXPECT_EQ(kept->state, ResState_UseDownloaded);
    // The group whose list could be written must have survived as well.
    EXPECT_TRUE(manager->GetResInfo("game-118", "tables/t.txt"));
}

TEST_F(ResmgrNativeTest, ServerPathWithoutExtensionIsLowerCased) {
    manager = MakeManager(roots);
    manager->SetRemoteUrl("http://h/Public/{0}");
    // Only the inserted path is lowered; "Public" in the base address keeps its capital. A path
    // with an extension is left as it is.
    EXPECT_EQ(manager->RemoteAddress("Tables/HotSongData"), "http://h/Public/tables/hotsongdata");
    EXPECT_EQ(manager->RemoteAddress("Tables/HotSongData.txt"), "http://h/Public/Tables/HotSongData.txt");
}

TEST_F(ResmgrNativeTest, ServerDownReportsTheFailureAndStillGoesOn) {
    Start({{"resources", {{"notes/a.txt", "A"}}}, {"game-118", {}}});
    // The port stays known after the stop, so Init gets a well-formed address where nobody
    // answers.
    server.Stop();
    EXPECT_TRUE(Init().has_value());
    // The failed start-up must still leave the packaged lists loaded, so that files can be read
    // offline.
    EXPECT_EQ(LoadText("resources", "notes/a.txt").Text(), "A");
}

TEST_F(ResmgrNativeTest, SilentServerGivesUpAfterThreeSeconds) {
    Start({{"resources", {}}, {"game-118", {}}});
    server.SetMode("config/allver-118.ver.txt", Mode::Stall);
    // Adds up virtual time, which is what the manager is given. The tolerance of 0.3 is three
    // frames of 0.1.
    float waited = 0.f;
    bool done = false;
    manager->BeginInit(server.Base(), [&](std::optional<std::string>) { done = true; }, {"game-118", "resources"}, 5, true);
    ASSERT_TRUE(PumpUntil([&](float dt) { manager->Update(dt), waited += dt; }, [&] { return done; }, 0.1f));
    EXPECT_NEAR(waited, ResmgrNative::kServerWaitSeconds, 0.3f);
}

TEST_F(ResmgrNativeTest, TemplateProgressIsOneWithNothingRequested) {
    manager = MakeManager(roots);
    // Nothing is requested after the start, so an empty batch must count as finished; a caller
    // waiting for the end would otherwise wait forever.
    manager->LoadStart();
    EXPECT_TRUE(manager->IsLoadEnd());
    EXPECT_FLOAT_EQ(manager->GetProgress(), 1.f);
}

// The start-up update inside the engine's frame loop, with the server down.
TEST(UpdateHelperTest, StartUpFinishesWithinItsBudgetWhenTheServerIsDown) {
    TempRoots roots;
    roots.Package({{"resources", {}}, {"game-118", {}}});
    engine::EngineConfig config;
    config.roots.assets = roots.Root() / "assets";
    config.roots.streamingAssets = roots.Packaged();
    config.roots.persistentData = roots.Persistent();
    engine::Engine engine(config);
    std::string deadBase;
    {
        // The server lives just long enough to be given a free port. Once it is destroyed,
        // connections to that address find no listener.
        ContentServer gone;
        deadBase = gone.Base();
    }
    UpdateHelper* helper = UpdateHelper::GetOrCreate();
    int finished = 0;
    helper->OnDownLoadFinish.push_back([&] { ++finished; });
    helper->BeginUpdate(deadBase, {"game-118", "resources"}, 5, true);
    float elapsed = 0.f;
    // Only the engine is stepped, so the helper has to get its updates through the frame loop.
    ASSERT_TRUE(PumpUntil([&](float dt) { engine.Step(dt), elapsed += dt; }, [&] { return finished > 0; }));
    // The allowance of 0.1 is six frames at 1/60 second, for the frames around the deadline.
    EXPECT_LE(elapsed, UpdateHelper::kBudgetSeconds + 0.1f);
    EXPECT_EQ(finished, 1);
}

// A manager made while one engine ran serves the next engine with that engine's folders,
// not the first one's (which may be gone); roots that were set stay set.
TEST(ResmgrNativeRootsTest, FollowsEachNewEnginesFoldersUnlessSet) {
    TempRoots first, second;
    // Each engine is built over the folders of one TempRoots and ends with the scope that holds
    // it, so the two do not overlap.
    auto engineOn = [](const TempRoots& roots) {
        engine::EngineConfig config;
        config.roots.streamingAssets = roots.Packaged();
        config.roots.persistentData = roots.Persistent();
        return std::make_unique<engine::Engine>(config);
    };
    std::unique_ptr<ResmgrNative> manager;
    {
        auto engine = engineOn(first);
        // No roots are passed, so the folders must come from the engine running now.
        manager = std::make_unique<ResmgrNative>();
        EXPECT_EQ(manager->cacheurl(), first.Cache());
    }
    {
        auto engine = engineOn(second);
        bool done = false;
        // Initialising is the point where the manager has to pick up the folders of the new
        // engine.
        manager->InitLocal({"resources"}, [&] { done = true; });
        EXPECT_EQ(manager->localRoot(), second.Packaged());
        EXPECT_EQ(manager->cacheurl(), second.Cache());
    }
    // TempRoots does not create the cache folder itself, so its presence would mean that the
    // manager had written there.
    EXPECT_FALSE(fs::exists(first.Cache())) << "nothing was written for the first engine";

    // From here on the roots are set explicitly and must win, although the engine started next
    // uses the second folders.
    manager->SetRoots(first.Packaged(), first.Persistent());
    auto engine = engineOn(second);
    manager->InitLocal({"resources"}, [] {});
    EXPECT_EQ(manager->cacheurl(), first.Cache());
}

}  // namespace

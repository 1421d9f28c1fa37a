// The template catalog's refresh from its server (a loopback server): what it downloads,
// what it logs, and what a bad answer leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResourceTestKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/LogCapture.h"
#include "resources/AssetCatalog.h"
#include "resources/ResmgrNative.h"

namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own; it is there because a routine is started on a component.
struct RoutineHost : engine::Component {};

// Gives each test a fresh engine, server and catalog folder, and runs the refresh as a routine
// stepped frame by frame. A test publishes files, calls Refresh and judges by the returned log
// lines, the files on disk and the server's request counts.
class CatalogRefreshTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::EngineConfig config;
        config.roots.persistentData = roots.Persistent();
        config.randomSeed = 3;
        engine = std::make_unique<engine::Engine>(config);
        const std::string base = server.Base();
        // The catalog takes the bare server address, so the trailing /{0} of Base, four
        // characters, is cut off.
        url = base.substr(0, base.size() - std::string("/{0}").size());
        catalog = game::AssetCatalog::Create(url, roots.Persistent() / "Catalog");
    }
    void TearDown() override {
        // ResmgrNative is shared between tests, so it must let go of this test's catalog.
        game::ResmgrNative::Instance().SetCatalog(nullptr);
        engine.reset();
    }

    // Runs the refresh to its end; the engine-log lines it wrote.
    std::vector<std::string> Refresh() {
        game::ResmgrNative::Instance().SetCatalog(catalog);
        game::LogCapture log;
        auto* host = engine::GameObject::Create("CatalogHost")->AddComponent<RoutineHost>();
        engine::RoutineHandle routine = host->StartRoutine(game::ResmgrNative::Instance().DoUpdateAddressadble());
        EXPECT_TRUE(restest::PumpUntil([&](float dt) { engine->Step(dt); }, [&] { return !routine.IsRunning(); }));
        // One more frame follows Destroy, before a second Refresh makes another CatalogHost.
        engine::GameObject::Destroy(host->GetGameObject());
        engine->Step(1.f / 60.f);
        return log.Texts();
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path Local(const std::string& name) const { return roots.Persistent() / "Catalog" / name; }

    // Two locators: one needs a 300-byte bundle, the other nothing.
    void Publish(const std::string& hash, int64_t advertisedSize = 300) {
        // The hash is served with a line break but expected on disk without it. items.bundle holds
        // 300 bytes whatever is advertised, so another size makes the catalog contradict the file.
        server.Put("catalog.hash", hash + "\n");
        server.Put("catalog.json", R"({"locators": [{"id": "Remote", "keys": ["Item/Hair", "Item/Door"]},
                                                    {"id": "Builtin", "keys": []}],
                                      "bundles": [{"name": "items.bundle", "size": )" +
                                       std::to_string(advertisedSize) + R"(, "keys": ["Item/Hair"]}]})");
        server.Put("items.bundle", restest::Payload(300));
    }

    // Declared first and so destroyed last, after the catalog and engine that were given its
    // paths.
    restest::TempRoots roots;
    restest::ContentServer server;
    std::unique_ptr<engine::Engine> engine;
    std::string url;
    std::shared_ptr<game::AssetCatalog> catalog;
};

TEST_F(CatalogRefreshTest, UpdatedLocatorsDownloadWhatTheyNeedOnce) {
    Publish("h1");
    // The locators are sized separately: Remote needs items.bundle and logs 300, Builtin has no
    // keys and logs 0.
    const auto lines = Refresh();
    EXPECT_TRUE(Has(lines, "download size : 300")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "已下载: "));
    EXPECT_TRUE(Has(lines, "下载完毕!"));
    EXPECT_TRUE(Has(lines, "download size : 0")) << "the second locator needs nothing";
    EXPECT_EQ(restest::ReadFile(Local("bundles/items.bundle")), restest::Payload(300));
    EXPECT_EQ(restest::ReadFile(Local("catalog.hash")), "h1");

    // The same hash again: nothing to update, nothing asked for but the hash.
    const size_t bundleRequests = server.RequestCount("items.bundle");
    const auto again = Refresh();
    EXPECT_FALSE(Has(again, "download size"));
    EXPECT_EQ(server.RequestCount("items.bundle"), bundleRequests);

    // A new hash with the bundle already here: its size is 0 and nothing downloads.
    Publish("h2");
    const auto newer = Refresh();
    EXPECT_TRUE(Has(newer, "download size : 0"));
    EXPECT_FALSE(Has(newer, "download size : 300"));
    EXPECT_EQ(server.RequestCount("items.bundle"), bundleRequests);
}

TEST_F(CatalogRefreshTest, BadAnswersEndTheRefreshAndKeepWhatWasStored) {
    struct Case {
        const char* what;
        std::function<void(CatalogRefreshTest&)> serve;
        const char* logged;
    };
    // The order matters, since the server keeps its files between cases: the first needs it empty,
    // and the later ones put up h9, which differs from the stored h0 and so starts an update.
    const Case cases[] = {
        {"no hash on the server", [](CatalogRefreshTest&) {}, "check"},
        {"a catalog that is no JSON",
         [](CatalogRefreshTest& t) {
             t.server.Put("catalog.hash", "h9");
             t.server.Put("catalog.json", "{not json");
         },
         "not a JSON object"},
        {"a bundle name that leaves the folder",
         [](CatalogRefreshTest& t) {
             t.server.Put("catalog.hash", "h9");
             t.server.Put("catalog.json", R"({"bundles": [{"name": "../escape", "size": 3, "keys": ["k"]}]})");
         },
         "bundles[0].name"},
        {"a bundle shorter than the catalog says", [](CatalogRefreshTest& t) { t.Publish("h9", 400); },
         "size differs from the catalog"},
    };
    for (const Case& c : cases) {
        // Puts the stored copy back to h0 before each case, so that one case cannot decide the
        // next.
        restest::WriteFile(Local("catalog.hash"), "h0");
        restest::WriteFile(Local("catalog.json"), R"({"locators": [], "bundles": []})");
        c.serve(*this);
        const auto lines = Refresh();
        EXPECT_TRUE(Has(lines, c.logged)) << c.what << "\n" << ::testing::PrintToString(lines);
        EXPECT_FALSE(fs::exists(Local("bundles/items.bundle"))) << c.what;
        // In the last case 300 bytes arrive where 400 were announced; neither the finished file
        // nor its .part may stay behind.
        EXPECT_FALSE(fs::exists(Local("bundles/items.bundle.part"))) << c.what;
        EXPECT_FALSE(fs::exists(roots.Persistent() / "escape")) << c.what;
        // With a wrong bundle size the catalog itself is well formed and the fault shows only at
        // the download, so the old hash is required of the other cases alone.
        if (std::string(c.logged) != "size differs from the catalog")
            EXPECT_EQ(restest::ReadFile(Local("catalog.hash")), "h0") << c.what;
    }
}

TEST(CatalogWithoutServer, TheRefreshEndsAtItsCheck) {
    restest::TempRoots roots;
    engine::EngineConfig config;
    config.roots.persistentData = roots.Persistent();
    engine::Engine engine(config);
    game::ResmgrNative::Instance().SetCatalog(nullptr);
    game::LogCapture log;
    auto* host = engine::GameObject::Create("CatalogHost")->AddComponent<RoutineHost>();
    engine::RoutineHandle routine = host->StartRoutine(game::ResmgrNative::Instance().DoUpdateAddressadble());
    // Five frames at most, so a refresh that does not end fails the next check instead of blocking
    // the run.
    for (int i = 0; i < 5 && routine.IsRunning(); ++i) engine.Step(1.f / 60.f);
    EXPECT_FALSE(routine.IsRunning());
    bool ended = false;
    for (const std::string& line : log.Texts()) ended = ended || line.find("no catalog server") != std::string::npos;
    EXPECT_TRUE(ended);
}

}  // namespace

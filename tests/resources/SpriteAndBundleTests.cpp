/*
 * Checks cover pictures, the sprite manager's lookup rules, asset bundles and cache writes through
 * the static ResourceManager. The base fixture packages files given as plain text, builds a
 * resource manager over them, and hands ResourceManager a pointer to it. Requests then advance
 * only while a test pumps that manager, so a test can tell an answer given inside the call from
 * one that needed frames. A content server joins in where a test needs remote files or has to
 * count requests. Because ResourceManager and the image hook are process-wide, they are reset
 * around the tests.
 */
#include <gtest/gtest.h>

#include "ResourceTestKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "resources/ResourceHooks.h"
#include "resources/ResourceManager.h"
#include "resources/SpriteManager.h"

using namespace game;
using namespace restest;

namespace {

// Test pictures are the text "IMG <width> <height>"; anything else does not decode.
std::shared_ptr<engine::Texture> DecodeTestImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string text(bytes.begin(), bytes.end());
    int width = 0;
    int height = 0;
    // Both numbers must be read: "IMG 8 4" gives 2 and decodes, "not a picture" gives 0 and yields
    // no texture.
    if (std::sscanf(text.c_str(), "IMG %d %d", &width, &height) != 2) return nullptr;
    return engine::Texture::Solid(name, width, height, engine::Color::White());
}

// Writes the form DecodeTestImage reads, so Picture(8, 4) is "IMG 8 4" and decodes to an 8 by 4
// texture.
std::string Picture(int width, int height) { return "IMG " + std::to_string(width) + " " + std::to_string(height); }

// An engine with fresh folders, a resource manager of its own over them and the test
// image decoder; the process-wide tables start empty.
class ResourceEngine : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineConfig config;
        config.roots.assets = GAME_ASSETS_DIR;
        config.roots.streamingAssets = roots.Packaged();
        config.roots.persistentData = roots.Persistent();
        engine_ = std::make_unique<engine::Engine>(config);
        ResourceHooks::Instance().decodeImage = DecodeTestImage;
        // The tables are static and would otherwise still hold the sprites and bundles of the
        // previous test.
        ResourceManager::Reset();
    }
    void TearDown() override {
        // Detaches the manager first, since ResourceManager holds a plain pointer to it and it is
        // destroyed a few lines below.
        ResourceManager::UseResmgr(nullptr);
        // Drops the loaded sprites and bundles while the engine still exists.
        ResourceManager::Reset();
        ResourceHooks::Instance().decodeImage = nullptr;
        manager_.reset();  // its connections close before the server stops
        engine_.reset();
        server_.reset();
    }
    ContentServer& Server() {
        // Made on first use, so tests that never ask for a server do not start one. Tests call
        // this before Start, because Start needs the server's address.
        if (!server_) server_ = std::make_unique<ContentServer>();
        return *server_;
    }

    // Packages the groups, optionally points at a content server, and reads the lists.
    ResmgrNative& Start(const std::map<std::string, std::map<std::string, std::string>>& groups,
                        const std::string& server = "") {
        // Both groups are packaged even when a test has nothing for them: Start({}) gives two
        // empty groups.
        std::map<std::string, std::map<std::string, std::string>> all = {{"game-118", {}}, {"resources", {}}};
        // A group named by the test replaces the empty one as a whole.
        for (const auto& [group, files] : groups) all[group] = files;
        roots.Package(all);
        manager_ = MakeManager(roots);
        manager_->SetRemoteUrl(server);
        // Only a pointer is passed; manager_ keeps ownership, which is why TearDown has to take it
        // back.
        ResourceManager::UseResmgr(manager_.get());
        // ASSERT_TRUE would not compile here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(InitLocal(*manager_));
        return *manager_;
    }
    // Runs manager frames until done is true and reports whether that happened; callers put it in
    // ASSERT_TRUE so that they do not go on to read an answer that never came.
    bool Pump(const std::function<bool()>& done) {
        return PumpUntil([&](float dt) { manager_->Update(dt); }, done);
    }
    // Lets the queue settle: a few frames after nothing more is expected.
    void Settle() {
        // Thirty frames are half a second for the manager, and the sleeps add at least 60 ms of
        // real time for work running outside this thread. It is meant for showing that something
        // does not happen, where there is no condition to pump for.
        for (int i = 0; i < 30; ++i) {
            manager_->Update(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Registers a 4 by 2 sprite. The part of the name before the slash is the atlas it is found
    // through: "CoversB/song2" is "song2" in SpriteAtlas("CoversB").
    static std::shared_ptr<engine::Sprite> AddSprite(const std::string& name) {
        auto sprite = engine::Sprite::Create(name, engine::Texture::Solid(name, 4, 2, engine::Color::White()));
        engine::SpriteRegistry::Instance().Add(sprite);
        return sprite;
    }
    static engine::ui::Image* NewImage() {
        return engine::GameObject::Create("image")->AddComponent<engine::ui::Image>();
    }
    static std::string Shown(const engine::ui::Image* image) {
        // An image without a sprite gives a readable text, so a failed comparison prints it and
        // nothing reads through a null pointer.
        return image->GetSprite() ? image->GetSprite()->name : std::string("<none>");
    }

    // Declared first and therefore destroyed last, so the folders outlast the server, the engine
    // and the manager that use them.
    TempRoots roots;
    std::unique_ptr<ContentServer> server_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<ResmgrNative> manager_;
};

// ---- cover pictures ----

using CoverTextureTest = ResourceEngine;

TEST_F(CoverTextureTest, NamesBecomeCoverPathsUnlessTheyAreAlreadyPictures) {
    // A bare name gets the folder and the extension, while a name that is already a .png path
    // stays as it is. "name.jpg" does not count as a picture and becomes "covers/name.jpg.png".
    struct Case {
        std::string file;
        std::string path;
    } cases[] = {
        {"cover_a", "covers/cover_a.png"},
        {"covers/cover_b.png", "covers/cover_b.png"},
        {"flags/us.png", "flags/us.png"},
        {"name.jpg", "covers/name.jpg.png"},
    };
    std::map<std::string, std::string> files;
    for (const Case& c : cases) files[c.path] = Picture(8, 4);
    Start({{"resources", files}});
    for (const Case& c : cases) {
        // Starts empty for each case, so the pump cannot end on the previous case's sprite.
        std::shared_ptr<engine::Sprite> got;
        ResourceManager::LoadTexture(c.file, [&](std::shared_ptr<engine::Sprite> s) { got = std::move(s); }, nullptr);
        ASSERT_TRUE(Pump([&] { return got != nullptr; })) << c.file;
        EXPECT_EQ(got->name, c.path);
        // The whole texture, pivot in the middle.
        EXPECT_FLOAT_EQ(got->rect.width, 8.f);
        EXPECT_FLOAT_EQ(got->rect.height, 4.f);
        EXPECT_FLOAT_EQ(got->pivot.x, 0.5f);
        // The table is keyed by the full path, not by the name that was asked for.
        EXPECT_EQ(ResourceManager::loadedSprites().at(c.path), got) << c.file;
    }
    EXPECT_EQ(ResourceManager::GetImagePath("x"), "covers/x.png");
}

TEST_F(CoverTextureTest, ACachedPictureAnswersAtOnceAndSetsTheImage) {
    Start({{"resources", {{"covers/cover_a.png", Picture(2, 2)}}}});
    std::shared_ptr<engine::Sprite> first;
    ResourceManager::LoadTexture("cover_a", [&](std::shared_ptr<engine::Sprite> s) { first = s; }, nullptr);
    // The first load needs frames; only after it is the picture in the table for the second
    // request.
    ASSERT_TRUE(Pump([&] { return first != nullptr; }));

    engine::ui::Image* image = NewImage();
    std::shared_ptr<engine::Sprite> second;
    // The target is given as a transform, and the image on that object receives the sprite.
    ResourceManager::LoadTexture("cover_a", [&](std::shared_ptr<engine::Sprite> s) { second = s; },
                                 image->GetGameObject()->GetTransform());
    EXPECT_EQ(second, first);  // no frame needed
    EXPECT_EQ(Shown(image), "covers/cover_a.png");
    // No callback is fine too.
    ResourceManager::LoadTexture("cover_a", nullptr, nullptr);
}

TEST_F(CoverTextureTest, NothingHappensForAnEmptyNameOrAPictureThatDoesNotDecode) {
    ResmgrNative& manager = Start({{"resources", {{"covers/broken.png", "not a picture"}}}});
    int calls = 0;
    ResourceManager::LoadTexture("", [&](std::shared_ptr<engine::Sprite>) { ++calls; }, nullptr);
    ResourceManager::LoadTexture("broken", [&](std::shared_ptr<engine::Sprite>) { ++calls; }, nullptr);
    // No callback is expected, so there is nothing to pump for; the frames give a wrong one the
    // chance to arrive.
    Settle();
    // Failure is silent: the callback is not run with a null sprite either, so a caller must not
    // wait for it.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ResourceManager::loadedSprites().empty());
    // Unusable content: the next load fetches it again.
    EXPECT_EQ(manager.GetResInfo("resources", "covers/broken.png")->state, ResState_UseRemote);
}

// ---- the sprite manager ----

class SpriteManagerTest : public ResourceEngine {
protected:
    void SetUp() override {
        // The base has to run first: it creates the engine and clears the tables before the sprite
        // manager is fetched.
        ResourceEngine::SetUp();
        sprites = SpriteManager::GetOrCreate();
        sprites->m_default_cover = AddSprite("Covers/default");
    }
    // Taken from GetOrCreate in SetUp; the fixture does not own it and never deletes it.
    SpriteManager* sprites = nullptr;
};

TEST_F(SpriteManagerTest, ACoverInAnyAtlasIsShownWithoutAFetch) {
    AddSprite("CoversB/song2");
    Start({});
    // The first atlas has no sprites, so the hit proves that the search goes on to the next one.
    sprites->m_coverSprites = {SpriteAtlas("CoversA"), SpriteAtlas("CoversB")};
    engine::ui::Image* image = NewImage();
    sprites->SetCoverImage(image, "song2");
    EXPECT_EQ(Shown(image), "CoversB/song2");
    // A fetch started by mistake would have time to change the image or fill the sprite table,
    // which the next two checks would notice.
    Settle();
    EXPECT_EQ(Shown(image), "CoversB/song2");
    EXPECT_TRUE(ResourceManager::loadedSprites().empty());
}

TEST_F(SpriteManagerTest, AnUnknownCoverShowsTheDefaultThenTheServersPictureAndIsFetchedOnce) {
    ContentServer& server = Server();
    // Server paths begin with the group, here "resources", followed by the path inside it.
    server.Put("resources/covers/new_song.png", Picture(16, 16));
    // Nothing is packaged, so the picture can only come from the server.
    Start({}, server.Base());
    engine::ui::Image* image = NewImage();
    auto* renderer = engine::GameObject::Create("disc")->AddComponent<engine::SpriteRenderer>();
    sprites->SetCoverImage(image, "new_song");
    sprites->SetCoverImage(renderer, "new_song");
    // Checked before any frame runs: the default cover is in place as soon as the call returns.
    EXPECT_EQ(Shown(image), "Covers/default");
    EXPECT_EQ(renderer->GetSprite(), sprites->m_default_cover);
    // Both targets asked while the fetch was queued; each gets the picture.
    ASSERT_TRUE(Pump([&] { return Shown(image) == "covers/new_song.png"; }));
    ASSERT_TRUE(Pump([&] { return renderer->GetSprite() != sprites->m_default_cover; }));
    EXPECT_EQ(renderer->GetSprite()->name, "covers/new_song.png");

    engine::ui::Image* later = NewImage();
    sprites->SetCoverImage(later, "new_song");
    Settle();
    EXPECT_EQ(Shown(later), "covers/new_song.png");
    // Three targets asked for this cover, two during the fetch and one after it, and the server
    // saw a single request.
    EXPECT_EQ(server.RequestCount("resources/covers/new_song.png"), 1u);
}

TEST_F(SpriteManagerTest, AReusedTargetKeepsItsLatestCoverWhenAnOlderFetchArrives) {
    AddSprite("Covers/song_in_atlas");
    ContentServer& server = Server();
    server.Put("resources/covers/slow.png", Picture(4, 4));
    server.Put("resources/covers/fast.png", Picture(4, 4));
    server.SetMode("resources/covers/slow.png", ContentServer::Mode::Slow);
    Start({}, server.Base());
    sprites->m_coverSprites = {SpriteAtlas("Covers")};
    engine::ui::Image* card = NewImage();
    engine::ui::Image* other = NewImage();
    sprites->SetCoverImage(card, "slow");
    // The atlas answers at once, while the fetch for "slow" is still under way with this card as
    // its target.
    sprites->SetCoverImage(card, "song_in_atlas");
    // The second image marks the arrival: once it shows the picture, the fetch has been delivered
    // and the card can be checked. Without it the check could run too early and pass for the wrong
    // reason.
    sprites->SetCoverImage(other, "slow");
    ASSERT_TRUE(Pump([&] { return Shown(other) == "covers/slow.png"; }));
    EXPECT_EQ(Shown(card), "Covers/song_in_atlas");

    // Having moved on from "slow" earlier does not stop the card from taking that cover when it is
    // asked for again.
    sprites->SetCoverImage(card, "slow");  // cached now: no frame needed
    EXPECT_EQ(Shown(card), "covers/slow.png");
}

TEST_F(SpriteManagerTest, AFetchThatFailsLeavesTheDefaultCover) {
    ContentServer& server = Server();
    Start({}, server.Base());
    engine::ui::Image* image = NewImage();
    sprites->SetCoverImage(image, "nowhere");
    // The server has no such file. Waiting for the request proves that a fetch was really tried,
    // and the frames after it let the failure come back.
    ASSERT_TRUE(Pump([&] { return server.RequestCount("resources/covers/nowhere.png") == 1; }));
    Settle();
    EXPECT_EQ(Shown(image), "Covers/default");
}

TEST_F(SpriteManagerTest, IconMissesFollowEachOperationsRule) {
    // This sprite doubles as the fallback for unknown rewards.
    AddSprite("Rewards/1000");
    AddSprite("Rewards/gem");
    AddSprite("Actors/3001");
    AddSprite("Store/pack");
    AddSprite("Iap/big");
    AddSprite("Scenes/beach");
    AddSprite("Old/previous");
    sprites->m_RewardIconSprites = {SpriteAtlas("Rewards")};
    sprites->m_actorSprites = {SpriteAtlas("Actors")};
    sprites->m_StoreSprites = {SpriteAtlas("Store")};
    sprites->m_iapIconSprites = {SpriteAtlas("Iap")};
    sprites->m_sceneIconSprites = {SpriteAtlas("Scenes")};
    using Set = void (*)(SpriteManager&, engine::ui::Image*, const std::string&);
    // The lambdas capture nothing, so they convert to plain function pointers and the setters fit
    // in one table. The rules differ on a miss: actor and iap images keep what they show, store
    // and scene images take the default cover, and rewards take "1000".
    struct Case {
        const char* what;
        Set set;
        std::string name;
        std::string shown;
    } cases[] = {
        {"reward hit", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetRewardIcon(i, n); }, "gem", "Rewards/gem"},
        {"reward miss", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetRewardIcon(i, n); }, "nope", "Rewards/1000"},
        {"actor hit", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetActorImage(i, n); }, "3001", "Actors/3001"},
        {"actor miss", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetActorImage(i, n); }, "9", "Old/previous"},
        {"iap hit", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetIAPImage(i, n); }, "big", "Iap/big"},
        {"iap miss", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetIAPImage(i, n); }, "x", "Old/previous"},
        {"store miss", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetStoreImage(i, n, false); }, "x", "Covers/default"},
        {"scene hit", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetSceneIconImage(i, n); }, "beach", "Scenes/beach"},
        {"scene miss", [](SpriteManager& m, engine::ui::Image* i, const std::string& n) { m.SetSceneIconImage(i, n); }, "x", "Covers/default"},
    };
    for (const Case& c : cases) {
        engine::ui::Image* image = NewImage();
        // A known earlier sprite separates "left alone" from "set to the default" and from
        // "cleared".
        image->SetSprite("Old/previous");
        c.set(*sprites, image, c.name);
        EXPECT_EQ(Shown(image), c.shown) << c.what;
    }
    // Without "1000" a reward miss shows the default cover.
    sprites->m_RewardIconSprites = {SpriteAtlas("Actors")};
    engine::ui::Image* image = NewImage();
    sprites->SetRewardIcon(image, "nope");
    EXPECT_EQ(Shown(image), "Covers/default");
    // A missing target is logged, not a crash.
    sprites->SetCoverImage(static_cast<engine::ui::Image*>(nullptr), "x");
    sprites->SetActorImage(nullptr, "3001");
}

TEST_F(SpriteManagerTest, AStoreImageTakesItsNativeSizeWhenAsked) {
    auto sprite = AddSprite("Store/wide");  // 4 x 2
    sprites->m_StoreSprites = {SpriteAtlas("Store")};
    engine::ui::Image* image = NewImage();
    // The last argument asks for the native size, so the 4 by 2 texture becomes the image's
    // preferred size.
    sprites->SetStoreImage(image, "wide", true);
    EXPECT_EQ(Shown(image), "Store/wide");
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 4.f);
    EXPECT_FLOAT_EQ(image->PreferredHeight(), 2.f);
}

TEST_F(SpriteManagerTest, TexturesAndSkinMaterialsAreFoundByObjectName) {
    auto hair = engine::Texture::Solid("Actor/hair_d1", 1, 1, engine::Color::White());
    auto skin = std::make_shared<engine::Material>(engine::shader::kLit, "Skin_02");
    // The empty slot comes first on purpose: the search has to step over it to reach the texture
    // behind.
    sprites->m_TextureLst = {nullptr, hair};
    sprites->m_SkinMaterialLst = {skin};
    // A texture is matched by the last part of its name, so "Actor/hair_d1" answers to "hair_d1".
    // A name that differs in its last digit finds nothing.
    EXPECT_EQ(sprites->GetTexture("hair_d1"), hair);
    EXPECT_EQ(sprites->GetTexture("hair_d2"), nullptr);
    EXPECT_EQ(sprites->GetSkinMaterial("Skin_02"), skin);
    EXPECT_EQ(sprites->GetSkinMaterial("Skin_03"), nullptr);
}

TEST_F(SpriteManagerTest, TheEditorValuesBuildTheBackgroundTableKeepingTheFirstOfAKey) {
    // The component types must be registered before the build, or the template's "SpriteManager"
    // could not be created.
    RegisterResourceComponents();
    auto& materials = engine::MaterialLibrary::Instance();
    // The template refers to materials by name, so they have to be in the library before it is
    // built.
    for (const char* name : {"5", "7", "05", "sky", "9"})
        materials.Add(name, std::make_shared<engine::Material>(engine::shader::kLit, name));
    AddSprite("CoverAtlas/song");
    // Materials and colours are paired by position. There are five materials and four colours,
    // which leaves "9" without a partner.
    engine::Json root = engine::Json::parse(R"({
        "name": "Sprites",
        "components": [{
            "type": "SpriteManager",
            "m_default_cover": "Covers/default",
            "m_coverSprites": ["CoverAtlas"],
            "_backgourndMats": ["5", "7", "05", "sky", "9"],
            "_backgroundColorDatas": ["#FF0000", "#00FF00", "#0000FF", "#FFFFFF"]
        }]})");
    // A second manager: the template's one is checked directly, whichever is registered.
    std::unique_ptr<engine::GameObject> object = engine::TemplateBuilder::Build(root, "test");
    auto* built = object->GetComponent<SpriteManager>();
    ASSERT_NE(built, nullptr);
    built->BuildBackgroundTable();
    ASSERT_EQ(built->BackgroundMatDic.size(), 2u);  // "05" repeats 5; "sky" is no number; 9 has no colour
    EXPECT_EQ(built->BackgroundMatDic.at(5).Mat->Name(), "5");
    // Red is the colour paired with "5". Had "05" replaced the first entry, this would be blue.
    EXPECT_EQ(built->BackgroundMatDic.at(5).FogColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(built->BackgroundMatDic.at(7).FogColor, engine::Color(0, 1, 0, 1));
    // The editor value is only a name; it was resolved to the sprite that SetUp registered.
    EXPECT_EQ(built->m_default_cover->name, "Covers/default");
    ASSERT_EQ(built->m_coverSprites.size(), 1u);
    EXPECT_NE(built->m_coverSprites[0].GetSprite("song"), nullptr);
}

// ---- bundles ----

std::string BundleText(const std::string& readme) {
    // One asset of each kind, so a single bundle serves the lookups by type. The texture is a test
    // picture in Base64, which the image hook decodes to 3 by 3. The readme goes into the JSON
    // unescaped, so it must not contain quotes or backslashes.
    return R"({"texts": {"readme": ")" + readme + R"("},
               "templates": {"Car/Taxi": {"name": "Taxi"}},
               "materials": {"Paint": {"shader": "Unlit", "colors": {"_Color": "#FF0000"}}},
               "textures": {"icon": ")" + engine::Base64Encode(std::string_view(Picture(3, 3))) + R"("}})";
}

using BundleLoaderTest = ResourceEngine;

TEST_F(BundleLoaderTest, PathsAreLowerCasedSoTheInfoLookupNeedsTheStoredKey) {
    Start({{"game-118", {{"songs/a", BundleText("a")}}}});
    AssetBundlePtr got;
    ResourceManager::LoadAssetBundle("Songs/A", [&](AssetBundlePtr b) { got = b; });
    ASSERT_TRUE(Pump([&] { return got != nullptr; }));
    // The loaded lookup lower-cases its argument, so any spelling finds the bundle.
    // GetAssetBundleInfo takes the key as given, and "Songs/A" misses there.
    EXPECT_EQ(ResourceManager::GetLoadedAssetBundle("songs/a"), got);
    EXPECT_EQ(ResourceManager::GetLoadedAssetBundle("SONGS/a"), got);
    EXPECT_EQ(ResourceManager::GetAssetBundleInfo("Songs/A"), nullptr);
    EXPECT_EQ(ResourceManager::GetAssetBundleInfo("songs/a"), got);

    // LoadAsset lower-cases the bundle path as well. It gives null for an asset of another type
    // and for a bundle that is not loaded, and does not start a load.
    EXPECT_EQ(*ResourceManager::LoadAsset<const std::string>("Songs/A", "readme"), "a");
    EXPECT_EQ(ResourceManager::LoadAsset<engine::Texture>("Songs/A", "readme"), nullptr);  // wrong type
    EXPECT_EQ(ResourceManager::LoadAsset<engine::Texture>("songs/a", "icon")->Width(), 3);
    EXPECT_EQ(ResourceManager::LoadAsset<engine::Material>("songs/a", "Paint")->Shader(), "Unlit");
    EXPECT_EQ(ResourceManager::LoadAsset<const engine::ObjectTemplate>("songs/a", "Car/Taxi")->Root()["name"], "Taxi");
    EXPECT_EQ(ResourceManager::LoadAsset<const std::string>("songs/none", "readme"), nullptr);

    // Loaded once: a later request answers from the table at once.
    AssetBundlePtr again;
    ResourceManager::LoadAssetBundle("songs/A", [&](AssetBundlePtr b) { again = b; });
    // No pump in between: the callback ran inside the call and received the same object.
    EXPECT_EQ(again, got);
}

TEST_F(BundleLoaderTest, ASecondRequestWhileLoadingGetsNothing) {
    Start({{"game-118", {{"songs/b", BundleText("b")}}}});
    std::vector<AssetBundlePtr> answers;
    ResourceManager::LoadAssetBundle("songs/b", [&](AssetBundlePtr b) { answers.push_back(b); });
    ResourceManager::LoadAssetBundle("Songs/B", [&](AssetBundlePtr b) { answers.push_back(b); });
    // The one answer so far belongs to the second request, which is told nothing at once because
    // the same path, once lower-cased, is already loading. The first request gets its bundle
    // later, so the answers arrive in reverse order.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], nullptr);
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    EXPECT_NE(answers[1], nullptr);
    // A finished load must leave this table, or later requests for the path would be turned away
    // as still loading.
    EXPECT_TRUE(ResourceManager::mLoadingAssetBundles().empty());
}

TEST_F(BundleLoaderTest, AMissingBundleAnswersNothingAndIsTriedAgain) {
    ContentServer& server = Server();
    Start({}, server.Base());
    for (int attempt = 1; attempt <= 2; ++attempt) {
        int calls = 0;
        // Starts as a real bundle, so the null below can only have been passed by the callback.
        AssetBundlePtr got = std::make_shared<AssetBundle>();
        ResourceManager::LoadAssetBundle("songs/c", [&](AssetBundlePtr b) {
            ++calls;
            got = b;
        });
        ASSERT_TRUE(Pump([&] { return calls == 1; }));
        EXPECT_EQ(got, nullptr);
        EXPECT_TRUE(ResourceManager::mLoadingAssetBundles().empty());
        EXPECT_TRUE(ResourceManager::mLoadedAssetBundles().empty());
        // The count grows with the attempt, 1 and then 2: a failure is not remembered and the
        // server is asked again.
        EXPECT_EQ(server.RequestCount("game-118/songs/c"), static_cast<size_t>(attempt));
    }
}

TEST_F(BundleLoaderTest, UnusableBundlesFailAndAreFetchedAgainNextTime) {
    // The first is not JSON at all; the second parses but is an array where an object is needed.
    ResmgrNative& manager = Start({{"game-118", {{"bad/json", "{ not json"}, {"bad/array", "[1, 2]"}}}});
    for (const char* path : {"bad/json", "bad/array"}) {
        int calls = 0;
        AssetBundlePtr got = std::make_shared<AssetBundle>();
        ResourceManager::LoadAssetBundle(path, [&](AssetBundlePtr b) {
            ++calls;
            got = b;
        });
        ASSERT_TRUE(Pump([&] { return calls == 1; })) << path;
        EXPECT_EQ(got, nullptr) << path;
        // The bad content is no longer taken as usable, so the next load goes to the server for
        // it.
        EXPECT_EQ(manager.GetResInfo("game-118", path)->state, ResState_UseRemote) << path;
        EXPECT_EQ(ResourceManager::GetAssetBundleInfo(path), nullptr) << path;
    }
    Settle();
}

TEST_F(BundleLoaderTest, UnloadAllKeepsTheBundlesLoadedWithTheKeepFlag) {
    Start({{"game-118", {{"a", BundleText("a")}, {"b", BundleText("b")}}}});
    AssetBundlePtr a, b;
    // The last argument is the keep flag; the request below leaves it at its default.
    ResourceManager::LoadAssetBundle("A", [&](AssetBundlePtr x) { a = x; }, true);
    ResourceManager::LoadAssetBundle("B", [&](AssetBundlePtr x) { b = x; });
    ASSERT_TRUE(Pump([&] { return a && b; }));
    ResourceManager::UnloadAllAssetBunblde();
    EXPECT_TRUE(a->IsLive());
    EXPECT_EQ(ResourceManager::GetLoadedAssetBundle("a"), a);
    // The test still holds b, so the object exists, but it is marked as unloaded and hands out no
    // more assets.
    EXPECT_FALSE(b->IsLive());
    EXPECT_EQ(ResourceManager::GetAssetBundleInfo("b"), nullptr);
    EXPECT_EQ(b->LoadAsset<const std::string>("readme"), nullptr);

    // Unloading one by path takes it out of the loaded table only.
    ResourceManager::UnloadAssetBundle("A", false);
    // The keep flag protects only from unloading everything; naming the bundle unloads it all the
    // same.
    EXPECT_FALSE(a->IsLive());
    EXPECT_EQ(ResourceManager::GetAssetBundleInfo("a"), nullptr);
    // The keep entry stays, under the lower-cased key, although the bundle itself has left the
    // loaded table.
    EXPECT_EQ(ResourceManager::mDontUnloadAssetBundles().count("a"), 1u);
    ResourceManager::UnloadAssetBundle("never", true);  // nothing
}

TEST_F(BundleLoaderTest, AssetsByNameCallBackOnceEvenWhenTheBundleIsMissing) {
    Start({{"game-118", {{"cars", BundleText("c")}}}});
    std::vector<BundleAsset> answers;
    ResourceManager::LoadAssetAsync("Cars", "Car/Taxi", BundleAssetType::Template,
                                    [&](BundleAsset asset) { answers.push_back(asset); });
    // There is no such bundle, yet the callback still runs, with an empty asset.
    ResourceManager::LoadAssetAsync("nothing", "x", BundleAssetType::Text,
                                    [&](BundleAsset asset) { answers.push_back(asset); });
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    // The frames after the second answer would let a repeated callback show up as a third.
    Settle();
    ASSERT_EQ(answers.size(), 2u);
    // The two answers may come in either order, so they are counted by kind instead of compared by
    // position.
    int templates = 0, empty = 0;
    for (const BundleAsset& a : answers) {
        templates += std::holds_alternative<std::shared_ptr<const engine::ObjectTemplate>>(a);
        empty += std::holds_alternative<std::monostate>(a);
    }
    EXPECT_EQ(templates, 1);
    EXPECT_EQ(empty, 1);

    // The direct form leaves the tables alone.
    AssetBundlePtr direct;
    ResourceManager::LoadAssetAsync("game-118", "cars", "tag", [&](AssetBundlePtr x) { direct = x; }, nullptr);
    ASSERT_TRUE(Pump([&] { return direct != nullptr; }));
    // The direct form made a bundle of its own; the table still holds the one loaded by name
    // above.
    EXPECT_NE(direct, ResourceManager::GetAssetBundleInfo("cars"));
}

// A bundle from the server with a template nested far deeper than any real one: it loads
// without a recursive copy and instantiating it fails with the bundle and asset named.
TEST_F(BundleLoaderTest, ADeeplyNestedTemplateIsRefusedWithoutOverflowingTheStack) {
    // The text is put together in a flat loop, so the test itself never builds or copies a nested
    // value. Each level opens an object and an array, which makes 20,000 nested brackets for
    // 10,000 levels.
    std::string deep;
    const int levels = 10000;
    for (int i = 0; i < levels; ++i) deep += R"({"name": "L", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) deep += "]}";
    Start({{"game-118", {{"deep", R"({"templates": {"Car/Deep": )" + deep + "}}"}}}});
    std::vector<BundleAsset> answers;
    ResourceManager::LoadAssetAsync("deep", "Car/Deep", BundleAssetType::Template,
                                    [&](BundleAsset asset) { answers.push_back(asset); });
    ASSERT_TRUE(Pump([&] { return answers.size() == 1; }));
    Settle();
    auto* loaded = std::get_if<std::shared_ptr<const engine::ObjectTemplate>>(&answers[0]);
    // Loading succeeds in spite of the depth; the refusal comes only when the template is
    // instantiated.
    ASSERT_TRUE(loaded && *loaded);
    // The capture starts after loading, so the error counted below comes from Instantiate alone.
    engine::LogCapture log;
    EXPECT_EQ(engine::Templates::Instantiate(**loaded), nullptr);
    // Exactly one error for the whole template, not one for every level.
    ASSERT_EQ(log.Count(engine::LogChannel::Error), 1u);
    const std::string& line = log.Lines().front().second;
    EXPECT_NE(line.find("deep:Car/Deep"), std::string::npos) << line;
    EXPECT_NE(line.find("nested too deep"), std::string::npos) << line;
}

TEST_F(BundleLoaderTest, SaveToCacheWritesInsideTheCacheOnly) {
    Start({});
    const std::vector<uint8_t> data{1, 2, 3};
    // Only a relative path that stays inside is saved, and missing folders are created for it.
    // "a/../../x.bin" starts inside, but goes down one folder and up two, ending above the cache.
    struct Case {
        std::string path;
        bool saved;
    } cases[] = {{"sub/dir/file.bin", true}, {"../outside.bin", false}, {"/abs.bin", false}, {"", false},
                 {"a/../../x.bin", false}};
    for (const Case& c : cases) EXPECT_EQ(ResourceManager::SaveToCache(c.path, data), c.saved) << c.path;
    EXPECT_EQ(ReadFile(roots.Cache() / "sub/dir/file.bin"), std::string("\x01\x02\x03"));
    // One byte replaces three, so the check after it would also notice remains of the longer file.
    EXPECT_TRUE(ResourceManager::SaveToCache("sub/dir/file.bin", std::vector<uint8_t>{9}));
    EXPECT_EQ(ReadFile(roots.Cache() / "sub/dir/file.bin"), "\x09");
    EXPECT_FALSE(fs::exists(roots.Persistent() / "outside.bin"));
}

// The old file stays whole until the new one is complete: a reader holding it (here a
// second name of the same file) keeps reading the old bytes.
TEST_F(BundleLoaderTest, SaveToCacheReplacesAFileInsteadOfWritingIntoIt) {
    Start({});
    ASSERT_TRUE(ResourceManager::SaveToCache("b/cars.bundle", std::vector<uint8_t>{'o', 'l', 'd'}));
    // Both names refer to the same data, so writing into the old file would show "new!" through
    // "reader" too. Hard links need one file system, hence a name under the test's own root.
    fs::create_hard_link(roots.Cache() / "b/cars.bundle", roots.Root() / "reader");
    ASSERT_TRUE(ResourceManager::SaveToCache("b/cars.bundle", std::vector<uint8_t>{'n', 'e', 'w', '!'}));
    EXPECT_EQ(ReadFile(roots.Cache() / "b/cars.bundle"), "new!");
    EXPECT_EQ(ReadFile(roots.Root() / "reader"), "old");
    // No temporary file may stay behind beside the finished one.
    EXPECT_FALSE(fs::exists(roots.Cache() / "b/cars.bundle.tmp"));
}

}  // namespace

// The game as the program sets it up (app::InstallGame), played in this process by the
// autopilot and the button presser of --autoplay, so the test can look at the objects of the
// running game: the hair shops, the end of each run, the settlement and the storeys.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayTapper.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "platform/DesktopMediationSdk.h"
#include "resources/SoundManager.h"
#include "resources/SpriteManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/Item.h"
#include "run/ItemManager.h"
#include "run/ItemType.h"
#include "run/Player.h"
#include "run/RoadManager.h"
#include "run/TrackMover.h"
#include "screens/ScreenBinding.h"
#include "screens/SettlementWnd.h"
#include "screens/UIResourceBar.h"
#include "services/ServicesStartup.h"
#include "ui/UIRoot.h"
#include "../engine/core/TestEngine.h"
#include "../support/AnalyticsLines.h"

namespace {

using game::GameController;
using game::GameManager;
using game::Player;

class PlayedGame {
public:
    explicit PlayedGame(const std::filesystem::path& data, const std::map<std::string, int>& prefs) {
        app::Options o;
        o.dataDir = data;
        o.seed = 7;
        o.autoplay = true;
        engine = std::make_unique<engine::Engine>(app::MakeEngineConfig(o), std::make_unique<engine::ManualClock>());
        for (const auto& [key, value] : prefs) engine->Preferences().SetInt(key, value);
        hooks = app::InstallGame(*engine, true);
        tapper.emplace(hooks.windowButton, hooks.report.windows);
    }

    void Frame() {
        constexpr float kStep = 1.f / 60.f;
        if (hooks.autoplayOn && hooks.autoplayOn()) tapper->BeforeFrame(*engine, kStep);
        engine->Step(kStep);
    }
    template <class F>
    bool Until(F&& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    std::unique_ptr<engine::Engine> engine;
    app::GameHooks hooks;
    std::optional<app::AutoplayTapper> tapper;
};

Player* Runner() { return Player::Current(); }

bool Playing() {
    GameManager* flow = GameManager::GetOrCreate();
    return flow && flow->Result() == game::RunResult::Playing && Runner() && GameController::Find() &&
           GameController::Find()->IsPlay();
}

int CurrentSong() {
    GameManager* flow = GameManager::GetOrCreate();
    const game::SongData* song = flow ? flow->CurrentSongData() : nullptr;
    return song ? song->SongId : 0;
}

bool BannerVisible() {
    platform::DesktopMediationSdk* ads = game::ServicesStartup::Instance().DesktopAds();
    return ads && ads->IsBannerVisible();
}

// The first shown hair shop of a kind, or none.
game::Item* ShownShop(game::ItemType kind) {
    for (const auto& item : game::ItemManager::Instance().Items())
        if (item->m_Type == kind && item->IsShow()) return item.get();
    return nullptr;
}

engine::GameObject* Child(engine::GameObject* root, const char* path) {
    engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
    return t ? t->GetGameObject() : nullptr;
}

// Money items on the storey the runner has collected.
int StoreyMoneyTaken() {
    int taken = 0;
    for (const auto& item : game::ItemManager::Instance().Items())
        taken += item->m_IsStoreyHeight && game::IsMoneyKind(item->m_Type) && item->m_Use;
    return taken;
}

// The default catalogue from the first song on: each run plays to its win by itself.
TEST(PlayedGame, EveryDefaultSongPlaysWithItsShopsBannerSettlementAndStorey) {
    enginetest::TempDir dir;
    // The calibration's stored delay: the road runs 120 ms ahead of the music.
    PlayedGame game(dir.Path() / "data", {{"MusicDelayTime", 120}});
    // The level-4 hair colours have their strand textures.
    game::SpriteManager* sprites = game::SpriteManager::GetOrCreate();
    for (const char* name : {"hair_d1", "hair_d2", "hair_d3", "hair_d4"}) EXPECT_NE(sprites->GetTexture(name), nullptr) << name;
    std::set<int> storeySongs;
    std::map<int, int> storeyTaken;
    bool sawHairShop = false;

    for (int songs = 0; songs < 6; ++songs) {
        ASSERT_TRUE(game.Until(Playing, 120.f)) << "song " << songs + 1 << " did not start";
        const int song = CurrentSong();
        SCOPED_TRACE("song " + std::to_string(song));
        const bool storey = !game::RoadManager::Instance().StoreyStretches().empty();
        if (storey) storeySongs.insert(song);

        // A second into the run the road is the stored delay ahead of the music.
        game.Until([] { return false; }, 1.f);
        engine::AudioSource* music = game::SoundManager::GetOrCreate()->MusicSource();
        ASSERT_TRUE(music && music->IsPlaying());
        EXPECT_NEAR(Runner()->RunTime() - music->Time(), 0.120, 0.02);
        EXPECT_FALSE(BannerVisible()) << "the home window hides the banner for the run";

        // Play on to the end sequence, looking at every hair shop on the way.
        while (Playing() && !Runner()->IsTrusteeshipMode()) {
            if (game::Item* shop = ShownShop(game::ItemType::Item_Hair3)) {
                // Hair 3 costs 200: its sign shows that price and the shop shows hair 3.
                auto* text = Child(shop->m_GO.Get(), "Hair/HairShopTap/Text")->GetComponent<engine::TextMesh>();
                EXPECT_EQ(text->Text(), "200");
                auto* picture = Child(shop->m_GO.Get(), "Hair/HairShop")->GetComponent<engine::SpriteRenderer>();
                engine::Ref<engine::SpriteRenderer> shown(picture);
                EXPECT_TRUE(game.Until([&] {
                    return !shown || (shown->GetSprite() && shown->GetSprite()->name == "covers/img_toufa3.png");
                }, 1.f)) << "the shop's picture";
                sawHairShop = true;
            }
            game.Frame();
        }
        ASSERT_TRUE(Runner() && Runner()->IsTrusteeshipMode()) << "the autopilot did not reach the end";
        game.Frame();
        EXPECT_TRUE(BannerVisible()) << "the end of the run shows the banner";
        if (storey) storeyTaken[song] = StoreyMoneyTaken();

        // The settlement: its twenty diamonds fly into the counter.
        ASSERT_TRUE(game.Until([] { return game::SettlementWnd::Live() && game::SettlementWnd::Live()->Paid(); }, 120.f));
        engine::GameObject* wnd = game::SettlementWnd::GetOrCreate()->WndObject();
        auto* counter = game::screens::FindComponent<engine::ui::RectTransform>(wnd, "MoneyEndPos");
        ASSERT_NE(counter, nullptr);
        std::vector<engine::Ref<engine::ui::RectTransform>> icons;
        for (int k = 1; k <= 20; ++k)
            icons.emplace_back(game::screens::FindComponent<engine::ui::RectTransform>(wnd, "Money" + std::to_string(k)));
        auto flying = [&] {
            for (auto& icon : icons)
                if (icon && icon->GetGameObject()->ActiveSelf()) return true;
            return false;
        };
        ASSERT_TRUE(game.Until(flying, 1.f)) << "the burst starts";
        ASSERT_TRUE(game.Until([&] { return !flying(); }, 2.f)) << "every icon lands";
        for (auto& icon : icons) {
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->Parent(), counter->Parent());
            EXPECT_NEAR(icon->AnchoredPosition().x, counter->AnchoredPosition().x, 0.5f);
            EXPECT_NEAR(icon->AnchoredPosition().y, counter->AnchoredPosition().y, 0.5f);
        }
        ASSERT_TRUE(game.Until([&] { return CurrentSong() != song; }, 30.f)) << "the next song loads";
    }
    EXPECT_TRUE(sawHairShop);

    // Every song with a storey: the autopilot climbed it and collected storey money, and the
    // win reported the storey as reached.
    EXPECT_FALSE(storeySongs.empty());
    for (int song : storeySongs) EXPECT_GT(storeyTaken[song], 0) << "storey money of song " << song;
    const auto analytics = dir.Path() / "data" / "analytics" / "thinkingdata.jsonl";
    std::set<int> finished;
    auto readFinished = [&] {
        finished.clear();
        for (const engine::Json& e : testsupport::AnalyticsEvents(analytics))
            if (e["name"] == "game_finish") finished.insert(e["params"]["song_id"].get<int>());
        return std::all_of(storeySongs.begin(), storeySongs.end(), [&](int song) { return finished.count(song) > 0; });
    };
    // The analytics queue sends one item per frame: wait until the storey songs' events are out.
    int frame = 0;
    game.Until([&] { return ++frame % 30 == 0 && readFinished(); }, 30.f);
    readFinished();
    for (const engine::Json& e : testsupport::AnalyticsEvents(analytics)) {
        if (e["name"] != "game_finish") continue;
        const int song = e["params"]["song_id"].get<int>();
        EXPECT_EQ(e["params"]["2nd_floor"].get<int>(), storeySongs.count(song) ? 1 : 0) << "song " << song;
    }
    for (int song : storeySongs) EXPECT_TRUE(finished.count(song)) << "no game_finish for song " << song;

    // A chest reward's diamonds fly into the resource bar's diamond counter and burst there.
    bool landed = false;
    game::DelayGetChestView(0, 3, {0.f, 0.f, 0.f}, [&] { landed = true; });
    ASSERT_TRUE(game.Until([&] { return landed; }, 15.f)) << "the volley lands and calls back";
    game::ResourceTrackMoverManager* movers = game::ResourceTrackMoverManager::GetOrCreate();
    engine::GameObject* burst = movers->diamondOverEffect.Get();
    ASSERT_NE(burst, nullptr) << "the landing burst";
    auto* bar = dynamic_cast<game::UIResourceBar*>(game::UIRoot::Find()->ResourceBar());
    ASSERT_TRUE(bar && bar->GetDiamondTF());
    EXPECT_EQ(bar->GetDiamondTF()->Parent()->GetGameObject()->Name(), "DiamondCount") << "the diamond counter's icon";
    const engine::Vec3 at = bar->GetDiamondTF()->Position();
    EXPECT_NEAR(burst->GetTransform()->Position().x, at.x, 0.01f);
    EXPECT_NEAR(burst->GetTransform()->Position().y, at.y, 0.01f);
}

}  // namespace

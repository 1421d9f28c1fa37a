/*
 * Takes a census of the hook slots through which lower layers call upper ones and checks it at two
 * moments: after the game's set-up and after the reset. The census walks each hook table by its
 * own slot listing, adds the single function slots kept outside the tables, and records one name
 * and one flag per slot. The first test wants no empty slot beyond the listed exceptions; the
 * second wants nothing filled but the table defaults. The tables are reached through static
 * accessors and outlive an engine, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/GameLayers.h"
#include "app/GameSetup.h"
#include "data/DataHooks.h"
#include "engine/core/Engine.h"
#include "foundation/MainScript.h"
#include "foundation/MyTimer.h"
#include "resources/ResourceHooks.h"
#include "run/ItemFunction.h"
#include "run/PlayHooks.h"
#include "run/RunScreens.h"
#include "run/RunServices.h"
#include "run/TrackMover.h"
#include "screens/CheatWnd2.h"
#include "screens/NamedWindows.h"
#include "services/AdsManager.h"
#include "services/ServicesStartup.h"
#include "support/GameTestWorld.h"
#include "ui/PagedScrollRect.h"
#include "ui/ScrollViewAutoCentered.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIRoot.h"

namespace {

// Hooks that stay empty after the set-up by design, and why.
const std::map<std::string, std::string> kOptionalByDesign = {
    {"RunServices.flow", "the flow manager registers itself when it wakes in scene Game"},
    {"PlayHooks.instantiateRunner", "the run makes its runner from \"Actor/Player\" itself; unit worlds swap in their own template"},
    {"MainScriptHooks.dayStore.gameDayOfYear", "the daily reset reads the engine's preference store, where its keys live"},
    {"MainScriptHooks.dayStore.setGameDayOfYear", "as dayStore.gameDayOfYear"},
    {"MainScriptHooks.dayStore.setIsOldUserNextDay", "as dayStore.gameDayOfYear"},
    {"MainScriptHooks.dayStore.setDayAutoPopPrepareSkin", "as dayStore.gameDayOfYear"},
    {"MainScriptHooks.dayStore.setOpenVipWndTimesDay", "as dayStore.gameDayOfYear"},
#ifndef GAME_HAS_WINDOW
    {"ResourceHooks.decodeImage", "a build without the window backend has no image codec"},
#endif
};

// Every slot of every hook table, by "<table>.<slot>", with whether it is installed. A
// table whose listed slots do not add up to its size has a member ForEachSlot misses.
class HookCensus {
public:
    // Adds up the sizes of the visited slots and compares the sum with the size of the whole
    // table. With slots of 32 bytes, three listed slots make 96; a fourth that is declared but not
    // listed makes the table 128, and the check fails. Members that are not slots must be passed
    // in as otherMembers, or they fail it too.
    template <class Table>
    void Count(const std::string& table, Table& hooks, size_t otherMembers = 0) {
        size_t bytes = otherMembers;
        hooks.ForEachSlot([&](const char* name, auto& slot) {
            bytes += sizeof(slot);
            installed[table + "." + name] = static_cast<bool>(slot);
        });
        EXPECT_EQ(bytes, sizeof(Table)) << table << " has a member its ForEachSlot does not list";
    }
    // For slots outside a table. A repeated name overwrites the earlier flag, so names must be
    // distinct.
    void Count(const std::string& name, bool isInstalled) { installed[name] = isInstalled; }

    // An exempt hook that is installed after all is not reported; the exemption only excuses an
    // empty slot.
    std::vector<std::string> Missing() const {
        std::vector<std::string> out;
        for (const auto& [name, on] : installed)
            if (!on && !kOptionalByDesign.count(name)) out.push_back(name);
        return out;
    }
    std::vector<std::string> Installed() const {
        std::vector<std::string> out;
        for (const auto& [name, on] : installed)
            if (on) out.push_back(name);
        return out;
    }

    // Ordered by name, so Installed() comes out sorted and can be compared directly with a sorted
    // list.
    std::map<std::string, bool> installed;
};

HookCensus TakeCensus() {
    HookCensus c;
    // PlayHooks also holds a RunOutcome, which is data and not a hook, so its size is handed over
    // to keep the byte sum exact.
    c.Count("PlayHooks", game::PlayHooks::Instance(), sizeof(game::RunOutcome));
    c.Count("RunScreens", game::RunScreens::Instance());
    c.Count("RunServices", game::RunServices::Instance());
    c.Count("DataHooks", game::DataHooks::Instance());
    c.Count("ResourceHooks", game::ResourceHooks::Instance());
    c.Count("MainScriptHooks", game::MainScript::Hooks());
    c.Count("AdvertisementHooks", game::AdvertisementHooks::Instance());
    c.Count("ResourceTrackMoverManager", game::ResourceTrackMoverManager::Services());
    c.Count("CommonComponentMakers", game::CommonComponentMakers::Instance());
    c.Count("ConsoleTargets", game::ConsoleTargets::Instance());
    c.Count("SongRowAccess", game::SongRowAccess::Instance());
    for (auto kind : {game::SongCardKind::NormalSongCard, game::SongCardKind::DailySongCard, game::SongCardKind::DIYSongCard,
                      game::SongCardKind::DIYSongLoadCard, game::SongCardKind::FavoritesCard})
        c.Count(std::string("SongCardFactory.") + game::SongCardKindName(kind), game::SongCardFactory::Instance().Has(kind));
    // Single function slots outside the tables.
    c.Count("ItemFunction.behaviourTable", static_cast<bool>(game::ItemFunction::Instance().behaviourTable));
    c.Count("ItemFunction.resetItemLevel", static_cast<bool>(game::ItemFunction::Instance().resetItemLevel));
    c.Count("ScrollRectBase.PageDotsRefresher", static_cast<bool>(game::ScrollRectBase::PageDotsRefresher()));
    c.Count("ScrollViewAutoCentered.CardFactory", static_cast<bool>(game::ScrollViewAutoCentered::CardFactory()));
    c.Count("UIRoot.DIYSearchWndOpener", static_cast<bool>(game::UIRoot::DIYSearchWndOpener()));
    c.Count("MyTimer.PausedSource", game::MyTimer::HasPausedSource());
    return c;
}

std::string Lines(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += "  " + n + "\n";
    return out;
}

class GameLayersTest : public ::testing::Test {
protected:
    // Runs after the test body, so an engine or world local to the test is already gone when the
    // hooks are emptied.
    void TearDown() override { app::ResetGameLayers(); }
    testsupport::TempDir dir{"layers"};
};

// The game program's own set-up, headless: every hook a lower layer declares is installed,
// except those listed above with their reason.
TEST_F(GameLayersTest, TheGameSetUpInstallsEveryHook) {
    engine::EngineConfig config;
    config.roots.persistentData = dir.Path() / "data";
    engine::Engine engine(config);
    app::InstallGame(engine, false);

    // Taken before the first step, so it sees only what the set-up itself installed, not what
    // objects add when they start.
    HookCensus census = TakeCensus();
    EXPECT_TRUE(census.Missing().empty()) << "hooks nothing installs:\n" << Lines(census.Missing());
    // The list names real slots, so it cannot hide a renamed one.
    for (const auto& [name, reason] : kOptionalByDesign) EXPECT_TRUE(census.installed.count(name)) << name;
    // The window registry is no slot table and is missing from the census, hence its own check.
    EXPECT_FALSE(game::WindowsByName::Instance().All().empty());

    // The app-lifetime object fills the advertisement manager's hooks when it starts.
    for (int i = 0; i < 10; ++i) engine.Step(1.f / 60.f);
    // These slots belong to the manager object and are filled only once frames have run, so they
    // are checked here and not in the census.
    game::AdsManager* ads = game::AdsManager::GetOrCreate();
    EXPECT_TRUE(ads->m_onAdWatingWnd);
    EXPECT_TRUE(ads->m_onAdWatingWndClose);
    EXPECT_TRUE(ads->m_onShowBanner);
}

// The reset leaves nothing of one set-up for the next: every slot is empty again, or back to
// the default its table gives it.
TEST_F(GameLayersTest, TheResetEmptiesEveryHook) {
    // Must stay in alphabetical order, because it is compared element by element with the sorted
    // census.
    const std::vector<std::string> tableDefaults = {"MainScriptHooks.enableFog", "MainScriptHooks.setListenerVolume",
                                                    "SongRowAccess.isSongRow", "SongRowAccess.songId"};
    {
        testsupport::GameTestWorld world(8000, app::TopLayer::UserSongs, true);
        // Proves that the world filled more than the four defaults; otherwise the comparison after
        // the reset could pass without anything having been emptied.
        EXPECT_GT(TakeCensus().Installed().size(), tableDefaults.size());
    }
    app::ResetGameLayers();
    EXPECT_EQ(TakeCensus().Installed(), tableDefaults);
    EXPECT_TRUE(game::WindowsByName::Instance().All().empty());
}

}  // namespace

/*
 * Runs start-up as a chain of callbacks and routines. OnAwake prepares the settings, starts the
 * country lookup and begins the resource update; when the update finishes, LoadTables preloads the
 * tables, and OnFinishLoadTables initialises them, readies the song loader and asks for scene
 * "Game". Nothing waits for the country lookup, so its failure does not hold up the chain.
 */
#include "run/HomeScene.h"

#include <locale>

#include "data/DataTables.h"
#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "data/SongConfig.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "foundation/GameLog.h"
#include "foundation/MainScript.h"
#include "foundation/Utils.h"
#include "resources/AssetManagers.h"
#include "resources/UpdateHelper.h"
#include "run/GameScene.h"
#include "run/RunScreens.h"
#include "run/ServerAddresses.h"
#include "services/ServicesStartup.h"

namespace game {

void HomeScene::OnAwake() {
    // Numbers are written and read the same way everywhere ("en-US" digits and points).
    std::locale::global(std::locale::classic());
    engine::Time::SetTargetFrameRate(TargetFrameRateFor(Utils::DeviceLevel()));
    // Replaces whatever groups the scene file set, unlike the two addresses below, where a value
    // from the scene wins.
    ResGroup = {std::string(Const::RES_GROUP), std::string(Const::RES_GROUP1)};
    // The scene may name the servers; otherwise the configuration does.
    const ServerAddresses addresses = ServerAddresses::Load();
    if (RemoteUrl.empty()) RemoteUrl = addresses.contentServer;
    if (CountryUrl.empty()) CountryUrl = addresses.countryLookup;
    StartRoutine(LoadCountryInfo());
    UpdateHelper* update = UpdateHelper::GetOrCreate();
    // Registered before BeginUpdate so that an update finishing at once is not missed. The
    // reference guards against a finish that comes after this scene is gone.
    update->OnDownLoadFinish.push_back([self = engine::Ref<HomeScene>(this)] {
        if (self) self->OnDownLoadFinish();
    });
    // The last argument is false when neither the scene nor the configuration names a content
    // server.
    update->BeginUpdate(RemoteUrl, ResGroup, MaxTaskCount, !RemoteUrl.empty());
    MainScript::GetOrCreate()->Initialize();
    LanguagesManager::Instance().InitLanguage();
    RunScreens::Instance().OpenWnd("StartUpWnd", [] {});
}

std::optional<std::string> HomeScene::ParseCountryAnswer(std::string_view answer) {
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // turns into nullopt.
    engine::Json json = engine::Json::parse(answer, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("country") || !json["country"].is_string())
        return std::nullopt;
    std::string code = json["country"].get<std::string>();
    // "de" becomes "DE", while "DEU" fails here and "D1" fails the letter test below.
    if (code.size() != 2) return std::nullopt;
    for (char& c : code) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) return std::nullopt;
        if (c >= 'a') c = static_cast<char>(c - 'a' + 'A');
    }
    return code;
}

engine::Routine HomeScene::LoadCountryInfo() {
    if (CountryUrl.empty()) {
        GameLog::Info("LoadCountryInfo: no endpoint configured, skipped");
        co_return;
    }
    auto& http = engine::Engine::Instance().GetOrAddSystem<engine::HttpClient>();
    engine::HttpRequestPtr request = http.Get(CountryUrl);
    co_await engine::Until([request] { return request->IsDone(); });
    if (!request->Succeeded()) {
        EngineLog::Error("LoadCountryInfo: " + request->Error());
        co_return;
    }
    std::optional<std::string> code = ParseCountryAnswer(request->Text());
    if (!code) {
        EngineLog::Error("LoadCountryInfo: the answer has no two-letter country code");
        co_return;
    }
    // Written only after a valid answer; the early returns above leave the stored code untouched.
    MyDataManager::Runtime().CountryCodeByIp = *code;
    EngineLog::Info("LoadCountryInfo:" + *code);
}

void HomeScene::OnDownLoadFinish() { StartRoutine(LoadTables()); }

float HomeScene::TableProgress(int total, int outstanding) {
    // An empty table list would otherwise divide by zero. With 40 tables and 10 outstanding the
    // result is 30 / 40 x 0.2 = 0.15.
    if (total <= 0) return 0.f;
    return static_cast<float>(total - outstanding) / static_cast<float>(total) * kTableShare;
}

engine::Routine HomeScene::LoadTables() {
    // Without a table list the names are empty, the wait below is skipped and start-up goes
    // straight on.
    std::vector<std::string> names = DataTables::TableList().value_or(std::vector<std::string>{});
    int total = static_cast<int>(names.size());
    // Set before Preload, because its callback counts this number down and may run before Preload
    // returns.
    m_Outstanding = total;
    engine::Ref<HomeScene> self(this);
    TextAssetManager::Instance().Preload(names, [self, names](int index) {
        if (!self) return;
        // A table that cannot be had must not hold start-up for good: it counts as done and
        // its manager reports the missing table when it is read.
        if (index < 0) GameLog::Error("HomeScene: a table failed to preload");
        --self->m_Outstanding;
        GameLog::Debug("Preload Config Files Count " + std::to_string(self->m_Outstanding));
    });
    while (m_Outstanding >= 1) {
        if (RunScreens::Instance().WndExists("StartUpWnd")) RunScreens::Instance().UpdateSlider(TableProgress(total, m_Outstanding));
        co_await engine::NextFrame();
    }
    OnFinishLoadTables();
}

void HomeScene::InitAllTables() {
    SongDataManager::Instance().Init();
    SongConfigManager::Instance().Init();
}

void HomeScene::OnFinishLoadTables() {
    // Lets the steps below run once, even if the update reports its finish again and a second
    // LoadTables gets here.
    if (m_TablesDone) return;
    m_TablesDone = true;
    InitAllTables();
    // Must come before LoadGameScene: InitGameScene marks the loader to survive the scene switch
    // and creates the flow manager that the run controller needs.
    if (GameScene* loader = GameScene::Find())
        loader->InitGameScene();
    else
        GameLog::Error("HomeScene: the boot scene has no song loader");
    ServicesStartup::InitializeShushu(MyDataManager::OtherChannel());
    LoadGameScene();
    MainScript::GetOrCreate()->OnFinishLoadTables();
}

void HomeScene::LoadGameScene() {
    // The switch happens over the next frames, so the boot scene is not torn down under
    // the routine that asks for it.
    engine::Engine::Instance().Scenes().LoadSceneAsync("Game", engine::LoadSceneMode::Single);
}

}  // namespace game

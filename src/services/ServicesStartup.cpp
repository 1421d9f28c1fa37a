/*
 * Wires the services into the rest of the game and starts them. InstallHooks fills the hook tables
 * through which the main script and the data layer reach advertisements and analytics, so it has
 * to run before those hooks are called. StartServices then creates the managers, gives the ad
 * network its SDK and settings, and ends with the device services. InitializeShushu is a separate
 * step because it needs the channel.
 */
#include "services/ServicesStartup.h"

#include <limits>

#include "data/DataHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "foundation/MainScript.h"
#include "services/AdMax.h"
#include "services/AdsManager.h"
#include "services/ATTManager.h"
#include "services/AnalyticHelper.h"
#include "services/DailyPush.h"
#include "services/ExceptionHandler.h"
#include "services/OpenAdManager.h"
#include "services/ReportOutlets.h"
#include "services/VonkaSdkSettings.h"

namespace game {

namespace {

// The data layer's integers are 64-bit; a value that fits is reported as the 32-bit
// integer the services expect.
ReportParams FromDataParams(const AnalyticsParams& params) {
    ReportParams converted;
    for (const auto& entry : params) {
        // A named reference, not a structured binding: clang 14 cannot capture those.
        const auto& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int64_t>) {
                    // 2147483647 still goes out as a 32-bit integer, while 2147483648 stays 64-bit
                    // instead of wrapping to a negative number.
                    const bool fits = v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
                    converted.emplace(key, fits ? ReportValue(static_cast<int32_t>(v)) : ReportValue(v));
                } else {
                    converted.emplace(key, ReportValue(v));
                }
            },
            entry.second);
    }
    return converted;
}

void AttachAdvertisement(MainScript& mainScript) {
    AdsManager* ads = AdsManager::GetOrCreate();
    // The callbacks are stored in the ads manager and may be called after the main script is gone.
    // Each therefore captures this reference and tests it first, instead of holding a raw pointer.
    engine::Ref<MainScript> owner(&mainScript);
    // The caller needs a number even without a main script, so 3 is returned then.
    ads->m_onAdWatingWnd = [owner] { return owner ? owner->WaitAdWnd() : 3.f; };
    ads->m_onAdWatingWndClose = [owner] {
        if (owner) owner->CloseWaitAdWnd();
    };
    ads->m_onAdNotReady.Add([owner] {
        if (owner) owner->FailAds();
    });
    ads->m_onDayAdvCountUpperlimit.Add([owner] {
        if (owner) owner->DayAdvCountUpperlimit();
    });
    ads->m_onShowBanner = [owner](bool shown) {
        if (owner) owner->ShowBanner(shown);
    };
}

}  // namespace

void ServicesStartup::InstallHooks() {
    ReportOutletRegistry::Instance().RegisterBuiltInOutlets();
    MainScriptHooks& hooks = MainScript::Hooks();
    hooks.attachAdvertisement = AttachAdvertisement;
    // GetOrCreate runs inside the hook, so installing the hooks creates no manager; the first call
    // does.
    hooks.checkAdLoad = [] { AdsManager::GetOrCreate()->CheckAdLoad(); };
    hooks.initializeAnalytics = [] { AnalyticHelper::GetOrCreate()->Initialize(); };
    DataHooks& data = DataHooks::Instance();
    data.addUserSet = [](const std::string& name, const AnalyticsParams& params) {
        AnalyticHelper::AddUserSet(name, FromDataParams(params));
    };
    data.fireShushuEvent = [](const std::string& name, const AnalyticsParams& params) {
        AnalyticHelper::FireEvent(name, FromDataParams(params), {FireEventType::ShuShu});
    };
}

AdsManager* ServicesStartup::StartServices() {
    VonkaGameLibs::VonkaSdkController* controller = VonkaGameLibs::VonkaSdkController::GetOrCreate();
    controller->UseServerScript();
    // Copied after UseServerScript, so that changes the call makes to the settings are included.
    // The network and the ads manager both get this copy.
    const VonkaGameLibs::VonkaSdkData config = controller->Data();
    // Needed for Firebase events to leave at all: without this manager the status stays INIT and
    // the outlet keeps its queue.
    FirebaseSDKMgr::GetOrCreate();
    ShushuSdkMgr::GetOrCreate();
    AnalyticHelper::GetOrCreate();

    // The platform start read the desktop settings the app-open stand-in runs on; the
    // mediation stand-in takes the same ones.
    desktopAds_ = std::make_shared<platform::DesktopMediationSdk>(controller->Platform()->DesktopConfig());
    // Read at call time: the screens install their panel after the services start.
    desktopAds_->SetPanelHooks({
        [](const platform::AdPanel& panel) {
            if (auto& open = AdvertisementHooks::Instance().openAdPanel) open(panel);
        },
        [] {
            if (auto& close = AdvertisementHooks::Instance().closeAdPanel) close();
        },
    });

    AdsManager* ads = AdsManager::GetOrCreate();
    engine::GameObject* object = ads->GetGameObject();
    AdMax* network = object->GetComponent<AdMax>();
    // An AdMax already on the object is reused, so a second call does not add another.
    if (!network) network = object->AddComponent<AdMax>();
    // The network gets its SDK and settings before SetNetwork below, so the ads manager is not
    // handed an unconfigured one.
    network->SetSdk(desktopAds_);
    network->SetConfig(config);
    ads->SetConfig(config);
    ads->SetNetwork(network);
    StartDeviceServices();
    return ads;
}

// The SDK controller's platform start made the app-open stand-in.
platform::DesktopAppOpenAds* ServicesStartup::DesktopAppOpenAds() const {
    auto* controller = VonkaGameLibs::VonkaSdkController::GetOrCreate();
    // Each link may be missing, and the result is then null, so callers have to test it.
    PlatformCtrl* platform = controller ? controller->Platform() : nullptr;
    VonkaSdkDesktop* sdk = platform ? platform->DesktopSdk() : nullptr;
    return sdk ? sdk->DesktopAppOpenAds() : nullptr;
}

// The objects that live from start-up on: daily reminders, the crash-log folder, the
// push-message receivers and the tracking-permission manager.
void ServicesStartup::StartDeviceServices() {
    if (dailyPush_) return;  // started in this engine already
    const auto& data = engine::Resources::PersistentDataRoot();
    // Kept in a member as well as passed to DailyPush, so both share one notification store.
    notifications_ = std::make_shared<platform::DesktopNotifications>(data / platform::DesktopNotifications::kFileName);
    auto kept = [](const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Keeps the object across scene loads; otherwise these services would end with the scene
        // they were created in.
        engine::GameObject::DontDestroyOnLoad(object);
        return object;
    };
    // This pointer is also the guard tested at the top: once set, another StartServices call
    // creates no duplicates.
    dailyPush_ = kept("DailyPush")->AddComponent<DailyPush>(notifications_);
    kept("ExceptionHandler")->AddComponent<ExceptionHandler>();
    kept("AndroidCallback")->AddComponent<AndroidCallback>();
    kept("IOSCallback")->AddComponent<IOSCallback>();
    kept("ATTManager")->AddComponent<ATTManager>(std::make_shared<platform::DesktopTrackingAuthorization>());
}

// Has an effect only if tracking was switched on when the manager awoke; GetOrCreate makes the
// manager if StartServices has not.
void ServicesStartup::InitializeShushu(const std::string& channel) { ShushuSdkMgr::GetOrCreate()->Initialize(channel); }

}  // namespace game

/*
 * Loads app-open advertisements and shows them at launch and when the player comes back to the
 * app. Awake fills the unit ids, starts the first load and listens for app state changes; Update
 * pumps the SDK and ends the wait after failed loads. A finished load lands in OnLoaded, a return
 * to the foreground in OnAppStateChanged, and both go through ShowAdIfAvailable, where
 * CanShowOpenAd has the say. After a dismissal or a failed show the advertisement is dropped and
 * the next one is loaded.
 */
#include "services/OpenAdManager.h"

#include "data/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/GameLog.h"
#include "services/AdDataStore.h"
#include "services/AnalyticHelper.h"

namespace game {

namespace {
// Stored the other way round: 0 or no entry means the first game is still ahead, 1 means it is
// over.
constexpr const char* kFirstKey = "open_ad_manager_first";
const AnalyticHelper::Outlets kShushu{FireEventType::ShuShu};
}  // namespace

engine::Ref<OpenAdManager> OpenAdManager::instance;

// lastDateTime starts at construction, so time away is counted from there until the app first goes
// to the background.
OpenAdManager::OpenAdManager(std::shared_ptr<platform::AppOpenAdSdk> sdk, VonkaGameLibs::VonkaSdkData config)
    : lastDateTime(Now()), sdk_(std::move(sdk)), config_(std::move(config)) {}

double OpenAdManager::Now() { return VonkaGameLibs::DataManager::Instance().WallNow(); }

// A static inside the function exists from the first call on, so a probe can be set before any
// manager is made.
std::function<bool()>& OpenAdManager::RunPlayingProbe() {
    static std::function<bool()> probe;
    return probe;
}

void OpenAdManager::SetRunPlayingProbe(std::function<bool()> probe) { RunPlayingProbe() = std::move(probe); }

bool OpenAdManager::IsFirstInGame() { return Prefs::GetInt(kFirstKey, 0) == 0; }

void OpenAdManager::SetIsFirstInGame(bool first) { Prefs::SetInt(kFirstKey, first ? 0 : 1); }

void OpenAdManager::Log(const std::string& message) { GameLog::Info(std::string(m_LogTag) + message); }

void OpenAdManager::Awake() {
    instance = this;
    // Under the SDK manager's kept object it is kept with it; alone it keeps itself.
    if (!GetGameObject()->GetTransform()->Parent()) engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // LoadAd indexes the array filled here, so this has to come first.
    SetOpenAdIds();
    LoadAd();
    if (sdk_) {
        // The listener holds a Ref and tests it, so a state change that arrives after this
        // component is gone does nothing.
        engine::Ref<OpenAdManager> self(this);
        sdk_->SetAppStateListener([self](platform::AppState state) {
            if (self) self->OnAppStateChanged(state);
        });
    }
}

void OpenAdManager::OnDestroy() {
    if (sdk_) sdk_->SetAppStateListener({});
    // Only its own entry is cleared; a newer manager that took the place stays.
    if (instance.Get() == this) instance.Reset();
}

void OpenAdManager::SetOpenAdIds() { UNIT_ADARRY = {config_.openAdId1, config_.openAdId2, config_.openAdId3}; }

// Not a pure query: with an advertisement loaded, CanShowOpenAd may use up the first chance of a
// fresh install.
bool OpenAdManager::IsAdAvailable() { return ad != nullptr && CanShowOpenAd(); }

void OpenAdManager::LoadAd() {
    Log("Load OpenAd");
    if (!sdk_) return GameLog::Error(std::string(m_LogTag) + "no app-open advertisement SDK in this build");
    engine::Ref<OpenAdManager> self(this);
    sdk_->Load(UNIT_ADARRY[static_cast<size_t>(adLoadIndex)],
               [self](std::shared_ptr<platform::AppOpenAd> loaded, const std::string& error) {
                   if (self) self->OnLoaded(std::move(loaded), error);
               });
}

void OpenAdManager::OnLoaded(std::shared_ptr<platform::AppOpenAd> loaded, const std::string& error) {
    // Moves on after success and failure alike, 0, 1, 2 and back to 0, and before any retry, so
    // the retry asks for the next unit id.
    adLoadIndex = (adLoadIndex + 1) % static_cast<int>(UNIT_ADARRY.size());
    if (!loaded) {
        GameLog::Error(std::string(m_LogTag) + "Failed to load the ad. (reason: " + error + ")");
        // Three failures in a row retry at once; the fourth waits before the next round.
        if (loadedCount <= 2) {
            ++loadedCount;
            waitCheckNewAd = false;
            LoadAd();
        } else {
            // Starts the wait that Update measures; the failure count begins again for the next
            // round.
            checkNewAdTime = Now();
            waitCheckNewAd = true;
            loadedCount = 0;
        }
        return;
    }
    ad = std::move(loaded);
    loadTime = Now();
    loadedCount = 0;
    waitCheckNewAd = false;
    checkNewAdTime = kNoTime;
    // The launch show is tried once, on the first successful load, and is not repeated even when
    // it is refused.
    if (isLaunchGame) {
        ShowAdIfAvailable();
        isLaunchGame = false;
    }
}

void OpenAdManager::Update() {
    // Unscaled time keeps the SDK moving while the game's time scale is 0.
    if (sdk_) sdk_->Pump(engine::Time::UnscaledDeltaTime());
    if (waitCheckNewAd && checkNewAdTime != kNoTime && Now() - checkNewAdTime >= kReloadWaitSeconds) {
        // Cleared before loading, so the following frames do not start further loads.
        waitCheckNewAd = false;
        LoadAd();
    }
}

void OpenAdManager::ShowAdIfAvailable() {
    if (!ad) return;
    // Age is tested before CanShowOpenAd, so a stale advertisement does not cost a fresh install
    // its first chance.
    if (Now() - loadTime >= kMaxAdAgeSeconds) {
        // Too old to show; the new load replaces it.
        LoadAd();
        return;
    }
    if (!CanShowOpenAd() || isShowingAd) return;
    AnalyticHelper::FireEvent("open_ads_request_success", std::nullopt, kShushu);
    engine::Ref<OpenAdManager> self(this);
    platform::AppOpenAdEvents events;
    events.dismissed = [self] {
        if (self) self->HandleAdDidDismissFullScreenContent();
    };
    events.failedToPresent = [self](const std::string& error) {
        if (self) self->HandleAdFailedToPresentFullScreenContent(error);
    };
    events.presented = [self] {
        if (self) self->HandleAdDidPresentFullScreenContent();
    };
    events.impressionRecorded = [self] {
        if (self) self->HandleAdDidRecordImpression();
    };
    events.paid = [self](const std::string& currency, double value) {
        if (self) self->HandlePaidEvent(currency, value);
    };
    // Keep the advertisement alive through its own show, whatever the handlers do to `ad`.
    std::shared_ptr<platform::AppOpenAd> shown = ad;
    // The handlers must be in place before Show, or early events would be missed.
    shown->SetEvents(std::move(events));
    shown->Show();
}

// The first-game test comes last because it changes stored state: the chance is given up only when
// no other rule has refused already.
bool OpenAdManager::CanShowOpenAd() {
    if (!canShow) return false;
    // The stored time acts as a "not before" moment: nothing shows until the clock reaches it.
    if (Now() < VonkaGameLibs::DataManager::Instance().LastOpenAdTime()) return false;
    if (auto& playing = RunPlayingProbe(); playing && playing()) return false;
    if (IsFirstInGame()) {
        // A fresh install gives up its first chance: its first look is the game itself.
        SetIsFirstInGame(false);
        return false;
    }
    return true;
}

void OpenAdManager::OnAppStateChanged(platform::AppState state) {
    Log(std::string("App State is ") + platform::AppStateName(state));
    // Taken before the background branch overwrites lastDateTime; on a return it is the time spent
    // away.
    const double elapsed = Now() - lastDateTime;
    if (state == platform::AppState::Foreground) {
        if (elapsed > intervalTime && resumeCanShow) {
            ShowAdIfAvailable();
            // Set to 0 after the attempt, whether or not anything was shown.
            intervalTime = 0;
        }
    } else {
        lastDateTime = Now();
        // After a pause with pauseOnOther set, that return shows nothing. The next ordinary pause
        // allows showing again but still needs more than 10 seconds: back after 8 shows nothing,
        // back after 12 makes the attempt.
        if (pauseOnOther) {
            resumeCanShow = false;
            intervalTime = 10;
        } else {
            resumeCanShow = true;
        }
    }
    // The mark counts for one state change only, in either direction.
    pauseOnOther = false;
}

void OpenAdManager::OnApplicationPause(bool paused) {
    // Pausing and resuming both lift the block that CanShowOpenAd tests first.
    canShow = true;
    if (sdk_) sdk_->HostPaused(paused);
}

void OpenAdManager::HandleAdDidDismissFullScreenContent() {
    Log("Closed app open ad");
    AnalyticHelper::FireEvent("open_ads_show_success", ReportParams{{"page", std::string("OpenAd")}}, kShushu);
    // The old advertisement and the showing flag are cleared before the next load begins, so its
    // result meets a clean state.
    ad.reset();
    isShowingAd = false;
    LoadAd();
}

void OpenAdManager::HandleAdFailedToPresentFullScreenContent(const std::string& error) {
    GameLog::Info(std::string(m_LogTag) + "Failed to present the ad (reason: {0})", error);
    ad.reset();
    LoadAd();
}

void OpenAdManager::HandleAdDidPresentFullScreenContent() {
    Log("Displayed app open ad");
    // Set on the SDK's report, not when Show is called; ShowAdIfAvailable refuses a second show
    // while it is true.
    isShowingAd = true;
}

void OpenAdManager::HandleAdDidRecordImpression() { Log("Recorded ad impression"); }

void OpenAdManager::HandlePaidEvent(const std::string& currencyCode, double value) {
    // to_string writes six decimals, so 0.0123 is logged as 0.012300.
    GameLog::Info(std::string(m_LogTag) + "Received paid event. (currency: {0}, value: {1}", currencyCode,
                  std::to_string(value));
}

}  // namespace game

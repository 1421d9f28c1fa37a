/*
 * Asks for the tracking permission through the service passed to the constructor, then reports and
 * stores the answer, which arrives later in OnReceiveCallback(). The request neither reads nor
 * writes the stored day: the caller pairs it with CheckRequestAtt() and RecordRequestAtt().
 */
#include "services/ATTManager.h"

#include "data/MyDataManager.h"
#include "data/Prefs.h"
#include "engine/core/Object.h"
#include "foundation/GameLog.h"
#include "foundation/GlobalFunc.h"
#include "services/AdDataStore.h"
#include "services/AnalyticHelper.h"

namespace game {

namespace {
constexpr const char* kRequestDayKey = "Att_Request_Day";
const AnalyticHelper::Outlets kShushu{FireEventType::ShuShu};
}  // namespace

bool ATTManager::HasCheckShow = false;

ATTManager::ATTManager(std::shared_ptr<platform::TrackingAuthorization> tracking) : tracking_(std::move(tracking)) {}

// With nothing stored this gives -1, which no key of a real date equals, so the first check
// answers true.
int ATTManager::RequestDay() { return Prefs::GetInt(kRequestDayKey, -1); }

void ATTManager::SetRequestDay(int day) { Prefs::SetInt(kRequestDayKey, day); }

// Reads the clock of DataManager, so a clock set there moves this day too.
int ATTManager::Today() const { return DayKey(VonkaGameLibs::DataManager::Instance().Now()); }

bool ATTManager::CheckRequestAtt() const {
    const int today = Today();
    GameLog::Info("[AttManager] Get Record " + std::to_string(today));
    return RequestDay() != today;
}

void ATTManager::RecordRequestAtt() const {
    const int today = Today();
    GameLog::Info("[AttManager] Set Record " + std::to_string(today));
    SetRequestDay(today);
}

// Without a service the status reads as 0, which is not kAuthorized.
int ATTManager::GetAuthorizationTrackingStatus() const { return tracking_ ? tracking_->Status() : 0; }

void ATTManager::RequestAuthorizationTracking() {
    // The system prompt sends the app to the background: no app-open advertisement then.
    GlobalFunc::SetOpenAdWaitTime(30, true);
    GameLog::Info("Tracking status at start: {0}", std::to_string(GetAuthorizationTrackingStatus()));
    if (tracking_) {
        // The answer may come after this component is gone, so the callback holds a Ref and tests
        // it before the call.
        engine::Ref<ATTManager> self(this);
        tracking_->Request([self](int status) {
            if (self) self->OnReceiveCallback(std::to_string(status));
        });
    } else {
        GameLog::Error("[AttManager] no tracking-permission service in this build");
    }
    AnalyticHelper::FireEvent("show_idfa", std::nullopt, kShushu);
}

void ATTManager::OnReceiveCallback(const std::string& status) {
    GameLog::Info("Tracking status at start: {0}", status);
    // Only the text "3" counts as allowed. Anything else, such as "2" or an empty text, reports
    // "btn_allow_failed" and stores 0.
    const bool allowed = status == std::to_string(kAuthorized);
    const std::string result = allowed ? "btn_allow_success" : "btn_allow_failed";
    GameLog::Info("Tracking status at start-2: {0}", result);
    AnalyticHelper::FireEvent(result, std::nullopt, kShushu);
    MyDataManager::SetATTResult(allowed ? 1 : 0);
}

}  // namespace game

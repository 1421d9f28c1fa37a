/*
 * Builds the parameter map of each analytics event and hands it to up to three outlets. The static
 * senders end in FireEvent, which adds the default parameters once and queues the result for each
 * outlet asked for; Update then lets the outlets send, frame by frame. User sets and user
 * properties go past FireEvent straight to the ThinkingData outlet. The outlets are made once, in
 * Awake, and any of them can be null, so they are tested before use. StartAppsFlyer needs the
 * ThinkingData outlet as well, since it takes both ids from it.
 */
#include "services/AnalyticHelper.h"

#include <algorithm>
#include <cctype>

#include "data/Prefs.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/GameLog.h"
#include "foundation/LocalDateTime.h"

namespace game {

namespace {

// Indexed by the number of the Event_DataType value, so the order here must follow the enum:
// page_show is 4 and picks the fifth text. An entry added or moved in only one of the two shifts
// the names after it.
constexpr std::string_view kEventNames[] = {
    "device_active", "game_start", "load_ta_success", "enter_game_success", "page_show", "button_click",
    "game_play", "game_finish", "click_revive", "click_revive_success", "song_load_request", "song_load_success",
    "song_load_fail", "show_idfa", "allow_result", "ads_shouldshow", "ads_request", "ads_request_fail",
    "ads_request_success", "ads_show", "ads_show_success", "ads_click", "unlock_cloth", "unlock_song", "skin_unlock"};

// Same rule as above, against UserProperty: diamond is 3 and picks the fourth text.
constexpr std::string_view kUserPropertyNames[] = {
    "total_game_time", "total_game_play", "total_star", "diamond", "pay_type", "total_adv_show",
    "total_adi_show", "total_pay_num", "total_song", "last_Song_id", "idfa_status", "vip_status"};

}  // namespace

// The value must be a declared enumerator; it becomes an array index with no range check.
std::string_view EventName(Event_DataType type) { return kEventNames[static_cast<int>(type)]; }

std::string_view UserPropertyName(UserProperty property) { return kUserPropertyNames[static_cast<int>(property)]; }

void AnalyticHelper::Awake() {
    MonoSingleton<AnalyticHelper>::Awake();
    FindOutlets();
}

void AnalyticHelper::FindOutlets() {
    // A second pass would destroy the existing outlets and put new ones in their place.
    if (outletsFound_) return;
    outletsFound_ = true;
    const ReportOutletRegistry& registry = ReportOutletRegistry::Instance();
    m_firebaseReportAssembly = registry.Create(ReportOutletRegistry::kFirebase);
    shushuOwned_ = registry.Create(ReportOutletRegistry::kShushu);
    // The unique_ptr owns the outlet and this pointer only borrows it. The cast gives null both
    // for a service that was not created and for an object of another class, so one null test
    // covers both.
    m_shushuReportAssembly = dynamic_cast<ShushuReportManager*>(shushuOwned_.get());
    appsFlyerOwned_ = registry.Create(ReportOutletRegistry::kAppsFlyer);
    m_appsFlyerAssembly = dynamic_cast<AppsFlyerReportManager*>(appsFlyerOwned_.get());
}

void AnalyticHelper::Start() { StartRoutine(StartAppsFlyerNextFrame()); }

// Start returns at once; the ids are read one frame later, when the routine resumes.
engine::Routine AnalyticHelper::StartAppsFlyerNextFrame() {
    co_await engine::NextFrame();
    StartAppsFlyer();
}

// Both outlets must exist, or nothing starts. StartSdk takes the distinct id first and the device
// id second.
void AnalyticHelper::StartAppsFlyer() {
    if (!m_shushuReportAssembly) return GameLog::Error("m_shushuReportAssembly==null");
    if (!m_appsFlyerAssembly) return GameLog::Error("m_appsFlyerAssembly==null");
    const std::string deviceId = m_shushuReportAssembly->GetDeviceId();
    const std::string distinctId = m_shushuReportAssembly->GetDistinctId();
    m_appsFlyerAssembly->StartSdk(distinctId, deviceId);
}

// The old value has to be read before it is overwritten. The first call finds 0 and sets mUseType
// to 0, then stores the day of the year, say 32; the next call reads 32 and sets 1.
void AnalyticHelper::Initialize() {
    mUseType = Prefs::GetInt("user_type", 0) > 0 ? 1 : 0;
    Prefs::SetInt("user_type", LocalDateTime::Now().DayOfYear());
}

// No map in means no map out, so an event sent without data carries no defaults either. Otherwise
// the defaults win over entries the caller put under the same keys.
std::optional<ReportParams> AnalyticHelper::MergeDefaultData(const std::optional<ReportParams>& data) {
    if (!data) return std::nullopt;
    ReportParams merged = *data;  // the caller keeps its own map unchanged
    const AnalyticHelper& router = *GetOrCreate();
    merged.insert_or_assign("u", ReportValue(int32_t{router.mUseType}));
    if (!router.currentLocation.empty()) {
        std::string location = router.currentLocation;
        // The location is lowered on a copy, "MainPage" becoming "mainpage". The unsigned char
        // parameter matters, as tolower is undefined for negative char values.
        std::transform(location.begin(), location.end(), location.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        merged.insert_or_assign("p", ReportValue(location));
    }
    return merged;
}

// A missing outlet logs an error for each event; a failed one drops the event silently.
void AnalyticHelper::Queue(ReportManagerBase* outlet, const char* missingLog, const std::string& type,
                           const std::optional<ReportParams>& data) {
    if (!outlet) return GameLog::Error(missingLog);
    if (outlet->HasFailed()) return;  // it would wait for ever
    outlet->Enqueue(type, data);
}

// The defaults are merged once, so all outlets get the same map. The list is followed entry by
// entry without removing repeats: {All, ShuShu} queues the event twice for ThinkingData.
void AnalyticHelper::FireEvent(const std::string& type, const std::optional<ReportParams>& data, const Outlets& fireEventTypes) {
    AnalyticHelper& router = *GetOrCreate();
    const std::optional<ReportParams> merged = MergeDefaultData(data);
    auto firebase = [&] { router.Queue(router.m_firebaseReportAssembly.get(), "Firebase上报未初始化", type, merged); };
    auto shushu = [&] { router.Queue(router.m_shushuReportAssembly, "Shushu未初始化", type, merged); };
    auto appsFlyer = [&] { router.Queue(router.m_appsFlyerAssembly, "AppsFlyer未初始化", type, merged); };
    if (fireEventTypes.empty()) return shushu();
    for (FireEventType outlet : fireEventTypes) {
        switch (outlet) {
        case FireEventType::All:
            firebase();
            shushu();
            appsFlyer();
            break;
        case FireEventType::Firebase:
            firebase();
            break;
        case FireEventType::Appflyers:
            appsFlyer();
            break;
        default:
            shushu();
            break;
        }
    }
}

// Takes the map as it is, without the default parameters, into the queue that ReportUserSet
// serves.
void AnalyticHelper::AddUserSet(const std::string& name, const ReportParams& param) {
    AnalyticHelper& router = *GetOrCreate();
    if (!router.m_shushuReportAssembly) return GameLog::Error("Shushu未初始化");
    router.m_shushuReportAssembly->EnqueueUserSet(name, param);
}

// A song id of 0 stands for no song, and the key is then left out.
void AnalyticHelper::SetButtonClick(const std::string& buttonid, const std::string& pageName, int songid) {
    ReportParams params{{"button_id", buttonid}, {"page", pageName}};
    if (songid != 0) params.emplace("song_id", int32_t{songid});
    FireEvent("button_click", params, {FireEventType::ShuShu});
}

// With a map given, songid and songName are ignored and pageName is only a fallback: a map holding
// "page" = "shop" keeps "shop" whatever pageName says.
void AnalyticHelper::SetPageShow(const std::string& pageName, const std::optional<ReportParams>& dic, int songid,
                                 const std::string& songName) {
    ReportParams params;
    if (dic) {
        params = *dic;
        params.try_emplace("page", pageName);
    } else {
        params.emplace("page", pageName);
        if (songid != 0) {
            params.emplace("song_id", int32_t{songid});
            params.emplace("song_name", songName);
        }
    }
    FireEvent("page_show", params, {FireEventType::ShuShu});
}

// Both ids are sent even when they are 0, unlike the song id of a button click.
void AnalyticHelper::AdsClick(const std::string& page, int event_situation, const std::string& ads_type, int ads_id,
                              int actor_id) {
    FireEvent("ads_click",
              ReportParams{{"page", page}, {"event_situation", int32_t{event_situation}}, {"ads_type", ads_type},
                           {"ads_id", int32_t{ads_id}}, {"actor_id", int32_t{actor_id}}},
              {FireEventType::ShuShu});
}

void AnalyticHelper::GameFinish(const ReportParams& dic) { FireEvent("game_finish", dic, {FireEventType::ShuShu}); }

void AnalyticHelper::InitUserProperty(const std::string& channel) {
    AnalyticHelper& router = *GetOrCreate();
    if (!router.m_shushuReportAssembly) return GameLog::Error("Shushu未初始化");
    router.m_shushuReportAssembly->EnqueueUserProperty(channel);
}

void AnalyticHelper::Update() {
    if (m_firebaseReportAssembly) m_firebaseReportAssembly->Report();
    // ThinkingData has two queues, events and user sets, and both get their turn in the same
    // frame.
    if (m_shushuReportAssembly) {
        m_shushuReportAssembly->Report();
        m_shushuReportAssembly->ReportUserSet();
    }
    if (m_appsFlyerAssembly) m_appsFlyerAssembly->Report();
}

void AnalyticHelper::OnApplicationPause(bool paused) {
    const double now = engine::Time::RealtimeSinceStartup();
    // A pause sets the mark; a resume moves it only after more than 30 * 60 = 1800 seconds. Paused
    // at 100, a resume at 500 leaves 100, while one at 2000 sets 2000.
    if (paused || now - lastActiveSeconds_ > sessionTimeMinutes * 60.0) lastActiveSeconds_ = now;
}

}  // namespace game

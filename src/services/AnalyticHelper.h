#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "services/ReportOutlets.h"
#include "services/ReportQueue.h"

namespace game {

// The analytics outlets an event goes to; an empty list (or an unknown value) means
// ThinkingData only.
enum class FireEventType { All = 0, Firebase = 1, ShuShu = 2, Appflyers = 3 };

enum class Event_DataType {
    device_active, game_start, load_ta_success, enter_game_success, page_show, button_click, game_play,
    game_finish, click_revive, click_revive_success, song_load_request, song_load_success, song_load_fail,
    show_idfa, allow_result, ads_shouldshow, ads_request, ads_request_fail, ads_request_success, ads_show,
    ads_show_success, ads_click, unlock_cloth, unlock_song, skin_unlock
};
std::string_view EventName(Event_DataType type);

enum class UserProperty {
    total_game_time, total_game_play, total_star, diamond, pay_type, total_adv_show, total_adi_show,
    total_pay_num, total_song, last_Song_id, idfa_status, vip_status
};
std::string_view UserPropertyName(UserProperty property);

// Routes every analytics event of the game: adds the default parameters, queues the
// event for each outlet named, and lets each outlet send one item per frame.
class AnalyticHelper : public MonoSingleton<AnalyticHelper> {
public:
    using Outlets = std::vector<FireEventType>;

    static void FireEvent(const std::string& type, const std::optional<ReportParams>& data, const Outlets& fireEventTypes = {});
    static void AddUserSet(const std::string& name, const ReportParams& param);
    static void SetButtonClick(const std::string& buttonid, const std::string& pageName, int songid);
    static void SetPageShow(const std::string& pageName, const std::optional<ReportParams>& dic, int songid,
                            const std::string& songName);
    static void AdsClick(const std::string& page, int event_situation, const std::string& ads_type, int ads_id, int actor_id);
    static void GameFinish(const ReportParams& dic);
    static void InitUserProperty(const std::string& channel);
    // Adds "u" (and "p" when a location is set) to a copy of the caller's map.
    static std::optional<ReportParams> MergeDefaultData(const std::optional<ReportParams>& data);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void Initialize();
    void StartAppsFlyer();

    // The outlets found when the router was made; null for a service this build lacks.
    ReportManagerBase* FirebaseOutlet() const { return m_firebaseReportAssembly.get(); }
    ShushuReportManager* ShushuOutlet() const { return m_shushuReportAssembly; }
    AppsFlyerReportManager* AppsFlyerOutlet() const { return m_appsFlyerAssembly; }

    int mUseType = 0;
    std::string currentLocation;
    float sessionTimeMinutes = 30.f;

private:
    void FindOutlets();
    void Queue(ReportManagerBase* outlet, const char* missingLog, const std::string& type,
               const std::optional<ReportParams>& data);
    engine::Routine StartAppsFlyerNextFrame();

    std::unique_ptr<ReportManagerBase> m_firebaseReportAssembly;
    std::unique_ptr<ReportManagerBase> shushuOwned_;
    std::unique_ptr<ReportManagerBase> appsFlyerOwned_;
    ShushuReportManager* m_shushuReportAssembly = nullptr;
    AppsFlyerReportManager* m_appsFlyerAssembly = nullptr;
    double lastActiveSeconds_ = 0.0;
    bool outletsFound_ = false;
};

}  // namespace game

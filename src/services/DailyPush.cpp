/*
 * Keeps two local reminders scheduled on the device, and also holds the push text parser and the
 * objects that receive push callbacks. Start takes up the stored ids and registers the channel but
 * schedules nothing itself. Refresh, run on each pause and resume, asks the service for the status
 * of both ids, cancels a delivered reminder and has Schedule send a new one. Each new id goes
 * straight to Prefs, which is how the next run recognises a reminder that is still waiting.
 */
#include "services/DailyPush.h"

#include <cstdio>

#include "data/LanguagesManager.h"
#include "data/Prefs.h"
#include "engine/core/GameObject.h"
#include "foundation/GameLog.h"
#include "services/AdDataStore.h"

namespace game {

namespace {

// Renaming a key loses the stored id, and a reminder still waiting on the device could then get a
// second one beside it.
constexpr const char* kUniversalIdKey = "DailyPush_UniversalPushID";
constexpr const char* kMusicIdKey = "DailyPush_MusicPushID";

std::string Localised(const std::string& key) {
    return LanguagesManager::Instance().Name(key);
}

platform::CalendarTime ToCalendar(const LocalDateTime& t) { return {t.year, t.month, t.day, t.hour, t.minute, t.second}; }

// Only a root object is marked; a child lives and goes with its parent.
void KeepAcrossScenes(engine::Component& component) {
    engine::GameObject* object = component.GetGameObject();
    if (!object->GetTransform()->Parent()) engine::GameObject::DontDestroyOnLoad(object);
}

}  // namespace

// The order of this pointer array is the order of the lines. Missing lines leave their fields
// empty, an empty line still uses up a field, and lines after the seventh are ignored.
// "1\tx\r\n12:00" gives version "1" and pushtimeA "12:00".
PushConfig PushConfig::FromText(std::string_view text) {
    PushConfig config;
    std::string* fields[] = {&config.version, &config.pushtimeA, &config.pushtimeB, &config.pushtimeC,
                             &config.PushA,   &config.PushB,     &config.PushC};
    size_t field = 0;
    size_t start = 0;
    // A start equal to the size is still allowed and reads one empty line after a final line
    // break. The last line sets start to size + 1, which ends the loop before substr could throw.
    while (field < std::size(fields) && start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        *fields[field++] = std::string(line.substr(0, line.find('\t')));
        // "\r\n" ends one line, not two.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return config;
}

DailyPush::DailyPush(std::shared_ptr<platform::NotificationService> service) : service_(std::move(service)) {}

// Schedule sends under this id. Android keeps the importance of a channel once it has been
// created, so a later change here does not reach devices that already have it.
platform::NotificationChannel DailyPush::DefaultChannel() {
    platform::NotificationChannel channel;
    channel.id = "default_channel";
    channel.name = "Default Channel";
    channel.description = "For Generic notifications";
    channel.importance = platform::NotificationImportance::Default;
    channel.lockScreenVisibility = platform::LockScreenVisibility::Private;
    return channel;
}

// At 11:59 the result for hour 12 is today at 12:00; at 12:00 sharp it is already tomorrow, so the
// result always lies after `now`.
LocalDateTime DailyPush::NextFireTime(const LocalDateTime& now, int hour) {
    LocalDateTime fire{now.year, now.month, now.day, hour, 0, 0};
    if (now.hour >= hour) fire = fire.NextDay();
    return fire;
}

void DailyPush::Start() {
    KeepAcrossScenes(*this);
    // The device keeps what an earlier run scheduled: its ids are taken up again, so a
    // restart does not add a second reminder for the same time.
    UniversalPushID = Prefs::GetInt(kUniversalIdKey, 0);
    MusicPushID = Prefs::GetInt(kMusicIdKey, 0);
    if (!service_) return GameLog::Error("[Notification] no notification service in this build");
    // Registered here because Refresh later sends on this channel's id.
    service_->RegisterChannel(defaultNotificationChannel);
    service_->OnNotificationReceived([](int id, const platform::LocalNotification& n, const std::string& channel) {
        GameLog::Info("Notification received : " + std::to_string(id) + "\n .Title: " + n.title + "\n .Body: " + n.text +
                      "\n .Channel: " + channel);
    });
    GameLog::Info(service_->OpenedFromNotification() ? "[Notification] App was opened with notification!"
                                                     : "[Notification] App was closed with notification!");
}

// Needs a service, which Refresh has checked. The texts are looked up now, so a change of language
// shows only in reminders scheduled after it.
int DailyPush::Schedule(int hour, const LocalDateTime& now) {
    const LocalDateTime fire = NextFireTime(now, hour);
    // Five ints of at most 11 characters, four spaces and the final zero make 60, so 64 is enough.
    char when[64];
    std::snprintf(when, sizeof when, "%d %d %d %d %d", fire.year, fire.month, fire.day, fire.hour, fire.minute);
    GameLog::Info(std::string("Notification:") + when);
    platform::LocalNotification notification{Localised("pushtitle3"), Localised("pushcontent3"), "bigicon", "bigicon",
                                             ToCalendar(fire)};
    return service_->SendNotification(notification, defaultNotificationChannel.id);
}

// A status other than Delivered or Unknown leaves a reminder alone. At 12:30, with the noon one
// delivered, that one is cancelled and set for tomorrow at 12:00, while the 19:00 one stays as it
// is.
void DailyPush::Refresh(bool flag) {
    if (!service_) return;
    using platform::NotificationStatus;
    const NotificationStatus universal = service_->CheckScheduledNotificationStatus(UniversalPushID);
    const NotificationStatus music = service_->CheckScheduledNotificationStatus(MusicPushID);
    // Built once, before anything changes, so both log lines show the statuses as they were found.
    const std::string statuses = std::string(flag ? "True" : "False") + " " + platform::NotificationStatusName(universal) +
                                 " " + platform::NotificationStatusName(music);
    GameLog::Info("[Notification] On Application Focus .... " + statuses);
    // One reading of the time serves both reminders.
    const LocalDateTime now = VonkaGameLibs::DataManager::Instance().Now();
    NotificationStatus universalNow = universal;
    if (universal == NotificationStatus::Delivered) {
        service_->CancelNotification(UniversalPushID);
        // Treating the cancelled reminder as Unknown sends it through the same scheduling step as
        // a missing one.
        universalNow = NotificationStatus::Unknown;
    }
    GameLog::Info("[Notification] On Application Focus 2.... " + statuses);
    if (universalNow == NotificationStatus::Unknown) {
        UniversalPushID = Schedule(kUniversalHour, now);
        Prefs::SetInt(kUniversalIdKey, UniversalPushID);
    }
    // The same steps with its own id, so either reminder can be replaced without touching the
    // other.
    NotificationStatus musicNow = music;
    if (music == NotificationStatus::Delivered) {
        service_->CancelNotification(MusicPushID);
        musicNow = NotificationStatus::Unknown;
    }
    if (musicNow == NotificationStatus::Unknown) {
        MusicPushID = Schedule(kMusicHour, now);
        Prefs::SetInt(kMusicIdKey, MusicPushID);
    }
}

// Both are set in Start, not in Awake, so Find gives null until Start has run.
engine::Ref<AndroidCallback> AndroidCallback::instance;
engine::Ref<IOSCallback> IOSCallback::instance;

void AndroidCallback::Awake() { KeepAcrossScenes(*this); }

// The event id is only logged; no game action follows from a tap.
void AndroidCallback::OnPushMsgClick(const std::string& eventId) {
    GameLog::Info("[AndroidCallback-OnPushMsgClick]" + eventId);
}

void AndroidCallback::OnPushMsgReceive(const std::string& eventId) {
    GameLog::Info("[AndroidCallback-OnPushMsgReceive]" + eventId);
}

void IOSCallback::Awake() { KeepAcrossScenes(*this); }

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/LocalDateTime.h"
#include "platform/Notifications.h"

namespace game {

// The seven texts of a push configuration: one line each, first tab-separated cell.
struct PushConfig {
    std::string version, pushtimeA, pushtimeB, pushtimeC, PushA, PushB, PushC;
    static PushConfig FromText(std::string_view text);
};

// Keeps the two daily reminders (12:00 and 19:00) scheduled: registers the channel at
// start and, on every pause and resume, replaces a delivered reminder and schedules a
// missing one for its next time.
class DailyPush : public engine::Component {
public:
    static constexpr int kUniversalHour = 12;
    static constexpr int kMusicHour = 19;

    explicit DailyPush(std::shared_ptr<platform::NotificationService> service);

    static platform::NotificationChannel DefaultChannel();
    // Today at `hour`:00:00, or tomorrow when that hour has begun.
    static LocalDateTime NextFireTime(const LocalDateTime& now, int hour);

    void Start() override;
    // Pausing and resuming alike.
    void OnApplicationPause(bool paused) override { Refresh(paused); }

    // The pause and resume step; `flag` is only logged.
    void Refresh(bool flag);

    platform::NotificationChannel defaultNotificationChannel = DefaultChannel();
    int MusicPushID = 0;
    int UniversalPushID = 0;
    PushConfig pushConfig;

private:
    int Schedule(int hour, const LocalDateTime& now);

    std::shared_ptr<platform::NotificationService> service_;
};

// Entry points the host calls by name when a push message arrives or is tapped.
class AndroidCallback : public engine::Component {
public:
    static AndroidCallback* Find() { return instance.Get(); }
    void Awake() override;
    void Start() override { instance = this; }
    void OnPushMsgClick(const std::string& eventId);
    void OnPushMsgReceive(const std::string& eventId);

private:
    static engine::Ref<AndroidCallback> instance;
};

class IOSCallback : public engine::Component {
public:
    static IOSCallback* Find() { return instance.Get(); }
    void Awake() override;
    void Start() override { instance = this; }
    void OnPushMsgReceiveForeground(const std::string&) {}
    void OnPushMsgClickBackground(const std::string&) {}

private:
    static engine::Ref<IOSCallback> instance;
};

}  // namespace game

#pragma once

#include <compare>
#include <functional>
#include <string>

namespace platform {

// A local calendar time as the phone's notification service takes it.
struct CalendarTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend auto operator<=>(const CalendarTime&, const CalendarTime&) = default;
};

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };
const char* NotificationStatusName(NotificationStatus status);

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    CalendarTime fireTime;
};

// The phone's local-notification service as the game uses it.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Called with the id and the notification when one is delivered while the game runs.
    virtual void OnNotificationReceived(std::function<void(int id, const LocalNotification&, const std::string& channel)>) = 0;
    // Whether the application was opened from a notification.
    virtual bool OpenedFromNotification() const = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    virtual void CancelNotification(int id) = 0;
    // Schedules the notification on the channel and returns its id (never 0).
    virtual int SendNotification(const LocalNotification& notification, const std::string& channel) = 0;
};

}  // namespace platform

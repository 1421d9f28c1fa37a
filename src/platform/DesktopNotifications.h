#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Notifications.h"

namespace platform {

// The phone's notification service on a desktop: keeps what is scheduled in a JSON file
// of the data folder, as a device keeps it across restarts, counts a notification as
// delivered once its fire time has passed (printing it then), and lists it on request.
class DesktopNotifications final : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    // `file` holds the record; `clock` gives the local time (tests move it).
    DesktopNotifications(std::filesystem::path file, std::function<CalendarTime()> clock = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    void OnNotificationReceived(std::function<void(int, const LocalNotification&, const std::string&)> handler) override {
        received_ = std::move(handler);
    }
    bool OpenedFromNotification() const override { return false; }
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelNotification(int id) override;
    int SendNotification(const LocalNotification& notification, const std::string& channel) override;

    // Delivers what has come due: its status turns Delivered and it is printed.
    void Poll();
    // One line per notification on record, in id order.
    std::string Describe() const;

    struct Entry {
        LocalNotification notification;
        std::string channel;
        bool delivered = false;
    };
    const std::map<int, Entry>& Entries() const { return entries_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

    static CalendarTime LocalNow();
    static std::string TimeText(const CalendarTime& time);

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::function<CalendarTime()> clock_;
    std::function<void(int, const LocalNotification&, const std::string&)> received_;
    std::vector<NotificationChannel> channels_;
    std::map<int, Entry> entries_;
    int nextId_ = 1;
};

}  // namespace platform

/*
 * Keeps notifications and channels in memory and mirrors them to a JSON file. The constructor
 * loads that file, and changes made by registering, sending, cancelling or delivering rewrite it
 * whole through Save. No timer runs here: a notification becomes delivered only when Poll compares
 * its fire time with the clock, whether Poll is called directly or by a status check. Times are
 * stored as the text that TimeText writes and ParseTime reads back, so the two formats must change
 * together.
 */
#include "platform/DesktopNotifications.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform {

namespace {

using Json = nlohmann::json;

std::optional<CalendarTime> ParseTime(const std::string& text) {
    CalendarTime t;
    char tail = 0;
    // The seventh conversion catches trailing text: "2024-05-01 08:30:00" fills six fields and
    // passes, while the same text with a "Z" after it fills seven and is rejected, as is text that
    // stops early.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &tail) != 6)
        return std::nullopt;
    return t;
}

}  // namespace

const char* NotificationStatusName(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable: return "Unavailable";
        case NotificationStatus::Unknown: return "Unknown";
        case NotificationStatus::Scheduled: return "Scheduled";
        case NotificationStatus::Delivered: return "Delivered";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

// An empty clock is replaced by LocalNow, so Poll can call clock_ without testing it.
DesktopNotifications::DesktopNotifications(std::filesystem::path file, std::function<CalendarTime()> clock)
    : file_(std::move(file)), clock_(clock ? std::move(clock) : std::function<CalendarTime()>(LocalNow)) {
    Load();
}

CalendarTime DesktopNotifications::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 4 become 2024 and 5.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DesktopNotifications::TimeText(const CalendarTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& known : channels_) {
        if (known.id == channel.id) {
            // A known id is overwritten in place, so ids stay unique among registered channels and
            // the order of first registration is kept.
            known = channel;
            return Save();
        }
    }
    channels_.push_back(channel);
    Save();
}

NotificationStatus DesktopNotifications::CheckScheduledNotificationStatus(int id) {
    // Polling first keeps the answer current: an entry that came due since the last poll is
    // delivered here, which may also run the received handler and write the file. Ids never sent
    // or already cancelled give Unknown.
    Poll();
    auto it = entries_.find(id);
    if (it == entries_.end()) return NotificationStatus::Unknown;
    return it->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void DesktopNotifications::CancelNotification(int id) {
    if (entries_.erase(id) > 0) Save();
}

// Ids count up from 1, or from one past the highest id that Load found. A fire time already in the
// past is accepted and delivered by the next Poll.
int DesktopNotifications::SendNotification(const LocalNotification& notification, const std::string& channel) {
    const int id = nextId_++;
    entries_[id] = Entry{notification, channel, false};
    Save();
    return id;
}

void DesktopNotifications::Poll() {
    // The clock is read once, so every entry in this pass is judged against the same moment.
    const CalendarTime now = clock_();
    bool changed = false;
    for (auto& [id, entry] : entries_) {
        // Times compare field by field from year down to second. An entry set for 08:30:00 is
        // skipped at 08:29:59 and delivered at 08:30:00, since equal times count as due.
        if (entry.delivered || entry.notification.fireTime > now) continue;
        // Marked before the handler runs, so a status check made inside the handler does not
        // deliver the same entry again.
        entry.delivered = true;
        changed = true;
        std::clog << "[DesktopNotifications] " << TimeText(entry.notification.fireTime) << " " << entry.notification.title
                  << ": " << entry.notification.text << "\n";
        if (received_) received_(id, entry.notification, entry.channel);
    }
    // One write covers all the deliveries of this pass, and a pass that delivers nothing leaves
    // the disk alone.
    if (changed) Save();
}

std::string DesktopNotifications::Describe() const {
    std::ostringstream out;
    for (const auto& [id, entry] : entries_) {
        out << id << " " << TimeText(entry.notification.fireTime) << " [" << entry.channel << "] "
            << (entry.delivered ? "delivered" : "scheduled") << " " << entry.notification.title << ": "
            << entry.notification.text << "\n";
    }
    return out.str();
}

void DesktopNotifications::Load() {
    std::ifstream in(file_);
    // No file is the normal state before the first save, so it is not logged.
    if (!in) return;
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // handles together with valid JSON that is not an object.
    const Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("[DesktopNotifications] " + file_.string() + " is not a JSON object; starting empty");
        return;
    }
    // A missing key takes its default, but a key holding the wrong type makes value() throw. The
    // catch below then ends the load and keeps the entries read before it.
    try {
        for (const Json& c : json.value("channels", Json::array())) {
            NotificationChannel channel;
            channel.id = c.value("id", "");
            channel.name = c.value("name", "");
            channel.description = c.value("description", "");
            channel.importance = static_cast<NotificationImportance>(c.value("importance", 3));
            channel.lockScreenVisibility = static_cast<LockScreenVisibility>(c.value("lockScreenVisibility", 0));
            channels_.push_back(channel);
        }
        for (const Json& n : json.value("notifications", Json::array())) {
            std::optional<CalendarTime> fire = ParseTime(n.value("fireTime", ""));
            const int id = n.value("id", 0);
            // One bad entry is skipped without losing the rest. Ids must be positive, and a
            // missing id reads as 0 and fails here.
            if (!fire || id <= 0) {
                engine::Log::Error("[DesktopNotifications] skipping a malformed notification in " + file_.string());
                continue;
            }
            Entry entry{{n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""), n.value("largeIcon", ""), *fire},
                        n.value("channel", ""), n.value("status", "") == "delivered"};
            entries_[id] = entry;
            // Keeps new ids clear of loaded ones whatever their order in the file: ids 7 and 2
            // both leave nextId_ at 8.
            if (id >= nextId_) nextId_ = id + 1;
        }
    } catch (const Json::exception& error) {
        engine::Log::Error("[DesktopNotifications] " + file_.string() + ": " + error.what() + "; keeping what was read");
    }
}

void DesktopNotifications::Save() const {
    Json json;
    json["channels"] = Json::array();
    for (const auto& c : channels_) {
        json["channels"].push_back({{"id", c.id},
                                    {"name", c.name},
                                    {"description", c.description},
                                    {"importance", static_cast<int>(c.importance)},
                                    {"canBypassDnd", c.canBypassDnd},
                                    {"canShowBadge", c.canShowBadge},
                                    {"enableLights", c.enableLights},
                                    {"enableVibration", c.enableVibration},
                                    {"lockScreenVisibility", static_cast<int>(c.lockScreenVisibility)}});
    }
    json["notifications"] = Json::array();
    for (const auto& [id, e] : entries_) {
        json["notifications"].push_back({{"id", id},
                                         {"title", e.notification.title},
                                         {"text", e.notification.text},
                                         {"smallIcon", e.notification.smallIcon},
                                         {"largeIcon", e.notification.largeIcon},
                                         {"fireTime", TimeText(e.notification.fireTime)},
                                         {"channel", e.channel},
                                         {"status", e.delivered ? "delivered" : "scheduled"}});
    }
    std::error_code ec;
    // A failure here is not reported by itself; if the folder is absent, opening the temporary
    // file fails below and that is logged.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Written beside and renamed over, so a kill never leaves half a record.
    const std::filesystem::path temp = file_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) {
            engine::Log::Error("[DesktopNotifications] cannot write " + temp.string());
            return;
        }
        out << json.dump(2) << "\n";
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) engine::Log::Error("[DesktopNotifications] cannot replace " + file_.string() + ": " + ec.message());
}

}  // namespace platform

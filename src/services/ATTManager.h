#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "foundation/LocalDateTime.h"
#include "platform/TrackingAuthorization.h"

namespace game {

// Asks the player's permission to be tracked across applications: remembers the day of
// the last request, holds app-open advertisements back while the prompt is up, reports
// the prompt and the answer, and stores the answer.
class ATTManager : public engine::Component {
public:
    static constexpr int kAuthorized = 3;

    explicit ATTManager(std::shared_ptr<platform::TrackingAuthorization> tracking = {});

    // Year x 100 + day of the month.
    static int DayKey(const LocalDateTime& date) { return date.year * 100 + date.day; }
    static int RequestDay();
    static void SetRequestDay(int day);

    bool CheckRequestAtt() const;
    void RecordRequestAtt() const;
    static void ShowPopMessage() {}
    void RequestAuthorizationTracking();
    int GetAuthorizationTrackingStatus() const;
    void OnReceiveCallback(const std::string& status);

    static bool HasCheckShow;

private:
    int Today() const;

    std::shared_ptr<platform::TrackingAuthorization> tracking_;
};

}  // namespace game

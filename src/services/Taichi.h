#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/LocalDateTime.h"
#include "foundation/MonoSingleton.h"

namespace game {

// Turns advertisement revenue into the events campaigns optimise on: one per impression,
// one each time the accumulated revenue passes a cent, and once a day the milestones of
// the top 50 ... 10 per cent of players of the player's country.
class Taichi : public MonoSingleton<Taichi> {
public:
    // Daily thresholds in US dollars: Top10, Top20, Top30, Top40, Top50.
    using Thresholds = std::array<double, 5>;
    using RevenueTable = std::map<std::string, Thresholds>;

    static constexpr const char* kBuiltInTablePath = "LocalData/Taichi";

    Taichi();

    // Reads the stored (else the packaged) table and starts the download once per run.
    void InitTaichi();
    // The cent events.
    void ImpressionSuccessRevenue001Event(double revenue);
    // The impression events and the day's milestones.
    void ImpressionSuccessEvent(double revenue);

    // A JSON object from country code to five numbers. Rows that are not five numbers are
    // dropped with an error; nullopt when the text is not such an object.
    static std::optional<RevenueTable> ParseTable(std::string_view text, std::string* error = nullptr);
    // The invariant number text the revenue keys are stored in, and its tolerant reading.
    static std::string RevenueText(double value);
    static std::optional<double> ParseRevenue(std::string text);

    const RevenueTable& revenueDic() const { return revenueDic_; }
    // Tests supply the country and the address; the defaults are the device locale and
    // the configuration's taichiUrl.
    void SetCountrySource(std::function<std::string()> source) { countrySource_ = std::move(source); }
    void SetTableUrl(std::string url) { tableUrl_ = std::move(url); }
    bool DownloadDone() const { return downloadDone_; }

private:
    engine::Routine DownloadTable(std::string url);
    double ReadRevenue(std::string_view key, std::string_view errorLog) const;
    double TotalRevenue();
    void ResetDayValue();
    LocalDateTime LastRevDate() const;

    RevenueTable revenueDic_;
    std::function<std::string()> countrySource_;
    std::optional<std::string> tableUrl_;
    bool downloadStarted_ = false;
    bool downloadDone_ = false;
};

}  // namespace game

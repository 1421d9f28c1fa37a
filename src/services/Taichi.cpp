/*
 * Keeps running revenue sums in the preferences and fires analytics events when they pass
 * thresholds. InitTaichi puts a country table in place from stored or packaged text and starts one
 * download that may replace it. ImpressionSuccessRevenue001Event then works against a cent, and
 * ImpressionSuccessEvent against the country's row for the day, each with its own stored sum. Sums
 * are saved as text through RevenueText and read back through ParseRevenue, so progress carries
 * over between runs.
 */
#include "services/Taichi.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/DateText.h"
#include "data/Prefs.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/net/HttpClient.h"
#include "foundation/GameLog.h"
#include "foundation/Utils.h"
#include "services/AdDataStore.h"
#include "services/AnalyticHelper.h"
#include "services/VonkaSdkSettings.h"

namespace game {

namespace {

constexpr const char* kTableKey = "Taichi_Json_Data";
constexpr const char* kCentSumKey = "Total_Ads_Revenue";
constexpr const char* kDayTotalKey = "totalRevenue";
constexpr const char* kIndexKey = "UpRevenueIndex";
constexpr const char* kDateKey = "lastRevDate";
// Stands in for a missing or unreadable date; being long past, it makes the next day check start a
// fresh day.
constexpr LocalDateTime kDefaultRevDate{2000, 1, 1};
// The cent threshold is the single-precision 0.01 the events were tuned on.
constexpr double kCent = static_cast<double>(0.01f);
constexpr double kImplausibleSum = 4.0;

const AnalyticHelper::Outlets kFirebase{FireEventType::Firebase};
const AnalyticHelper::Outlets kShushu{FireEventType::ShuShu};
const AnalyticHelper::Outlets kFirebaseShushu{FireEventType::Firebase, FireEventType::ShuShu};
const AnalyticHelper::Outlets kFirebaseAppsFlyer{FireEventType::Firebase, FireEventType::Appflyers};

ReportParams Usd(double value) { return ReportParams{{"value", value}, {"currency", std::string("USD")}}; }

}  // namespace

// Rows run from the highest threshold at index 0 to the lowest at index 4. A table read later
// replaces the whole map, so a country it lacks gets no milestones even if it is listed here.
Taichi::Taichi()
    : revenueDic_{
          {"US", {0.305, 0.193, 0.136, 0.1, 0.073}},
          {"VN", {0.049, 0.03, 0.02, 0.015, 0.011}},
          {"RU", {0.053, 0.033, 0.023, 0.017, 0.012}},
      } {}

std::optional<Taichi::RevenueTable> Taichi::ParseTable(std::string_view text, std::string* error) {
    // With exceptions turned off, bad text gives a discarded value, which the next check tells
    // apart from valid JSON of another kind.
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = json.is_discarded() ? "not JSON" : "not a JSON object";
        return std::nullopt;
    }
    RevenueTable table;
    for (const auto& [country, row] : json.items()) {
        // The array test comes first, so the size and element tests run on arrays alone.
        bool valid = row.is_array() && row.size() == 5 &&
                     std::all_of(row.begin(), row.end(), [](const engine::Json& v) { return v.is_number(); });
        if (!valid) {
            GameLog::Error("[Taichi] row \"" + country + "\" is not five numbers; ignored");
            continue;
        }
        Thresholds thresholds{};
        for (size_t i = 0; i < thresholds.size(); ++i) thresholds[i] = row[i].get<double>();
        table[country] = thresholds;
    }
    return table;
}

std::string Taichi::RevenueText(double value) {
    // to_chars writes the shortest text that reads back as the same double and ignores the locale,
    // so repeated saving and loading does not drift.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

std::optional<double> Taichi::ParseRevenue(std::string text) {
    // Accepts a decimal comma: "0,05" reads as 0.05. Text with a thousands separator fails
    // instead, since "1,234.5" becomes "1.234.5" and parsing stops at the second point.
    std::replace(text.begin(), text.end(), ',', '.');
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string_view trimmed(text.data() + first, last - first + 1);
    // from_chars does not accept a leading plus sign.
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The whole trimmed text must be used up, so "0.5x" is refused. The finite check is needed
    // because from_chars also reads "inf" and "nan", which would spoil a running sum for good.
    if (ec != std::errc{} || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A missing key counts as zero without an error. Unreadable text is logged and also counts as
// zero, so the caller's next save replaces it.
double Taichi::ReadRevenue(std::string_view key, std::string_view errorLog) const {
    const std::string text = Prefs::GetString(key, "0");
    if (auto value = ParseRevenue(text)) return *value;
    GameLog::Error(std::string(errorLog) + text);
    return 0.0;
}

void Taichi::InitTaichi() {
    std::string text = Prefs::GetString(kTableKey);
    if (text.empty()) {
        text = engine::Resources::LoadText(kBuiltInTablePath).value_or("");
        if (text.empty()) GameLog::Error("[Taichi] the packaged threshold table is missing");
        else Prefs::SetString(kTableKey, text);
    }
    if (!text.empty()) {
        std::string error;
        // A table that does not read keeps the thresholds built into the code.
        if (auto table = ParseTable(text, &error)) revenueDic_ = std::move(*table);
        else GameLog::Error("[Taichi] stored threshold table unreadable (" + error + "); keeping the built-in one");
    }
    // A repeated call reads the stored table again but does not start a second download.
    if (downloadStarted_) return;
    downloadStarted_ = true;
    // value_or evaluates its argument even when tableUrl_ is set, so the controller is created
    // here in either case.
    std::string url = tableUrl_.value_or(VonkaGameLibs::VonkaSdkController::GetOrCreate()->Data().taichiUrl);
    StartRoutine(DownloadTable(std::move(url)));
}

// The address is taken by value so that the coroutine frame owns it across the waits.
engine::Routine Taichi::DownloadTable(std::string url) {
    if (url.empty()) {
        GameLog::Info("[Taichi] no threshold table address configured");
        downloadDone_ = true;
        co_return;
    }
    auto& http = engine::Engine::Instance().GetOrAddSystem<engine::HttpClient>();
    engine::HttpRequestPtr request = http.Get(url);
    while (!request->IsDone()) co_await engine::RealSeconds(0.1f);
    // Set before the result is examined: it means the attempt has ended, not that a new table is
    // in use.
    downloadDone_ = true;
    if (!request->Succeeded()) {
        GameLog::Warn("[Taichi] threshold table download failed: " + request->Error());
        co_return;
    }
    const std::string body = request->Text();
    std::string error;
    std::optional<RevenueTable> table = ParseTable(body, &error);
    if (!table) {
        GameLog::Error("Error getting response " + error);
        co_return;
    }
    // An empty object, or one whose rows were all dropped, leaves both the current thresholds and
    // the stored text as they were.
    if (table->empty()) co_return;
    revenueDic_ = std::move(*table);
    // The body is stored as received, dropped rows included, and goes through ParseTable again at
    // the next InitTaichi.
    Prefs::SetString(kTableKey, body);
}

// Adds the revenue to the stored sum and sends the whole sum once it reaches a cent. From 0.006,
// an impression of 0.005 gives 0.011, which is sent as one event before the sum returns to 0; from
// 0.002 it gives 0.007, which is just stored.
void Taichi::ImpressionSuccessRevenue001Event(double revenue) {
    double sum = ReadRevenue(kCentSumKey, "Total_Ads_Revenue_001 GetString error") + revenue;
    Prefs::SetString(kCentSumKey, RevenueText(sum));
    GameLog::Info("Total_Ads_Revenue_001:" + RevenueText(sum));
    // This test must precede the cent test, which such a sum would also pass.
    if (sum >= kImplausibleSum) {
        // No player earns this much in one go: the figure is reported, not counted.
        AnalyticHelper::FireEvent("tachi_error", ReportParams{{"value", sum}}, kShushu);
        Prefs::SetString(kCentSumKey, RevenueText(0.0));
    } else if (sum >= kCent) {
        GameLog::Info("Total_Ads_Revenue_001  AnalyticHelper.FireEvent  success:" + RevenueText(sum));
        AnalyticHelper::FireEvent("Total_Ads_Revenue_001", Usd(sum), kFirebaseShushu);
        // Nothing is carried over, because the event already reported the full sum and not just
        // one cent of it.
        Prefs::SetString(kCentSumKey, RevenueText(0.0));
        GameLog::Info("Total_Ads_Revenue_001  AnalyticHelper.FireEvent  success end:" + RevenueText(sum));
    }
}

LocalDateTime Taichi::LastRevDate() const {
    if (!Prefs::HasKey(kDateKey)) return kDefaultRevDate;
    const std::string text = Prefs::GetString(kDateKey);
    if (auto date = DateText::Parse(text)) return *date;
    GameLog::Error("[Taichi] stored \"lastRevDate\" is not a date: \"" + text + "\"; using 2000-01-01");
    return kDefaultRevDate;
}

// Starts the day's total, milestone index and date together. Index 4 is the Top50 threshold, the
// first one to be reached.
void Taichi::ResetDayValue() {
    const LocalDateTime now = VonkaGameLibs::DataManager::Instance().Now();
    if (!Utils::IsNewerDay(now, LastRevDate())) return;
    Prefs::SetString(kDayTotalKey, RevenueText(0.0));
    Prefs::SetInt(kIndexKey, 4);
    Prefs::SetString(kDateKey, DateText::ShortDate(now));
}

// The day check runs before the read, so yesterday's total is never added to today's.
double Taichi::TotalRevenue() {
    ResetDayValue();
    return ReadRevenue(kDayTotalKey, "totalRevenue GetString error");
}

// Reports the impression, then checks one milestone at most. For US at index 4, a day total of
// 0.08 passes 0.073, fires the Top50 event and moves the index to 3, where the threshold is 0.1. A
// jump straight to 0.35 also fires just Top50; the following impressions fire the higher ones in
// turn.
void Taichi::ImpressionSuccessEvent(double revenue) {
    const std::string country = countrySource_ ? countrySource_() : Utils::GetCountryCode();
    GameLog::Info("revenue:" + RevenueText(revenue));
    AnalyticHelper::FireEvent("Ad_Impression_Revenue", Usd(revenue), kFirebase);
    AnalyticHelper::FireEvent("Ad_Impression_Revenue_IS", Usd(revenue), kFirebase);
    // Without a row for the country the method ends here, so the revenue is not added to the day's
    // total either.
    auto row = revenueDic_.find(country);
    if (row == revenueDic_.end()) {
        GameLog::Info("impressionData == null");
        return;
    }
    GameLog::Info("impressionData != null");
    // TotalRevenue may reset the stored index, so it has to run before the index is read below.
    const double dayTotal = TotalRevenue() + revenue;
    Prefs::SetString(kDayTotalKey, RevenueText(dayTotal));
    const int index = Prefs::GetInt(kIndexKey, 4);
    // The index is -1 once the Top10 event has gone out; the total still grows, but no milestone
    // fires until the next day's reset.
    if (index < 0) return;
    // A stored index past the table counts as the lowest milestone.
    const int milestone = std::min(index, 4);
    if (dayTotal > row->second[static_cast<size_t>(milestone)]) {
        // Index 4 gives Top50 and index 0 gives Top10.
        const std::string name = "AdLTV_OneDay_Top" + std::to_string(milestone * 10 + 10) + "Percent";
        AnalyticHelper::FireEvent(name, ReportParams{{"currency", std::string("USD")}, {"value", dayTotal}},
                                  kFirebaseAppsFlyer);
        Prefs::SetInt(kIndexKey, milestone - 1);
    }
}

}  // namespace game

/*
 * Serves configuration values from a local JSON file through typed getters. Fetch reads the file
 * and replaces the whole value map on success; until the first success every getter finds nothing.
 * The getters convert between types where they can, and return nullopt only for an absent key.
 * GetLong builds on GetDouble, so both treat text and booleans alike.
 */
#include "platform/LocalRemoteConfig.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

void LocalRemoteConfig::Fetch(const std::function<void(const FetchResult&)>& done) {
    FetchResult result;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        result.status = FetchStatus::Failure;
        result.error = "no remote configuration file at " + file_.string();
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            result.status = FetchStatus::Failure;
            result.error = file_.string() + " is not a JSON object";
        } else {
            // Filled aside and swapped in whole, so a key gone from the file also disappears from
            // the values.
            std::map<std::string, Value> values;
            for (const auto& [name, value] : root.items()) {
                if (value.is_boolean())
                    values[name] = value.get<bool>();
                else if (value.is_number_integer())
                    values[name] = value.get<int64_t>();
                else if (value.is_number())
                    values[name] = value.get<double>();
                else if (value.is_string())
                    values[name] = value.get<std::string>();
                // Arrays, objects and nulls are no configuration values.
            }
            values_ = std::move(values);
            result.status = FetchStatus::Success;
            result.lastFetchTime = std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
        }
    }
    // A failed fetch carries over the time of the last success, or 0 if there has been none.
    if (result.status != FetchStatus::Success) result.lastFetchTime = last_.lastFetchTime;
    last_ = result;
    // The callback runs before Fetch returns and may be empty.
    if (done) done(last_);
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [name, value] : values_) keys.push_back(name);
    return keys;
}

std::optional<std::string> LocalRemoteConfig::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else {
                // JSON output gives numbers their text form: 120 becomes "120" and 0.5 becomes
                // "0.5".
                nlohmann::json j = v;
                return j.dump();
            }
        },
        it->second);
}

std::optional<double> LocalRemoteConfig::GetDouble(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<double>(&it->second)) return *v;
    if (const auto* v = std::get_if<int64_t>(&it->second)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<bool>(&it->second)) return *v ? 1.0 : 0.0;
    // A text value that holds a number counts as that number, as the service's own reader does.
    const auto& text = std::get<std::string>(it->second);
    // Text "12.5" gives 12.5. Text that does not parse, or parses to something else such as
    // "true", gives 0.0 rather than nullopt, because the key does exist.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded() && parsed.is_number()) return parsed.get<double>();
    return 0.0;
}

std::optional<int64_t> LocalRemoteConfig::GetLong(const std::string& key) const {
    std::optional<double> value = GetDouble(key);
    if (!value) return std::nullopt;
    // Stored integers are returned directly, since a double holds only 53 bits of precision:
    // 9007199254740993 would come back as 9007199254740992.
    if (const auto* v = std::get_if<int64_t>(&values_.at(key))) return *v;
    if (!std::isfinite(*value)) return 0;
    constexpr double low = static_cast<double>(std::numeric_limits<int64_t>::min());
    // The largest int64_t has no exact double and rounds up to 2^63, one past the range. The test
    // below therefore uses >=, as casting 2^63 itself would be undefined.
    constexpr double high = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (*value <= low) return std::numeric_limits<int64_t>::min();
    if (*value >= high) return std::numeric_limits<int64_t>::max();
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(*value);
}

}  // namespace platform

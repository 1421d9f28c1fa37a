#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// Stand-in for the remote configuration service: the values of a local JSON object file
// ({"Ad_Show_PlayTime": 120, "Revive_Text": "..."}). A fetch reads the file; without a
// file, or with one that is not a JSON object, the fetch reports failure and the values
// stay as they were.
class LocalRemoteConfig {
public:
    enum class FetchStatus { Pending, Success, Failure, Throttled };
    struct FetchResult {
        FetchStatus status = FetchStatus::Pending;
        std::string error;        // why a fetch failed
        int64_t lastFetchTime = 0;  // seconds since the epoch of the last success
    };
    using Value = std::variant<int64_t, double, bool, std::string>;

    explicit LocalRemoteConfig(std::filesystem::path file);

    // Reads the file now and calls done with the outcome (on the caller's thread).
    void Fetch(const std::function<void(const FetchResult&)>& done);
    const FetchResult& LastFetch() const { return last_; }

    // The names of the fetched values, sorted.
    std::vector<std::string> Keys() const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<double> GetDouble(const std::string& key) const;
    std::optional<int64_t> GetLong(const std::string& key) const;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    FetchResult last_;
};

}  // namespace platform

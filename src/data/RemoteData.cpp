/*
 * Keeps a fixed table of tunable values that starts from built-in defaults, is overlaid with saved
 * preferences and then with whatever the remote configuration service holds. RemoteData drives
 * this: Awake loads the saved values, LoadRemoteConfig fetches, merges and saves, and the static
 * getters read the shared RemoteValues singleton and convert to the type asked for. The type held
 * in a table slot is set by its default and kept through loading and merging, so it decides which
 * preference or service call is used for that key.
 */
#include "data/RemoteData.h"

#include <cmath>
#include <limits>

#include "data/Prefs.h"
#include "data/TableUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Number.h"
#include "engine/core/Resources.h"
#include "foundation/GameLog.h"
#include "platform/LocalRemoteConfig.h"

namespace game {

namespace {

// Indexed by the numeric value of RemoteKey, so the order must match the enum. Each name is also
// the service's key and, after the prefix, the preference key; renaming one detaches values
// already saved under it.
constexpr const char* kNames[RemoteValues::kKeyCount] = {
    "Ad_Show_PlayTime", "Ad_Show_PlayCount", "Ad_Show_SwitchTab", "Ad_Show_BackMain", "Ad_Show_FirstAdiCount",
    "Xmas_Triple_Snowflake", "Xmas_Over_Time", "Revive_Text", "subscription"};

std::string ValueText(const RemoteValues::Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return engine::FormatFloat(*f);
    return std::get<std::string>(value);
}

// Wraps instead of saturating, unlike ClampToInt32: 4294967297 (2^32 + 1) becomes 1.
int32_t Truncate32(int64_t value) {
    // Truncated to 32 bits as the service's integer reader does, without signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

}  // namespace

RemoteValues::RemoteValues() { ResetToDefaults(); }

const char* RemoteValues::Name(RemoteKey key) { return kNames[static_cast<size_t>(key)]; }

// The match is exact and case-sensitive. The position in kNames becomes the enum value, which is
// why the two orders must agree.
std::optional<RemoteKey> RemoteValues::Parse(const std::string& name) {
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (name == kNames[i]) return static_cast<RemoteKey>(i);
    }
    return std::nullopt;
}

// The alternative returned here fixes the type of the key's slot. The explicit int32_t and
// std::string matter: a bare literal could select another alternative and change how the key is
// loaded, saved and merged.
RemoteValues::Value RemoteValues::Default(RemoteKey key) {
    switch (key) {
        case RemoteKey::Ad_Show_PlayTime: return int32_t{300};
        case RemoteKey::Ad_Show_PlayCount: return int32_t{1};
        case RemoteKey::Ad_Show_SwitchTab: return int32_t{1};
        case RemoteKey::Ad_Show_BackMain: return int32_t{0};
        case RemoteKey::Ad_Show_FirstAdiCount: return int32_t{2};
        case RemoteKey::Xmas_Triple_Snowflake: return int32_t{0};
        case RemoteKey::Xmas_Over_Time: return std::string("2020_1_4_0_0_0");
        case RemoteKey::Revive_Text: return std::string("revive_last_checkpoint");
        case RemoteKey::subscription: return std::string("subscribe_now");
    }
    // Reached only for a value outside the enum.
    return int32_t{0};
}

void RemoteValues::ResetToDefaults() {
    for (size_t i = 0; i < kKeyCount; ++i) RemoteDict[i] = Default(static_cast<RemoteKey>(i));
}

// The value already in the slot serves as the fallback, so a key absent from the preferences keeps
// its default, or its latest value on a later call.
void RemoteValues::LoadFromPrefs() {
    for (size_t i = 0; i < kKeyCount; ++i) {
        const std::string key = std::string(prefix) + kNames[i];
        Value& value = RemoteDict[i];
        if (auto* text = std::get_if<std::string>(&value))
            *text = Prefs::GetString(key, *text);
        else if (auto* f = std::get_if<float>(&value))
            *f = Prefs::GetFloat(key, *f);
        else
            value = Prefs::GetInt(key, std::get<int32_t>(value));
    }
}

void RemoteValues::SaveToPrefs() const {
    for (size_t i = 0; i < kKeyCount; ++i) {
        const std::string key = std::string(prefix) + kNames[i];
        const Value& value = RemoteDict[i];
        if (const auto* text = std::get_if<std::string>(&value))
            Prefs::SetString(key, *text);
        else if (const auto* f = std::get_if<float>(&value))
            Prefs::SetFloat(key, *f);
        else
            Prefs::SetInt(key, std::get<int32_t>(value));
    }
    // One flush after the loop covers the whole batch.
    Prefs::Store().Flush();
}

// Only keys the service lists are touched. When the service gives no value of the slot's type,
// value_or keeps the current one, so a bad entry cannot change a slot's type.
void RemoteValues::MergeAllKeys(const platform::LocalRemoteConfig& service) {
    for (const std::string& name : service.Keys()) {
        std::optional<RemoteKey> key = Parse(name);
        if (!key) {
            GameLog::Info("(RemoteData)Invalid key: " + name);
            continue;
        }
        Value& value = RemoteDict[static_cast<size_t>(*key)];
        if (std::holds_alternative<std::string>(value))
            value = service.GetString(name).value_or(std::get<std::string>(value));
        else if (std::holds_alternative<float>(value))
            value = static_cast<float>(service.GetDouble(name).value_or(std::get<float>(value)));
        else
            value = Truncate32(service.GetLong(name).value_or(std::get<int32_t>(value)));
        GameLog::Debug("(Gamelog)远程拉取 Key {0} Value {1}", name, ValueText(value));
    }
}

void RemoteData::Awake() { InitRemoteConfig(); }

// Without an engine there is no persistent data folder to ask for, so the file is looked for in
// the working directory.
std::shared_ptr<platform::LocalRemoteConfig> RemoteData::DefaultService() {
    std::filesystem::path folder = engine::Engine::Exists() ? engine::Resources::PersistentDataRoot()
                                                            : std::filesystem::path(".");
    return std::make_shared<platform::LocalRemoteConfig>(folder / "RemoteConfig.json");
}

void RemoteData::LoadRemoteConfig() {
    GameLog::Debug("(Gamelog)远程数据拉取 Fetching Remote data...");
    // Created on first use and then kept, so a service passed to SetService beforehand takes
    // precedence.
    if (!service_) service_ = DefaultService();
    service_->Fetch([](const platform::LocalRemoteConfig::FetchResult& result) {
        using Status = platform::LocalRemoteConfig::FetchStatus;
        if (result.status == Status::Success)
            GameLog::Info("(Gamelog)远程数据拉取Fetch completed successfully!");
        else
            GameLog::Info("(Gamelog)远程数据拉取Fetch encountered an error.");
        switch (result.status) {
            case Status::Pending: GameLog::Info("(RemoteData)Latest Fetch call still pending."); break;
            case Status::Throttled: GameLog::Info("(Gamelog)远程数据拉取 Fetch throttled until later"); break;
            case Status::Failure: GameLog::Info("(Gamelog)远程数据拉取 Fetch failed for unknown reason"); break;
            case Status::Success:
                GameLog::Info("(Gamelog)远程数据拉取Remote data loaded and ready (last fetch time {0}).",
                              result.lastFetchTime);
                break;
        }
        // Set for every status, failure included: it means that a fetch has reported back, not
        // that remote values arrived.
        RemoteValues::Instance().loaded = true;
    });
    // Whatever the outcome: a failed fetch saves the values it had.
    RemoteValues::Instance().MergeAllKeys(*service_);
    // Comes after the merge so that the next LoadFromPrefs starts from the merged values.
    RemoteValues::Instance().SaveToPrefs();
}

std::optional<std::string> RemoteData::GetString(RemoteKey key) {
    const auto& value = RemoteValues::Instance().Get(key);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::nullopt;
}

int32_t RemoteData::GetInt(RemoteKey key) {
    const auto& value = RemoteValues::Instance().Get(key);
    if (const auto* i = std::get_if<int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) {
        // Converting a float outside the int32 range is undefined behaviour, so NaN, infinities
        // and magnitudes from 2^31 up give 0. Within range the fraction is dropped towards zero:
        // 3.9 gives 3 and -3.9 gives -3.
        if (!std::isfinite(*f) || std::fabs(*f) >= 2147483648.f) return 0;
        return static_cast<int32_t>(*f);
    }
    return 0;
}

// A text key gives 0. Whole numbers beyond 2^24 may be rounded, since a float cannot hold them all
// exactly.
float RemoteData::GetFloat(RemoteKey key) {
    const auto& value = RemoteValues::Instance().Get(key);
    if (const auto* f = std::get_if<float>(&value)) return *f;
    if (const auto* i = std::get_if<int32_t>(&value)) return static_cast<float>(*i);
    return 0.f;
}

// Both parts must parse or neither is used: "3|4" gives {3, 4}, while "3|x" gives {0, 0}. Parts
// after the second are ignored, and a key holding a number gives zeros because GetString returns
// none for it.
engine::Vec2 RemoteData::GetFloatArray(RemoteKey key) {
    std::optional<std::string> text = GetString(key);
    if (!text) return {0, 0};
    std::vector<std::string> parts = TableUtil::StringArray(*text);
    int32_t x = 0, y = 0;
    if (parts.size() < 2 || !engine::ParseInt(parts[0], x) || !engine::ParseInt(parts[1], y)) return {0, 0};
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace game

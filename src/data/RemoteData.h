#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/Singleton.h"

namespace platform {
class LocalRemoteConfig;
}

namespace game {

// The tunable values the remote configuration may override.
enum class RemoteKey {
    Ad_Show_PlayTime = 0,
    Ad_Show_PlayCount = 1,
    Ad_Show_SwitchTab = 2,
    Ad_Show_BackMain = 3,
    Ad_Show_FirstAdiCount = 4,
    Xmas_Triple_Snowflake = 5,
    Xmas_Over_Time = 6,
    Revive_Text = 7,
    subscription = 8,
};

// The current values, kept in the preference store under "Vrel_" + name.
class RemoteValues : public Singleton<RemoteValues> {
public:
    using Value = std::variant<int32_t, float, std::string>;
    static constexpr size_t kKeyCount = 9;
    static constexpr const char* prefix = "Vrel_";

    RemoteValues();

    static const char* Name(RemoteKey key);
    static std::optional<RemoteKey> Parse(const std::string& name);
    static Value Default(RemoteKey key);

    void LoadFromPrefs();
    void SaveToPrefs() const;
    // Takes every value the service holds; names that are no key are logged and skipped.
    void MergeAllKeys(const platform::LocalRemoteConfig& service);
    void ResetToDefaults();

    const Value& Get(RemoteKey key) const { return RemoteDict[static_cast<size_t>(key)]; }

    bool loaded = false;

private:
    std::array<Value, kKeyCount> RemoteDict;
};

// The scene component that loads the values when it is created and refreshes them from
// the remote configuration on request.
class RemoteData : public engine::Component {
public:
    void Awake() override;

    void InitRemoteConfig() { RemoteValues::Instance().LoadFromPrefs(); }
    // Fetches from the service (the local stand-in unless one is given), then merges and
    // saves whatever the outcome.
    void LoadRemoteConfig();
    void SetService(std::shared_ptr<platform::LocalRemoteConfig> service) { service_ = std::move(service); }
    void EndLoad() { RemoteValues::Instance().loaded = true; }

    static bool Loaded() { return RemoteValues::Instance().loaded; }
    // None when the key holds no text.
    static std::optional<std::string> GetString(RemoteKey key);
    // The value as a whole number (a float key is truncated, a text key gives 0).
    static int32_t GetInt(RemoteKey key);
    static float GetFloat(RemoteKey key);
    static bool GetBool(RemoteKey key) { return GetInt(key) == 1; }
    // Two whole numbers joined by "|", as floats; two zeros otherwise.
    static engine::Vec2 GetFloatArray(RemoteKey key);

    // The stand-in's file: "<persistent data>/RemoteConfig.json".
    static std::shared_ptr<platform::LocalRemoteConfig> DefaultService();

private:
    std::shared_ptr<platform::LocalRemoteConfig> service_;
};

}  // namespace game

/*
 * Builds the service settings in layers and hands a runtime copy to the rest of the game. Load
 * applies the packaged JSON and then the local override onto one record, From narrows that record
 * to the runtime fields, and the controller does this once in Awake. UseServerScript later passes
 * the copy to the platform control, so the settings must be final by then.
 */
#include "services/VonkaSdkSettings.h"

#include "services/VonkaSdkPlatform.h"

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "foundation/GameLog.h"
#include "services/AnalyticHelper.h"

namespace game::VonkaGameLibs {

namespace {

// Copies one field if it is present. The conversion throws before the assignment, so a field of
// the wrong type leaves the target's earlier value.
template <class T>
void Read(const engine::Json& json, const char* key, T& target, std::string_view origin) {
    auto it = json.find(key);
    if (it == json.end()) return;
    try {
        target = it->get<T>();
    } catch (const engine::Json::exception&) {
        GameLog::Error("[VonkaSDK] " + std::string(origin) + ": field \"" + key + "\" has the wrong type; ignored");
    }
}

}  // namespace

bool VonkaSDKSettings::ApplyJson(std::string_view text, std::string_view origin) {
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        GameLog::Error("[VonkaSDK] " + std::string(origin) + " is not a JSON object; ignored");
        return false;
    }
    Read(json, "appKey", appKey, origin);
    Read(json, "useAd", useAd, origin);
    Read(json, "rewardAdId", rewardAdId, origin);
    Read(json, "interAdId", interAdId, origin);
    Read(json, "bannerId", bannerId, origin);
    Read(json, "interAdId_2", interAdId_2, origin);
    Read(json, "taichiUrl", taichiUrl, origin);
    Read(json, "useOpenAd", useOpenAd, origin);
    Read(json, "useInterReward", useInterReward, origin);
    Read(json, "useInterAdDoubleId", useInterAdDoubleId, origin);
    Read(json, "useIap", useIap, origin);
    Read(json, "openAdId1", openAdId1, origin);
    Read(json, "openAdId2", openAdId2, origin);
    Read(json, "openAdId3", openAdId3, origin);
    Read(json, "interRewardId", interRewardId, origin);
    Read(json, "interAdTimeInterval", interAdTimeInterval, origin);
    Read(json, "openAdTimeInterval", openAdTimeInterval, origin);
    Read(json, "useShuShu", useShuShu, origin);
    Read(json, "useAppsFlyer", useAppsFlyer, origin);
    Read(json, "useUmeng", useUmeng, origin);
    Read(json, "umengId", umengId, origin);
    Read(json, "useBigo", useBigo, origin);
    Read(json, "bigoId", bigoId, origin);
    return true;
}

// The override is applied second and wins field by field: a file holding just "useAd" changes that
// flag and keeps the other packaged values. A missing override is normal and is not logged.
VonkaSDKSettings VonkaSDKSettings::Load() {
    VonkaSDKSettings settings;
    if (auto text = engine::Resources::LoadText(kResourcePath)) {
        settings.ApplyJson(*text, kResourcePath);
    } else {
        GameLog::Error("[VonkaSDK] built-in settings \"" + std::string(kResourcePath) + "\" missing; services run unconfigured");
    }
    const auto overrideFile = engine::Resources::PersistentDataRoot() / kOverrideFile;
    if (std::ifstream in{overrideFile}) {
        std::stringstream text;
        text << in.rdbuf();
        settings.ApplyJson(text.str(), overrideFile.string());
    }
    return settings;
}

// The values are matched by position, so their order must follow the members of VonkaSdkData; two
// swapped strings would still compile. The Umeng pair comes before the intervals here, unlike in
// the settings struct. The ShuShu, AppsFlyer and Bigo fields are not carried over.
VonkaSdkData VonkaSdkData::From(const VonkaSDKSettings& s) {
    return VonkaSdkData{s.appKey,       s.useAd,        s.rewardAdId,      s.interAdId,      s.bannerId,
                        s.interAdId_2,  s.taichiUrl,    s.useOpenAd,       s.useInterReward, s.useInterAdDoubleId,
                        s.useIap,       s.openAdId1,    s.openAdId2,       s.openAdId3,      s.interRewardId,
                        s.useUmeng,     s.umengId,      s.interAdTimeInterval, s.openAdTimeInterval};
}

// Both are defined here because the header just forward-declares PlatformCtrl, and unique_ptr
// needs the complete type to destroy it.
VonkaSdkController::VonkaSdkController() = default;
VonkaSdkController::~VonkaSdkController() = default;

void VonkaSdkController::Awake() {
    MonoSingleton<VonkaSdkController>::Awake();
    if (loaded_) return;
    loaded_ = true;
    // The record is filled before the analytics helper is created on the next line.
    data_ = VonkaSdkData::From(VonkaSDKSettings::Load());
    AnalyticHelper::GetOrCreate();
}

void VonkaSdkController::UseServerScript() {
    if (platform_) return;
    platform_ = std::make_unique<PlatformCtrl>();
    // The SDK objects keep their own copies of this record, so a later UseSettings does not reach
    // them.
    platform_->CheckPlatform(data_);
}

}  // namespace game::VonkaGameLibs

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"

namespace game {
class PlatformCtrl;
}

namespace game::VonkaGameLibs {

// The per-build values of the advertisement and analytics services. The key and unit ids
// are settings: the built-in record carries them empty, a build or a player supplies them
// in a local override file, and none of them is ever written to the log.
struct VonkaSDKSettings {
    static constexpr std::string_view kResourcePath = "Config/VonkaSDKSettings";
    // Beside the preferences in the persistent data folder; never committed.
    static constexpr std::string_view kOverrideFile = "VonkaSDKSettings.json";

    std::string appKey;
    bool useAd = false;
    std::string rewardAdId;
    std::string interAdId;
    std::string bannerId;
    std::string interAdId_2;
    std::string taichiUrl;
    bool useOpenAd = false;
    bool useInterReward = false;
    bool useInterAdDoubleId = false;
    bool useIap = false;
    std::string openAdId1;
    std::string openAdId2;
    std::string openAdId3;
    std::string interRewardId;
    float interAdTimeInterval = 0.f;
    float openAdTimeInterval = 0.f;
    bool useShuShu = false;
    bool useAppsFlyer = false;
    bool useUmeng = false;
    std::string umengId;
    bool useBigo = false;
    std::string bigoId;

    // Applies the fields present in a JSON object; a malformed text or a field of the
    // wrong type logs an error naming the origin and field (never the value) and keeps
    // what was there. False when the text is not a JSON object.
    bool ApplyJson(std::string_view text, std::string_view origin);
    // The built-in record, then the local override when there is one.
    static VonkaSDKSettings Load();
};

// The runtime copy the services read; fixed after start-up.
struct VonkaSdkData {
    std::string appKey;
    bool useAd = false;
    std::string rewardAdId;
    std::string interAdId;
    std::string bannerId;
    std::string interAdId_2;
    std::string taichiUrl;
    bool useOpenAd = false;
    bool useInterReward = false;
    bool useInterAdDoubleId = false;
    bool useIap = false;
    std::string openAdId1;
    std::string openAdId2;
    std::string openAdId3;
    std::string interRewardId;
    bool useUmeng = false;
    std::string umengId;
    float interAdTimeInterval = 0.f;
    float openAdTimeInterval = 0.f;

    static VonkaSdkData From(const VonkaSDKSettings& settings);
};

// Loads the settings once, keeps the runtime copy and starts the platform objects.
class VonkaSdkController : public MonoSingleton<VonkaSdkController> {
public:
    VonkaSdkController();
    ~VonkaSdkController() override;

    void Awake() override;
    // The platform start: the game's platform control puts the host's SDK objects in place,
    // over the runtime record (so the app-open manager finds its ids). The advertisement
    // start-up asks for it once; later calls do nothing.
    void UseServerScript();

    const VonkaSdkData& Data() const { return data_; }
    // Tests and tools supply their own record before the services start.
    void UseSettings(const VonkaSDKSettings& settings) { data_ = VonkaSdkData::From(settings); }
    // Null before the platform start.
    PlatformCtrl* Platform() const { return platform_.get(); }

private:
    VonkaSdkData data_;
    bool loaded_ = false;
    std::unique_ptr<PlatformCtrl> platform_;
};

}  // namespace game::VonkaGameLibs

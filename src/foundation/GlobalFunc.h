#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "platform/HostActivity.h"

namespace engine {
class GameObject;
}

namespace game {

// Stateless helpers shared by several layers: country, disk, amount text, easing,
// device class. Host questions go to the installed host activity.
class GlobalFunc {
public:
    static const std::shared_ptr<platform::HostActivity>& currentActivity();

    // Country of the device's default locale; "Error" when the host cannot say.
    static std::string GetMobileCountryCode();
    // The same, after writing the "country code:" line.
    static std::string GetCountryCode();
    static std::string GetSimCountryCode();
    // The locale, SIM or IP-lookup country equals code exactly (case included).
    static bool IsCountryCode(std::string_view code);
    // The IP-lookup country comes from the data layer, which registers it at start-up.
    static void SetCountryCodeByIpSource(std::function<std::string()> source);

    // Free storage in megabytes; 0 when the host cannot tell. The argument is unused.
    static int64_t GetFreeDiskSpace(std::string_view driveLetter = {});
    static bool IsFreeDiskSpace();

    // Below 1000 the integer; else thousands with two decimals and "k", from a million "M".
    static std::string MoneyToString(int money);
    // As MoneyToString with the shortest number text ("1.5k", "2k").
    static std::string MoneyToStringInt(int money);
    // As MoneyToString with one decimal.
    static std::string MoneyToStringInt2(int money);

    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);

    // The low-end flag: device class 1 or 2.
    static bool Is2GGame();

    // The scale that fits a text of the given bounds size, under a parent of the given
    // scale, into the box; nullopt when a size or scale is zero (the scale is then left).
    static std::optional<engine::Vec3> TextScaleToFit(const engine::Vec3& box, const engine::Vec3& boundsSize,
                                                      const engine::Vec3& parentScale);

    // Scales a world text object so that its text fits the box (x wide, y high); a text
    // with no size, or an object without a text mesh, is left as it is.
    static void ChangeTextScale(const engine::Vec3& MaxV3, engine::GameObject* obj);

    static int GetContainsCount(std::string_view text, std::string_view target, char separator);
    static int GetContainsIndexOf(std::string_view text, std::string_view target, char separator);
    static std::string GetPersisentPath();
    // Tells the host to hold app-open advertisements back for `seconds`; with `autoBack`
    // the hold is released (0) after that time, replacing a release still pending.
    static void SetOpenAdWaitTime(int seconds, bool autoBack);
    static constexpr int kDefaultOpenAdWaitTime = 0;

    // The id of a user song: the negative of the absolute value of a fixed hash of the name's
    // UTF-16 units (0 only when the hash is 0).
    static int GetDIYSongId(std::string_view name);
    // A 32-bit hash of a text that is the same in every run (FNV-1a over its bytes).
    static int32_t StableTextHash(std::string_view text);

private:
    static std::string MoneyText(int money, const std::function<std::string(float)>& number);
    static std::function<std::string()>& CountryCodeByIpSource();
};

}  // namespace game

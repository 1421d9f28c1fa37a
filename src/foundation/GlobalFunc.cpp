/*
 * Gathers free-standing helpers: host queries, amount formatting, easing curves, text fitting,
 * lookup in separated lists and text hashing. Host calls go through currentActivity, and the
 * queries turn a standard exception into a fallback value. The easing functions, list lookups and
 * hashes depend on their arguments alone. The state kept here is the country-code source and the
 * last scheduled wait-time event, both function-local statics.
 */
#include "foundation/GlobalFunc.h"

#include <climits>
#include <cmath>
#include <exception>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "foundation/EngineLog.h"
#include "foundation/FileUtility.h"
#include "foundation/GameLog.h"
#include "foundation/Timer.h"
#include "foundation/HostServices.h"
#include "foundation/TextFormat.h"
#include "foundation/Utils.h"

namespace game {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

}  // namespace

const std::shared_ptr<platform::HostActivity>& GlobalFunc::currentActivity() {
    return HostServices::Instance().Activity();
}

std::string GlobalFunc::GetMobileCountryCode() {
    try {
        return currentActivity()->LocaleCountry();
    } catch (const std::exception&) {
        return "Error";
    }
}

std::string GlobalFunc::GetCountryCode() {
    std::string code = GetMobileCountryCode();
    EngineLog::Error("country code:" + code);
    return code;
}

std::string GlobalFunc::GetSimCountryCode() {
    try {
        return platform::HostResultAs<std::string>(currentActivity()->Call("GetSimCountryCode", {}),
                                                   "GetSimCountryCode");
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("GetSimCountryCode failed: ") + error.what());
        return {};
    }
}

std::function<std::string()>& GlobalFunc::CountryCodeByIpSource() {
    static std::function<std::string()> source;
    return source;
}

void GlobalFunc::SetCountryCodeByIpSource(std::function<std::string()> source) {
    CountryCodeByIpSource() = std::move(source);
}

// The match is exact. A failed SIM lookup or an unset source gives empty text, which matches no
// non-empty code.
bool GlobalFunc::IsCountryCode(std::string_view code) {
    // Both host questions are asked before any comparison.
    std::string locale = GetCountryCode();
    std::string sim = GetSimCountryCode();
    std::string byIp = CountryCodeByIpSource() ? CountryCodeByIpSource()() : std::string();
    return locale == code || sim == code || byIp == code;
}

int64_t GlobalFunc::GetFreeDiskSpace(std::string_view) {
    try {
        return platform::HostResultAs<int64_t>(currentActivity()->Call("GetFreeDiskSpace", {}), "GetFreeDiskSpace");
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("GetFreeDiskSpace failed: ") + error.what());
        return 0;
    }
}

void GlobalFunc::SetOpenAdWaitTime(int seconds, bool autoBack) {
    // Outlives the call, so that a later call can withdraw the event scheduled by this one.
    static TimeEventPtr setOpenAdWaitTimeTimeEvent;
    GameLog::Debug("[SetOpenAdWaitTime]" + std::to_string(seconds));
    try {
        const platform::HostValue args[] = {static_cast<int32_t>(seconds)};
        currentActivity()->Call("SetOpenAdWaitTime", args);
    } catch (const std::exception& error) {
        EngineLog::Error(std::string("SetOpenAdWaitTime failed: ") + error.what());
    }
    // A failed host call does not prevent the scheduling below. Without autoBack, an event
    // scheduled earlier is left alone.
    if (!autoBack) return;
    Timer* timer = Timer::GetOrCreate();
    // Without the removal, a reset left from an earlier call could cut the new wait time short.
    if (setOpenAdWaitTimeTimeEvent) timer->RemoveTimeEvent(setOpenAdWaitTimeTimeEvent);
    // The callback passes autoBack as false, so the reset does not schedule another one.
    setOpenAdWaitTimeTimeEvent = MakeTimeEvent(
        static_cast<float>(seconds), [] { SetOpenAdWaitTime(kDefaultOpenAdWaitTime, false); }, 1,
        static_cast<float>(seconds));
    timer->AddTimeEvent(setOpenAdWaitTimeTimeEvent);
}

// GetFreeDiskSpace answers 0 on failure, so a failed query counts as too little space, as does
// exactly 10.
bool GlobalFunc::IsFreeDiskSpace() { return GetFreeDiskSpace() > 10; }

std::string GlobalFunc::MoneyText(int money, const std::function<std::string(float)>& number) {
    if (money < 1000) return std::to_string(money);
    float thousands = static_cast<float>(money) / 1000.f;
    if (thousands < 1000.f) return number(thousands) + "k";
    return number(thousands / 1000.f) + "M";
}

std::string GlobalFunc::MoneyToString(int money) {
    return MoneyText(money, [](float x) { return FloatToFixed(x, 2); });
}

std::string GlobalFunc::MoneyToStringInt(int money) { return MoneyText(money, FloatToText); }

std::string GlobalFunc::MoneyToStringInt2(int money) {
    return MoneyText(money, [](float x) { return FloatToFixed(x, 1); });
}

float GlobalFunc::easeInQuad(float start, float end, float value) {
    float d = end - start;
    return d * value * value + start;
}

float GlobalFunc::easeOutQuad(float start, float end, float value) {
    float d = end - start;
    return start - d * value * (value - 2.f);
}

// From 0 to 10, a value of 0.5 makes t -0.5 and its fourth power 0.0625, which gives 9.375.
float GlobalFunc::easeOutQuart(float start, float end, float value) {
    float d = end - start;
    float t = value - 1.f;
    return start - d * (t * t * t * t - 1.f);
}

// Does not begin exactly at start: value 0 leaves 2^-10, so the result is already 1/1024 of the
// way. easeOutExpo ends short of end by the same share.
float GlobalFunc::easeInExpo(float start, float end, float value) {
    float d = end - start;
    return d * std::pow(2.f, 10.f * (value - 1.f)) + start;
}

float GlobalFunc::easeOutExpo(float start, float end, float value) {
    float d = end - start;
    return d * (1.f - std::pow(2.f, -10.f * value)) + start;
}

// value must stay within -1 and 1, or the square root of a negative number gives NaN.
float GlobalFunc::easeInCirc(float start, float end, float value) {
    float d = end - start;
    return start - d * (std::sqrt(1.f - value * value) - 1.f);
}

float GlobalFunc::easeInSine(float start, float end, float value) {
    float d = end - start;
    return d - d * std::cos(value * kHalfPi) + start;
}

// The cosine runs from 1 down to -1, so the factor on d grows from 0 to 1 and is one half at value
// 0.5.
float GlobalFunc::easeInOutSine(float start, float end, float value) {
    float d = end - start;
    return -d / 2.f * (std::cos(kPi * value) - 1.f) + start;
}

// Two cubic halves meet at the midpoint, where u is 1 and both formulas give h + start. From 0 to
// 10, value 0.25 gives 0.625 and 0.75 gives 9.375.
float GlobalFunc::easeInOutCubic(float start, float end, float value) {
    float u = value * 2.f;
    float h = (end - start) / 2.f;
    if (u < 1.f) return h * u * u * u + start;
    u -= 2.f;
    return h * (u * u * u + 2.f) + start;
}

bool GlobalFunc::Is2GGame() {
    int level = Utils::DeviceLevel();
    return level == 1 || level == 2;
}

// Dividing by the parent's scale cancels the factor the parent applies on top of the local scale.
// A 200 x 60 box with 100 x 20 bounds under a parent scale of 2 gives 1 and 1.5; the smaller, 1,
// fits both ways.
std::optional<engine::Vec3> GlobalFunc::TextScaleToFit(const engine::Vec3& box, const engine::Vec3& boundsSize,
                                                       const engine::Vec3& parentScale) {
    if (boundsSize.x == 0.f || boundsSize.y == 0.f || parentScale.x == 0.f || parentScale.y == 0.f)
        return std::nullopt;
    float a = box.x / boundsSize.x / parentScale.x;
    float b = box.y / boundsSize.y / parentScale.y;
    float s = std::min(a, b);
    if (!std::isfinite(s)) return std::nullopt;
    return engine::Vec3(s, s, 0.f);
}

void GlobalFunc::ChangeTextScale(const engine::Vec3& MaxV3, engine::GameObject* obj) {
    if (!obj) return;
    auto* text = obj->GetComponent<engine::TextMesh>();
    if (!text) return;
    engine::Transform* transform = obj->GetTransform();
    // Only the direct parent's scale is counted, not scales further up the hierarchy.
    const engine::Vec3 parentScale = transform->Parent() ? transform->Parent()->LocalScale() : engine::Vec3(1.f);
    if (auto scale = TextScaleToFit(MaxV3, text->EstimatedLocalBounds().Size(), parentScale))
        transform->SetLocalScale(*scale);
}

// Compares whole pieces, so with '|' the text "a|b||a" holds "a" twice and the empty target once.
// An empty text is one empty piece.
int GlobalFunc::GetContainsCount(std::string_view text, std::string_view target, char separator) {
    int count = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (piece == target) ++count;
        if (end == std::string_view::npos) return count;
        // After a trailing separator start equals text.size(), which substr still accepts, giving
        // one last empty piece.
        start = end + 1;
    }
}

int GlobalFunc::GetContainsIndexOf(std::string_view text, std::string_view target, char separator) {
    int index = 0;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (piece == target) return index;
        // No match gives the same 0 as a match on the first piece; GetContainsCount tells the two
        // apart.
        if (end == std::string_view::npos) return 0;
        start = end + 1;
        ++index;
    }
}

std::string GlobalFunc::GetPersisentPath() { return "file://" + FileUtility::PersistentDataPath().string(); }

// This is 32-bit FNV-1a: xor first, then multiply, with unsigned arithmetic so that overflow
// wraps. An empty text returns the start value, -2128831035 as a signed number.
int32_t GlobalFunc::StableTextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    // Reading bytes as unsigned keeps those above 0x7F from being sign-extended where char is
    // signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

namespace {

// The UTF-16 code units of a UTF-8 text; a malformed byte reads as U+FFFD.
std::u16string Utf16Units(std::string_view text) {
    std::u16string units;
    // The byte count is enough, since a sequence never yields more units than it has bytes.
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t code = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // Also catches a sequence cut off by the end of the text, before the loop reads past it.
        bool valid = extra >= 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2) valid = false;
            else code = (code << 6) | (next & 0x3F);
        }
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            units.push_back(u'\uFFFD');
            // Only one byte is skipped, so decoding can pick up again at the next lead byte. A
            // text ending in the cut-off pair E2 82 gives two U+FFFD units.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
            // D83D and lower ten bits DE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return units;
}

}  // namespace

// The result is never positive. A zero unit ends the name, so whatever follows it does not affect
// the id.
int GlobalFunc::GetDIYSongId(std::string_view name) {
    // Two djb2-xor sums over alternate UTF-16 units, so the id of a name is the same on
    // every device and in every run; the stored keys of a user song are found from it.
    const std::u16string units = Utf16Units(name);
    uint32_t h1 = 5381, h2 = 5381;
    // h1 takes the units at even positions and h2 those at odd ones. For "ab", h1 becomes 177573 ^
    // 97 = 177604 and h2 177573 ^ 98 = 177607; for "a", h2 stays 5381.
    for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) break;
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    const int32_t hash = static_cast<int32_t>(h1 + h2 * 1566083941u);
    // -|INT_MIN| does not exist; INT_MIN is already the negative answer.
    if (hash == INT_MIN) return INT_MIN;
    // Folds both signs onto the negative side, so hashes 5 and -5 share the id -5, and 0 stays 0.
    return hash < 0 ? hash : -hash;
}

}  // namespace game

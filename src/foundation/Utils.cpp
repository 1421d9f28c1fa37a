/*
 * Small helpers that keep no state of their own: device class, screen shape, text and date tests,
 * and a coroutine that animates a loading material. Where a test has an overload taking plain
 * numbers, the other form only fetches the current figures and passes them on.
 */
#include "foundation/Utils.h"

#include <cctype>

#include "engine/core/Input.h"
#include "engine/render/Material.h"
#include "foundation/GameLog.h"
#include "foundation/EngineLog.h"
#include "foundation/HostServices.h"
#include "foundation/PlatformCall.h"

namespace game {

int Utils::DeviceLevelFor(int memoryMegabytes) {
    // Divides by 1000, not 1024, so 2048 MB counts as 2.048 and gives level 2, while 1999 MB gives
    // level 1.
    float gigabytes = static_cast<float>(memoryMegabytes) / 1000.f;
    if (gigabytes < 2.f) return 1;
    if (gigabytes < 3.f) return 2;
    if (gigabytes < 4.f) return 3;
    return 4;
}

int Utils::DeviceLevel() {
    int megabytes = HostServices::Instance().Activity()->SystemMemoryMegabytes();
    int level = DeviceLevelFor(megabytes);
    GameLog::Debug("DeviceLevel:" + std::to_string(level) + ", memorySize:" + std::to_string(megabytes) +
                   ", memorySizeG:" + FloatToText(static_cast<float>(megabytes) / 1000.f));
    return level;
}

bool Utils::IsPad(int screenWidth, int screenHeight) {
    // Keeps a zero height out of the division. A 3:4 screen gives 0.75 and passes; 9:16 gives
    // 0.5625 and does not.
    if (screenHeight <= 0) return false;
    return static_cast<float>(screenWidth) / static_cast<float>(screenHeight) > 0.6f;
}

bool Utils::IsPad() { return IsPad(engine::Screen::Width(), engine::Screen::Height()); }

bool Utils::IsNumber(std::string_view text) {
    bool blank = true;
    // Empty text leaves blank true and is refused here; the digit loop alone would accept it.
    // Signs, points and inner spaces fail below, so "12" passes but "-1" and "1.5" do not.
    for (char c : text) blank = blank && std::isspace(static_cast<unsigned char>(c));
    if (blank) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool Utils::IsNewerDay(const LocalDateTime& time0, const LocalDateTime& time1) {
    // With time0 known to be later, any larger date field below proves a later date. Without this
    // line, 5 March would count as newer than 1 April because 5 > 1.
    if (!(time0 > time1)) return false;
    return time0.year > time1.year || time0.month > time1.month || time0.day > time1.day;
}

float Utils::ComputeFowardLength(float deltaTime, float bpm, float minLength) {
    return deltaTime * bpm / minLength;
}

std::string Utils::GetCountryCode() {
    std::string code = PlatformCallMgr::Instance().PlatformCall().GetCountryCode();
    EngineLog::Error("country code:" + code);
    return code;
}

engine::Routine Utils::LoadingTexture(std::shared_ptr<engine::Material> loadingTextureMat, float speed) {
    if (!loadingTextureMat) co_return;
    float offset = kLoadingStartOffset;
    int reverse = 0;
    loadingTextureMat->SetInt("_Reverse", reverse);
    while (true) {
        loadingTextureMat->SetFloat("_Offset", offset);
        co_await engine::NextFrame();
        offset += speed;
        // With speed 0.5 the frames show -0.3 and 0.2; 0.7 is past the end, so the sweep restarts.
        // The flip and the start offset are set with no wait between them, so they take effect in
        // the same frame.
        if (offset > kLoadingEndOffset) {
            offset = kLoadingStartOffset;
            reverse = reverse == 0 ? 1 : 0;
            loadingTextureMat->SetInt("_Reverse", reverse);
        }
    }
}

}  // namespace game

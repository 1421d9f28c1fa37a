#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/LocalDateTime.h"

namespace engine {
class Material;
}

namespace game {

// Device class, screen shape and day-change tests.
class Utils {
public:
    // 1 below 2 GB (memory in megabytes / 1000), 2 below 3, 3 below 4, else 4.
    static int DeviceLevelFor(int memoryMegabytes);
    // The class of this device, from the host's memory figure; writes a debug line.
    static int DeviceLevel();
    // A tablet-shaped screen for this portrait game: width / height above 0.6.
    static bool IsPad(int screenWidth, int screenHeight);
    // The same test on the current screen.
    static bool IsPad();
    static bool IsNumber(std::string_view text);
    // time0 later than time1 and on a later calendar date.
    static bool IsNewerDay(const LocalDateTime& time0, const LocalDateTime& time1);
    static float ComputeFowardLength(float deltaTime, float bpm, float minLength);
    // The platform call's country, after writing the "country code:" line.
    static std::string GetCountryCode();

    // The loading sweep: moves the material's "_Offset" by speed each frame from -0.3 to
    // 0.6, then starts over with "_Reverse" flipped. Never ends; its owner stops it.
    static engine::Routine LoadingTexture(std::shared_ptr<engine::Material> loadingTextureMat, float speed);
    static constexpr float kLoadingStartOffset = -0.3f;
    static constexpr float kLoadingEndOffset = 0.6f;
};

}  // namespace game

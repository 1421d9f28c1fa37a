/*
 * Gives the game one shared object with two kinds of tuning and test switches. Those behind getter
 * and setter pairs go to the stored preferences and outlast the process, while the plain fields
 * live in memory and start from the defaults written here on every run. The minimum frame rate
 * touches both: its setter writes the store and the field.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/MonoSingleton.h"

namespace game {

// Developer switches, partly kept in the stored preferences (read on each access).
class GoldFingerManager : public MonoSingleton<GoldFingerManager> {
public:
    bool showFps() const;
    void setShowFps(bool on);
    bool bloom() const;
    void setBloom(bool on);
    int bloomNumOfPass() const;
    // Stored as the absolute value, at most 5.
    void setBloomNumOfPass(int passes);
    bool removeAD() const;
    void setRemoveAD(bool on);
    int ColorRingParticleEmissionRateOverTime() const;
    void setColorRingParticleEmissionRateOverTime(int rate);
    int FPSMin() const;
    void setFPSMin(int fps);

    float playerSpeed = 0;
    bool isCheatInGame = false;
    bool testReviveAdvertisementBug = false;
    int testColorValue = 1;
    int feverLevel = 0;
    float shakeTime = 0.1f;
    float shakeAmount = 0.3f;
    int shakeType = 4;
    float shakeDecreaseFactor = 30;
    engine::Vec3 shakeVector3{0.f, 0.25f, 0.1f};
    std::string hitSoundName = "233";
    std::vector<std::string> sceneHideObjs;
    bool isSpeedModify = false;
    int fpsMin = 0;
    int NeedLag = 0;
    float vibrateInterval = 0.2f;
    bool TestBomb = false;
};

}  // namespace game

/*
 * Counts frames over a window of real time, turns the count into a rate and sends it as text to
 * FrameRateText, which prefers an installed writer over a lookup by object name.
 */
#include "foundation/ShowFPS.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "foundation/GoldFingerManager.h"

namespace game {

bool FrameRateText::Write(const std::string& text) const {
    if (writer_) {
        writer_(text);
        return true;
    }
    engine::GameObject* item = engine::GameObject::Find(kObjectName);
    auto* label = item ? item->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
    if (!label) return false;
    label->SetText(text);
    return true;
}

void ShowFPS::Start() {
    f_LastInterval = engine::Time::RealtimeSinceStartup();
    i_Frames = 0;
    GoldFingerManager* switches = GoldFingerManager::GetOrCreate();
    switches->fpsMin = switches->FPSMin();
}

void ShowFPS::Update() {
    ++i_Frames;
    float now = engine::Time::RealtimeSinceStartup();
    if (now <= f_LastInterval + f_UpdateInterval) return;
    // Divides by the time that really passed, which can exceed f_UpdateInterval: 30 frames in 0.6
    // s give 50.
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
    // The window is already restarted here, so Fps() stays current while the display is off.
    if (!GoldFingerManager::GetOrCreate()->showFps()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(f_Fps));
    FrameRateText::Instance().Write(text);
}

}  // namespace game

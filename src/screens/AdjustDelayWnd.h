#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Object.h"
#include "ui/Window.h"

namespace engine {
class AudioSource;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// Measures the delay between music and picture: a clip loops, a line runs down the track
// in time with it, taps mark where they fell, and buttons move the marked beat until picture
// and sound agree. The delay lives in memory while the panel does and is stored (in
// milliseconds, "MusicDelayTime") when the panel is closed through Close.
class NewMusicAdjustmentPanel : public engine::Component {
public:
    // Template fields.
    float defaultTime = 1.f;  // clip time of the marked beat, seconds
    engine::Ref<engine::ui::Text> delayText;
    engine::Ref<engine::ui::RectTransform> line, preLine, viewport, content;
    std::string clip;  // resource path of the calibration clip

    std::function<float()> getDelay;
    std::function<void(float)> setDelay;
    std::function<void()> onShow, onClose, closeEvent;

    void Awake() override;
    void Update() override;

    void Setup(std::function<float()> get, std::function<void(float)> set, std::function<void()> show,
               std::function<void()> close);
    void AddDelay(float value);
    void StartMusic();
    void Show();
    void Close();
    void UpdateLine(float t);
    void UpdateDelay(float t);
    void UpdateClickLine(float t);

    // d cut to hundredths after a bias of 0.001 away from zero.
    static float RoundDelay(double d);
    // "+0.10s", "-0.25s".
    static std::string DelayLabel(float v);

    float Delay() const { return delay_; }
    float ClipLength() const { return clipLen; }
    float TimeCount() const { return timeCount; }
    bool Playing() const { return playing; }
    engine::AudioSource* Source() const { return audioSource.Get(); }

private:
    float Position(float t) const;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Vec2 viewportSize{0.f};
    float clipLen = 0.f;
    float timeCount = 0.f;
    bool playing = false;
    float delay_ = 0.f;  // seconds, shared by getDelay and setDelay
};

// A button of the calibration panel: moves the delay by its step, or closes the panel.
class AdjustmentPanelButton : public engine::Component {
public:
    engine::Ref<NewMusicAdjustmentPanel> panel;
    float step = 0.f;
    bool closePanel = false;

    void Start() override;
};

// The window around the calibration panel.
class AdjustDelayWnd : public Window<AdjustDelayWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"AdjustDelayWnd"};

    bool OnOpen() override;
    bool OnClose() override;
    void Initialize();
    void ResetText();

    // The close text's size: Russian words are long.
    static int CloseTextSize(const std::string& language) { return language == "Russian" ? 40 : 56; }

    NewMusicAdjustmentPanel* Panel() const { return mPanel.Get(); }
    engine::ui::Text* CloseText() const { return mtext.Get(); }

private:
    engine::Ref<NewMusicAdjustmentPanel> mPanel;
    engine::Ref<engine::ui::Text> mtext;
    engine::MessageSubscription m_languageSubscription;
};

}  // namespace game

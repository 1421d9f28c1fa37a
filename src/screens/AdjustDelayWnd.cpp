/*
 * Calibrates the music delay against a looping clip. Position maps a clip time to a height on the
 * track, and the delay is defaultTime minus the time at which the content is placed. UpdateDelay
 * therefore rounds, labels, passes on and displays each change, while Update moves the line with
 * the clip and marks touches. Awake connects the panel to its own delay_, which goes back to
 * MyDataManager in Close. The surrounding window hides the shared bar and menu while it is open
 * and closes when the panel fires closeEvent.
 */
#include "screens/AdjustDelayWnd.h"

#include <cmath>
#include <cstdio>

#include "data/DataHooks.h"
#include "data/MyDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Constants.h"
#include "foundation/EngineLog.h"
#include "resources/SoundManager.h"
#include "screens/ScreenBinding.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

void StopSoundManagerMusic() {
    if (auto* sound = SoundManager::Find()) sound->StopMusic();
}

void SetVertical(engine::ui::RectTransform* rect, float y) {
    if (!rect) return;
    engine::Vec2 p = rect->AnchoredPosition();
    p.y = y;
    rect->SetAnchoredPosition(p);
}

// A rect's size before the first layout pass has placed it: its own size then.
engine::Vec2 SizeOf(const engine::ui::RectTransform& rect) {
    const engine::Vec2 laidOut = rect.GetRect().Size();
    return laidOut.y > 0.f ? laidOut : rect.SizeDelta();
}

// The bar and the menu that stand over every window step aside for the calibration.
void SetCommonItemsActive(bool active) {
    UIRoot* root = UIRoot::Find();
    if (!root) return;
    if (UIItem* bar = root->ResourceBar()) bar->SetActive(active);
    if (UIItem* menu = root->MainMenu()) menu->SetActive(active);
}

}  // namespace

// ---- NewMusicAdjustmentPanel ----

float NewMusicAdjustmentPanel::RoundDelay(double d) {
    // The bias absorbs float error before the cut: 0.2899 becomes 0.2909 and yields 0.29, where a
    // plain cut would give 0.28. An input of 0 takes the negative branch and comes out as -0.0,
    // which still compares >= 0, so DelayLabel writes "+0.00s".
    const double biased = d > 0 ? d + 0.001 : d - 0.001;
    return static_cast<float>(std::trunc(biased * 100.0) / 100.0);
}

std::string NewMusicAdjustmentPanel::DelayLabel(float v) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(static_cast<double>(v)));
    return std::string(v >= 0 ? "+" : "-") + digits + "s";
}

void NewMusicAdjustmentPanel::Awake() {
    delay_ = static_cast<float>(MyDataManager::MusicDelayTime()) / 1000.f;
    // delay_ must be loaded before this call, because Setup ends in UpdateDelay, which reads and
    // writes it at once. That also rounds it: a stored 253 ms is loaded as 0.253 and becomes 0.25
    // s.
    Setup([this] { return delay_; }, [this](float v) { delay_ = v; }, nullptr,
          [this] { MyDataManager::SetMusicDelayTime(static_cast<int>(delay_ * 1000.f)); });
    StopSoundManagerMusic();
}

void NewMusicAdjustmentPanel::Setup(std::function<float()> get, std::function<void(float)> set, std::function<void()> show,
                                    std::function<void()> close) {
    getDelay = std::move(get);
    setDelay = std::move(set);
    onShow = std::move(show);
    onClose = std::move(close);
    engine::AudioClipPtr audio;
    if (!clip.empty()) audio = engine::AudioSystem::Get().LoadClip(clip);
    if (!audio) EngineLog::Error("NewMusicAdjustmentPanel: no calibration clip \"" + clip + "\"");
    // A length of 0 stands for "no clip"; Position and Update both test for it, which keeps
    // Position from dividing by zero.
    clipLen = audio ? static_cast<float>(audio->Length()) : 0.f;
    auto* source = GetGameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(audio);
    source->SetLoop(true);
    audioSource = source;
    EngineLog::Warning("clipLen:" + std::to_string(clipLen));
    // Has to come before UpdateDelay, which already needs the height through Position. It is
    // measured once, so a later resize of the viewport is not picked up.
    if (engine::ui::RectTransform* view = viewport.Get()) viewportSize = SizeOf(*view);
    UpdateDelay(defaultTime - getDelay());
}

float NewMusicAdjustmentPanel::Position(float t) const {
    // Without a clip there is no track to map onto: everything sits at its top.
    if (clipLen <= 0.f) return 0.f;
    // Later times lie lower: with a 4 s clip and a viewport 800 high, t = 1 gives -200.
    return -(t / clipLen * viewportSize.y);
}

// UpdateDelay takes a track time, so the new delay is turned into one first. With defaultTime 1, a
// delay of 0.10 and a step of 0.05, it receives 0.85 and works back to 0.15.
void NewMusicAdjustmentPanel::AddDelay(float value) { UpdateDelay(defaultTime - (getDelay() + value)); }

void NewMusicAdjustmentPanel::StartMusic() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->Stop();
        source->SetTime(0);
        source->PlayDelayed(1.0);
    }
    // Matches the one-second delay of PlayDelayed, so the line crosses 0 as the clip begins to
    // sound.
    timeCount = -1.f;
    playing = true;
}

void NewMusicAdjustmentPanel::Show() {
    // Makes the next Update go through StartMusic, which rewinds the clip and sets timeCount
    // itself.
    playing = false;
    if (onShow) onShow();
    GetGameObject()->SetActive(true);
    timeCount = 0.f;
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    UpdateLine(0);
    timeCount = clipLen + 1.f;
}

void NewMusicAdjustmentPanel::Close() {
    // The delay is stored first; closeEvent comes last because the window closes in response to
    // it.
    if (onClose) onClose();
    GetGameObject()->SetActive(false);
    if (closeEvent) closeEvent();
}

void NewMusicAdjustmentPanel::UpdateLine(float t) { SetVertical(line.Get(), Position(t)); }

void NewMusicAdjustmentPanel::UpdateDelay(float t) {
    // An earlier t means a larger delay: with defaultTime 1, t = 0.75 gives "+0.25s".
    const double d = static_cast<double>(defaultTime) - static_cast<double>(t);
    const float v = RoundDelay(d);
    screens::SetText(delayText.Get(), DelayLabel(v));
    if (setDelay) setDelay(v);
    SetVertical(content.Get(), Position(t));
}

void NewMusicAdjustmentPanel::UpdateClickLine(float t) {
    // Sends the touch time through the same rounding as the delay, so the mark sits on a hundredth
    // that the delay can also take.
    const float v = RoundDelay(defaultTime - t);
    SetVertical(preLine.Get(), Position(defaultTime - v));
}

void NewMusicAdjustmentPanel::Update() {
    timeCount += engine::Time::DeltaTime();
    if (playing) {
        // A clip of no length cannot loop; the line then stays at the track's top.
        if (clipLen > 0.f && timeCount > clipLen) {
            timeCount -= clipLen;
            // Every new pass gets the one-second lead-in again, since StartMusic puts timeCount
            // back to -1.
            StartMusic();
        }
        UpdateLine(timeCount);
    } else {
        StartMusic();
    }
    if (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        // While the event system has an object selected, such as a pressed button, a touch is not
        // taken as a tap on the beat.
        if (!events || !events->SelectedGameObject()) UpdateClickLine(timeCount);
    }
}

// ---- AdjustmentPanelButton ----

void AdjustmentPanelButton::Start() {
    auto* button = GetGameObject()->GetComponent<engine::ui::Button>();
    if (!button) {
        EngineLog::Error("AdjustmentPanelButton: \"" + GetGameObject()->Name() + "\" has no button");
        return;
    }
    button->onClick.AddListener([this] {
        NewMusicAdjustmentPanel* target = panel.Get();
        if (!target) return;
        // closePanel takes precedence, so a step set on a closing button has no effect.
        if (closePanel) target->Close();
        else target->AddDelay(step);
    });
}

// ---- AdjustDelayWnd ----

bool AdjustDelayWnd::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::HideResources);
    Initialize();
    SetCommonItemsActive(false);
    return WindowBase::OnOpen();
}

void AdjustDelayWnd::Initialize() {
    engine::GameObject* wnd = WndObject();
    mPanel = screens::FindComponent<NewMusicAdjustmentPanel>(wnd, "pfb_NewMusicAdjustmentPanel");
    mtext = screens::FindComponent<engine::ui::Text>(wnd, "TextClose");
    ResetText();
    // The handler looks the window up through Live() instead of capturing this, so a message that
    // arrives without a live window does nothing.
    m_languageSubscription = engine::MessageSubscription(std::string(EMessageType::LanguagleChangeUI), [](const auto&) {
        if (auto live = Live()) live->ResetText();
    });
    if (NewMusicAdjustmentPanel* panel = mPanel.Get()) panel->closeEvent = [] {
        if (auto live = Live()) live->Close();
    };
}

void AdjustDelayWnd::ResetText() {
    if (engine::ui::Text* text = mtext.Get()) text->EditStyle().fontSize = CloseTextSize(MyDataManager::Language());
}

bool AdjustDelayWnd::OnClose() {
    m_languageSubscription.Reset();
    StopSoundManagerMusic();
    // Undoes what OnOpen did; without it the bar and the menu would stay hidden after the window
    // is gone.
    SetCommonItemsActive(true);
    return WindowBase::OnClose();
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/MessageDispatcher.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/AdsManager.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace game {

// The revive offer after a death: a rewarded advertisement revives the runner while a
// countdown of about five seconds runs; retry or the countdown's end reload the song.
class ReviveWnd : public Window<ReviveWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"ReviveWnd"};
    static constexpr int kStartTime = 4;

    ReviveWnd() { SetWinStyle(WinStyle() + WindowStyle::InRootLayer); }

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Common; }
    bool OnOpen() override;
    bool OnClose() override;
    void OnActive() override;
    void OnDeactive() override;

    void OnContinueBtn();
    void OnClickNoTxt();
    void Revive();
    void ReviveSuccess();
    void ReStartTiming();
    void EndGame();
    // Seconds of engine real time since the last accepted continue press (huge before one).
    double GetOnContinueTime() const;
    void SetImageCountDount(int value);

    int Time() const { return m_time; }
    bool Ended() const { return m_Ended; }
    // The digit shown (1..4), 0 for none.
    int ShownDigit() const;
    float RingFill() const;
    bool CountdownRunning() const { return m_Routine.IsRunning(); }

private:
    engine::Routine Countdown();
    void StartCountdown();
    void StopCountdown() { m_Routine.Stop(); }
    void OnVipRefresh();
    void ReloadSong();
    void RetrySong(bool pressed);
    void OnRewardFailed();

    int m_time = kStartTime;
    std::vector<engine::Ref<engine::GameObject>> m_TimeLst;
    engine::Ref<engine::ui::Image> m_timeImg;
    engine::Ref<engine::ui::CanvasGroup> m_winCanvasGroup;
    engine::Ref<engine::ui::Button> m_continueBtn;
    engine::Ref<engine::GameObject> m_NoTxtGo;
    engine::RoutineHandle m_Routine;
    static constexpr double kNeverPressed = -1e9;
    double m_OnLastTime = kNeverPressed;
    bool m_Ended = false;
    engine::MessageSubscription m_VipListener, m_VipFailListener;
    RewardListenerScope m_RewardListener;
};

}  // namespace game

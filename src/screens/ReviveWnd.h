#pragma once

#include <chrono>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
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

    int m_time = kStartTime;
    std::vector<engine::Ref<engine::GameObject>> m_TimeLst;
    engine::Ref<engine::ui::Image> m_timeImg;
    engine::Ref<engine::ui::CanvasGroup> m_winCanvasGroup;
    engine::Ref<engine::ui::Button> m_continueBtn;
    engine::Ref<engine::GameObject> m_NoTxtGo;
    engine::RoutineHandle m_Routine;
    std::chrono::steady_clock::time_point m_OnLastTime = std::chrono::steady_clock::time_point::min();
    bool m_Ended = false;
    uint64_t m_VipListener = 0, m_VipFailListener = 0;
};

}  // namespace game

/*
 * Declares the window shown after a run and a small helper that animates one reward icon. OnUpdate
 * hands the frame's delta time to Step, so the same step can also be driven with a chosen time.
 * Scene objects are held through engine::Ref, while the two songs are plain pointers that keep
 * nothing alive.
 */
#pragma once

#include "engine/core/Time.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/core/Routine.h"
#include "screens/Leaderboard.h"
#include "services/AdsManager.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class ComStar;
class DynamicInfinityListRenderer;
class SongData;

// One diamond icon of the settlement's burst: out to a random point, a short hold, then
// into the counter.
class MoneyEffect {
public:
    using EndCallBack = std::function<void()>;
    void Init(engine::ui::RectTransform* RT, engine::Vec2 offset, engine::Vec2 final);
    void Run(EndCallBack cb);
    bool IsRun() const { return m_IsRun; }

private:
    engine::Ref<engine::ui::RectTransform> m_RT;
    bool m_IsRun = false;
    engine::Vec2 m_EndPos1{0.f}, m_EndPos2{0.f};
    EndCallBack m_CB;
};

// The settlement of a won run: stars, diamonds (taken or tripled), leaderboard, next song.
class SettlementWnd : public Window<SettlementWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"NewStyleSettlementWnd"};
    static constexpr float m_DiamondTimeMax = 1.5f;

    bool OnOpen() override;
    bool OnClose() override;
    void Step(float dt);
    void OnUpdate() override { Step(engine::Time::DeltaTime()); }

    void PlayDiamondAni(bool IsAd);
    void AdBtn();
    void OnClickNoTxt(engine::ui::PointerEventData&);
    void AfterInterVideo();
    void InitStar();
    void MoneyTextAdd();
    void UpdateMoney(int value);
    void PlayNextUnlockSong();
    void GetRewardAndLoadNextSong();
    // A caller may replace the callback with an empty function, and calling an empty std::function
    // throws, hence the test before the call.
    void SetScrollViewPlayBtn() {
        if (m_setScrollViewPlayBtnCallback) m_setScrollViewPlayBtnCallback();
    }
    void OnCheatClick();

    // The result setup; also what tests check.
    static void SettleStars(const SongData& played, int runStars);

    bool Paid() const { return m_Paid; }
    int CurDiamond() const { return m_CurDiamond; }
    const Leaderboard& Board() const { return m_Board; }
    const SongData* NextSong() const { return m_nextLockSongData; }

    std::function<void()> m_setScrollViewPlayBtnCallback = [] {};

private:
    void Init();
    void RankInit();
    void MoveCallback();
    void MoveEndCallback();

    const SongData* m_lastPlaySongData = nullptr;
    // Stays null until a next song is set, so readers of NextSong() must test it.
    const SongData* m_nextLockSongData = nullptr;
    int m_runDiamonds = 0;
    std::array<engine::Ref<ComStar>, 3> m_comStar;
    // The effects are stored by value. Growing the vector moves them, so a pointer to an element
    // taken earlier goes stale.
    std::vector<MoneyEffect> m_MoneyEffectLst;
    engine::Ref<engine::ui::RectTransform> m_EndPos;
    engine::Ref<engine::ui::Text> m_DiamondValueText;
    engine::Ref<engine::GameObject> m_NoTxtGo, m_BackImage, m_CheerEffect;
    int m_CurDiamond = 0, m_EndDiamond = 0;
    float m_DiamondTime = 0.f;
    bool m_IsUpdate = false;
    bool m_IsMoneyAllHide = false;
    bool m_Paid = false;
    bool m_Leaving = false;
    engine::RoutineHandle m_NoTxtReveal;
    int cheatNum = 0;
    float lastCheatClickTime = 0.f;
    Leaderboard m_Board;
    engine::Ref<DynamicInfinityListRenderer> m_ScrollRender;
    // The start value lies far in the past, so the gap measured to the first tick is huge.
    double m_LastRankSound = -1e9;  // engine real time of the last "rank" tick
    RewardListenerScope m_RewardListener;
};

}  // namespace game

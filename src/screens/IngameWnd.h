/*
 * Declares the run display together with the state that carries over between calls. Events from
 * the run arrive through the Show and Set methods; some act at once, while the door's position,
 * the car and a waiting praise are stored until a later call reads them. Parts of the window are
 * held as Refs, so their accessors may return null and callers must check.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "screens/IngameRules.h"
#include "screens/SlotMachine.h"
#include "ui/ExtendImage.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class ComStar;

// The display over the road while a run is played: progress and stars, the level badge,
// money popups, praise texts, the magnet timer, the car marker, the slot machine and the
// turntable.
class IngameWnd : public Window<IngameWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"IngameWnd"};

    bool OnOpen() override;
    bool OnClose() override;

    // Called by the run controller every frame while the run is playing.
    void Step(float dt);
    // Steps the display while the run plays.
    void OnUpdate() override;

    // A gain goes to the add popup; zero and losses go to the reduce popup.
    void ShowMoneyEffect(int Money);
    void ShowPerfect(bool IsPerfect_2);
    void ShowHairInfo();
    void SetDropPos(float PosZ) { m_DropPosZ = PosZ; }
    // Null hides the marker again on the next step.
    void ShowCarUI(engine::GameObject* carPoint) { m_CarPoint = carPoint; }
    void ShowGamblingMachine(int RewardID, SlotMachine::GamblingMachineEndCallback GMEC) {
        m_Slot.ShowGamblingMachine(RewardID, std::move(GMEC));
    }
    void StopWinEffect() { m_Slot.StopWinEffect(); }
    void ShowTurntable();
    // Hides the panel only; the arrow's state is left as it is.
    void HideTurntable();
    void OnTapTurntable();
    void OnClickPauseBtn(engine::ui::PointerEventData&);
    engine::Vec2 GetPlayerPos(engine::ui::RectTransform* RT) const;
    engine::GameObject* PauseBtn() const { return m_pauseBtn.Get(); }

    // Parts of the step, public for tests.
    void UpdateLevel();
    void UpdateProgress(float progress);
    void UpdateWobble(float dt);
    void UpdateMagnet();
    void UpdateCarMarker();

    // For a runner beyond z -1000 this lies behind it, so no door holds back texts until
    // SetDropPos is called.
    float m_DropPosZ = -1000.f;
    // The next star to light, 0..2; 3 once all are lit.
    int m_starIndex = 0;
    int m_NextLevel = 0;
    // The level the badge was last built for; -1 before the first.
    int m_CurLevel = -1;
    ComboCounter m_Combo;
    BadgeWobble m_Wobble;
    TurntableArrow m_Arrow;
    SlotMachine m_Slot;
    engine::Ref<engine::GameObject> m_CarPoint;

    engine::ui::Slider* ProgressSlider() const { return m_progressSlider.Get(); }
    // An index past the last star throws std::out_of_range.
    ComStar* Star(size_t i) const { return m_comStars.at(i).Get(); }
    engine::GameObject* Panel(int i) const { return m_Panels.at(static_cast<size_t>(i)).Get(); }
    engine::ui::Text* AddMoneyText() const { return m_AddMoneyTxt.Get(); }
    engine::ui::Text* ReduceMoneyText() const { return m_ReduceMoneyTxt.Get(); }
    engine::ui::RectTransform* CarMarker() const { return m_CarRT.Get(); }

private:
    bool AnyPanelVisible() const;
    bool DoorAhead() const;
    engine::Sequence ShowGameText(engine::GameObject* obj, engine::Sequence seq);
    engine::Sequence ShowGameText2(engine::GameObject* obj, engine::Sequence seq);

    engine::Ref<engine::ui::Slider> m_progressSlider;
    std::array<engine::Ref<ComStar>, 3> m_comStars;
    engine::Ref<engine::GameObject> m_pauseBtn;
    // "PerfectPanel" .. "PerfectPanel4": 0 plain, 1 combo, 2 perfect, 3 cannot afford.
    std::array<engine::Ref<engine::GameObject>, 4> m_Panels;
    // The running praise and money sequences, kept so that the next one can stop its forerunner.
    engine::Sequence m_seq, m_seq2;
    engine::Ref<engine::ui::RectTransform> m_Level, m_Pergerss;
    std::array<engine::Ref<ExtendImage>, 4> m_ExpDataLst;
    // The bar of the current level, one of m_ExpDataLst; null outside levels 1 to 4.
    engine::Ref<ExtendImage> m_CurEIExp;
    engine::Ref<engine::ui::Text> m_LevelText, m_LevelName;
    engine::Ref<engine::ui::RectTransform> m_AddMoneyRts, m_ReduceMoneyRts;
    engine::Ref<engine::ui::Text> m_AddMoneyTxt, m_ReduceMoneyTxt;
    engine::Ref<engine::GameObject> m_Magnet;
    engine::Ref<engine::ui::Image> m_MagnetImage;
    engine::Ref<engine::ui::RectTransform> m_CarRT;
    engine::Ref<engine::GameObject> m_TurntableUI, m_TurntableImage;
    engine::Ref<engine::ui::RectTransform> m_Arrow3D;
    engine::MessageSubscription m_closePauseSubscription;
};

}  // namespace game

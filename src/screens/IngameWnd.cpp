/*
 * Ties the run display to its prefab's objects and refreshes it from the runner, the road and the
 * camera while a run plays. OnOpen looks up the parts that the other methods use, and OnUpdate
 * hands the frame time to Step only when the controller is playing and not closing. Step calls
 * UpdateLevel before UpdateWobble, since the wobble reads the level and bar chosen there. Popups
 * come from outside calls instead: money popups share m_seq2 and praise panels m_seq, and each
 * panel is hidden by the last callback of its sequence.
 */
#include "screens/IngameWnd.h"

#include "data/LanguagesManager.h"
#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "foundation/Constants.h"
#include "run/CameraManager.h"
#include "run/GameController.h"
#include "run/GameManager.h"
#include "run/RoadManager.h"
#include "screens/ComStar.h"
#include "screens/ScreenBinding.h"
#include "services/AnalyticHelper.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
struct LevelLook {
    const char* key;
    engine::Color color;
};
// The index is the runner's level, clamped to 0..4 on use. Entry 0 has an empty key and a fully
// transparent colour, so level 0 shows no name.
constexpr std::array<LevelLook, 5> kLevels{{{"", {0.f, 0.f, 0.f, 0.f}},
                                            {"ordinary", {0.996f, 0.2156f, 0.3529f, 1.f}},
                                            {"decent", {0.996f, 0.5137f, 0.f, 1.f}},
                                            {"rich", {0.996f, 0.7803f, 0.0431f, 1.f}},
                                            {"billionaire", {0.f, 0.9333f, 0.f, 1.f}}}};

// Looked up anew on each use and null without a controller or a runner, so callers check it first.
IRunner* Runner() {
    GameController* controller = GameController::Find();
    return controller ? controller->m_player.get() : nullptr;
}

void SetAlpha(engine::ui::Text* text, float a) {
    if (!text) return;
    engine::Color c = text->GetColor();
    c.a = a;
    text->SetColor(c);
}

engine::ui::RectTransform* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

bool IngameWnd::OnOpen() {
    if (UIRoot* root = UIRoot::Find(); root && root->ResourceBar()) root->ResourceBar()->Hide();
    engine::GameObject* wnd = WndObject();
    m_progressSlider = screens::FindComponent<engine::ui::Slider>(wnd, "ProgressSlider");
    m_pauseBtn = screens::Find(wnd, "PauseBtn");
    screens::SetClick(m_pauseBtn.Get(), [this](auto& e) { OnClickPauseBtn(e); });
    for (size_t i = 0; i < 3; ++i) m_comStars[i] = screens::FindComponent<ComStar>(wnd, "StarBg" + std::to_string(i + 1));
    const char* panels[] = {"PerfectPanel", "PerfectPanel2", "PerfectPanel3", "PerfectPanel4"};
    for (size_t i = 0; i < 4; ++i) m_Panels[i] = screens::Find(wnd, panels[i]);
    // Stars get their thresholds here, and UpdateProgress reads them back from the star.
    for (size_t i = 0; i < 3; ++i)
        if (auto* star = m_comStars[i].Get()) star->Threshold = IngameRules::kStarThresholds[i];
    MyDataManager::SetIsFirstInGameWnd(false);
    if (GameManager* flow = GameManager::Find())
        if (const SongData* song = flow->GetCurrentSongData()) {
            ReportParams params{{"song_id", song->SongId}, {"song_name", song->Name}, {"process", static_cast<double>(song->process)}};
            AnalyticHelper::SetPageShow("game", params, song->SongId, "");
        }
    m_Level = screens::FindComponent<engine::ui::RectTransform>(wnd, "Level");
    m_Pergerss = screens::FindComponent<engine::ui::RectTransform>(wnd, "Pergerss");
    for (size_t i = 0; i < 4; ++i) m_ExpDataLst[i] = screens::FindComponent<ExtendImage>(wnd, "Level" + std::to_string(i + 1));
    m_LevelText = screens::FindComponent<engine::ui::Text>(wnd, "LevelText");
    m_LevelName = screens::FindComponent<engine::ui::Text>(wnd, "LevelName");
    engine::GameObject* add = screens::Find(wnd, "AddMoneyPanel");
    engine::GameObject* reduce = screens::Find(wnd, "ReduceMoneyPanel");
    m_AddMoneyRts = RectOf(add);
    m_ReduceMoneyRts = RectOf(reduce);
    m_AddMoneyTxt = screens::FindComponent<engine::ui::Text>(add, "Text");
    m_ReduceMoneyTxt = screens::FindComponent<engine::ui::Text>(reduce, "Text");
    screens::SetActive(add, false);
    screens::SetActive(reduce, false);
    m_CarRT = screens::FindComponent<engine::ui::RectTransform>(wnd, "CarImage");
    m_Slot.Build(wnd);
    m_Slot.StopWinEffect();
    m_Magnet = screens::Find(wnd, "MagnetObj");
    m_MagnetImage = screens::FindComponent<engine::ui::Image>(m_Magnet.Get(), "Magnet2");
    screens::SetActive(m_Magnet.Get(), false);
    m_TurntableUI = screens::Find(wnd, "TurntableUI");
    m_TurntableImage = screens::Find(wnd, "TurntableImage");
    m_Arrow3D = screens::FindComponent<engine::ui::RectTransform>(wnd, "Arrow");
    // A fresh arrow does not run, so Step leaves it alone until ShowTurntable.
    m_Arrow = TurntableArrow{};
    screens::SetActive(m_TurntableUI.Get(), false);
    screens::SetClick(m_TurntableImage.Get(), [this](auto&) { OnTapTurntable(); });
    m_closePauseSubscription =
        engine::MessageSubscription(std::string(EMessageType::ClosePauseWndAndContinue), [](const auto&) {});
    return WindowBase::OnOpen();
}

bool IngameWnd::OnClose() {
    m_Slot.StopWinEffect();
    m_closePauseSubscription.Reset();
    return WindowBase::OnClose();
}

void IngameWnd::OnUpdate() {
    GameController* controller = GameController::Find();
    if (controller && controller->IsPlay() && !controller->m_IsClose) Step(engine::Time::DeltaTime());
}

void IngameWnd::Step(float dt) {
    UpdateLevel();
    UpdateProgress(RoadManager::Instance().GetProgress());
    UpdateWobble(dt);
    UpdateMagnet();
    m_Arrow.Step(dt);
    // After a tap the image is no longer written, so it keeps the last angle drawn.
    if (m_Arrow.m_IsRun)
        if (auto* arrow = m_Arrow3D.Get()) arrow->SetLocalEulerAngles({0.f, 0.f, m_Arrow.m_Angle});
    UpdateCarMarker();
}

// Aims one unit above the runner's position; {0, 0} stands for no runner.
engine::Vec2 IngameWnd::GetPlayerPos(engine::ui::RectTransform* RT) const {
    IRunner* player = Runner();
    if (!player || !player->Object()) return {0.f, 0.f};
    engine::Vec3 p = player->Object()->GetTransform()->Position();
    p.y += 1.f;
    return CameraManager::Instance().V3PosToViewport(p, RT);
}

void IngameWnd::UpdateLevel() {
    auto* badge = m_Level.Get();
    IRunner* player = Runner();
    if (!badge || !player) return;
    badge->SetAnchoredPosition(GetPlayerPos(badge));
    const int level = player->GetLevel();
    // The badge moves every frame, but its look is rebuilt only on a change. m_CurLevel starts at
    // -1, so level 0 or above counts as a change on the first call.
    if (level != m_CurLevel) {
        if (auto* bar = m_CurEIExp.Get()) screens::SetActive(bar->GetGameObject(), false);
        m_CurEIExp = nullptr;
        // A level outside 1..4 leaves m_CurEIExp null, which also makes UpdateWobble return early.
        if (level >= 1 && level <= 4) {
            m_CurEIExp = m_ExpDataLst[static_cast<size_t>(level - 1)];
            if (auto* bar = m_CurEIExp.Get()) screens::SetActive(bar->GetGameObject(), true);
        }
        screens::SetText(m_LevelText.Get(), std::to_string(level));
        const LevelLook& look = kLevels[static_cast<size_t>(std::clamp(level, 0, 4))];
        if (auto* name = m_LevelName.Get()) {
            name->SetText(*look.key ? UILocalization::Name(look.key) : std::string());
            name->SetColor(look.color);
            // Only a rise to 2 or more plays the bounce: 1 to 2 does, 3 to 2 does not. An earlier
            // bounce is killed first, and SetTarget ties the new one to tr so that the next Kill
            // can find it.
            if (level > m_CurLevel && level >= 2) {
                engine::Transform* tr = name->GetGameObject()->GetTransform();
                engine::Tweens::Kill(tr);
                tr->SetLocalScale(engine::Vec3(0.f));
                engine::Tweens::CreateSequence()
                    .Append(engine::Tweens::Scale(tr, 3.f, 0.1125f))
                    .Append(engine::Tweens::Scale(tr, 2.f, 0.15f))
                    .Append(engine::Tweens::Scale(tr, 1.f, 0.7f))
                    .SetTarget(tr);
            }
        }
        // Written last because the comparisons above need the old level.
        m_CurLevel = level;
    }
    if (auto* bar = m_CurEIExp.Get()) bar->SetFillAmount(std::min(player->GetCurMoneyProgress(), 1.f));
    for (auto* popup : {m_AddMoneyRts.Get(), m_ReduceMoneyRts.Get()})
        if (popup) popup->SetAnchoredPosition(GetPlayerPos(popup) + engine::Vec2{250.f, -150.f});
}

void IngameWnd::UpdateProgress(float p) {
    if (auto* slider = m_progressSlider.Get()) slider->SetValue(IngameRules::SliderValue(p));
    // With all three stars lit the index would run off the arrays.
    if (m_starIndex >= 3) return;
    ComStar* star = m_comStars[static_cast<size_t>(m_starIndex)].Get();
    // Falls back on the fixed threshold, so the star count goes on even if a star object is
    // missing.
    const float threshold = star ? star->Threshold : IngameRules::kStarThresholds[static_cast<size_t>(m_starIndex)];
    // One star at most lights per call. If progress jumps to 0.7 with no star lit, the first call
    // lights star 1 (0.33) and the next star 2 (0.66).
    if (threshold < p) {
        if (star) star->ActiveStar(true);
        // The count is only raised here: a higher one already held by the flow stays.
        if (GameManager* flow = GameManager::Find(); flow && flow->StarCount() < m_starIndex + 1)
            flow->SetStarCount(m_starIndex + 1);
        ++m_starIndex;
    }
}

void IngameWnd::UpdateWobble(float dt) {
    auto* holder = m_Pergerss.Get();
    auto* bar = m_CurEIExp.Get();
    if (!holder || !bar) return;
    // The full bar at level 4 swings; otherwise the holder is set upright, so no tilt is left over
    // when the bar drops.
    if (bar->FillAmount() >= 1.f && m_CurLevel >= 4) {
        const float angle = m_Wobble.Step(dt);
        const engine::Vec3 e = holder->LocalEulerAngles();
        holder->SetLocalEulerAngles({e.x, e.y, angle});
    } else {
        holder->SetLocalEulerAngles({0.f, 0.f, 0.f});
    }
}

void IngameWnd::UpdateMagnet() {
    engine::GameObject* magnet = m_Magnet.Get();
    if (!magnet) return;
    GameController* controller = GameController::Find();
    IMagnet* mf = controller ? controller->m_MF.get() : nullptr;
    const bool on = mf && mf->IsMagnet();
    screens::SetActive(magnet, on);
    // The fill shrinks as the magnet runs: progress 0.25 leaves 0.75.
    if (on)
        if (auto* fill = m_MagnetImage.Get()) fill->SetFillAmount(1.f - mf->GetCurProgess());
}

void IngameWnd::UpdateCarMarker() {
    auto* marker = m_CarRT.Get();
    if (!marker) return;
    engine::GameObject* car = m_CarPoint.Get();
    screens::SetActive(marker->GetGameObject(), car != nullptr);
    if (!car) return;
    const engine::Vec3 carPos = car->GetTransform()->Position();
    float cameraZ = 0.f;
    if (auto* cam = CameraManager::Instance().GetCamera()) cameraZ = cam->GetGameObject()->GetTransform()->Position().z;
    // A car at z 150 with the camera at 100 gives d = 20 and a scale of 0.8; at 30 or less ahead
    // the scale stays 1.
    const float d = carPos.z - cameraZ - 30.f;
    marker->SetLocalScale(engine::Vec3(IngameRules::CarMarkerScale(d)));
    marker->SetAnchoredPosition(CameraManager::Instance().V3PosToViewport(carPos, marker));
}

void IngameWnd::ShowMoneyEffect(int Money) {
    auto* add = m_AddMoneyRts.Get();
    auto* reduce = m_ReduceMoneyRts.Get();
    if (!add || !reduce) return;
    // Both popups are hidden first: ShowGameText2 kills the running sequence without completing
    // it, so the callback that would have hidden the other popup never comes.
    screens::SetActive(add->GetGameObject(), false);
    screens::SetActive(reduce->GetGameObject(), false);
    const std::string text = IngameRules::MoneyPopupText(Money);
    if (Money > 0) {
        screens::SetText(m_AddMoneyTxt.Get(), text);
        m_seq2 = ShowGameText2(add->GetGameObject(), m_seq2);
    } else {
        screens::SetText(m_ReduceMoneyTxt.Get(), text);
        m_seq2 = ShowGameText2(reduce->GetGameObject(), m_seq2);
    }
}

engine::Sequence IngameWnd::ShowGameText2(engine::GameObject* obj, engine::Sequence seq) {
    seq.Kill(false);
    engine::ui::Text* text = screens::FirstText(obj);
    // The last run faded the text to 0, so it must be made opaque again before the popup is shown.
    SetAlpha(text, 1.f);
    obj->SetActive(true);
    engine::Transform* tr = obj->GetTransform();
    tr->SetLocalScale(engine::Vec3(0.9f));
    engine::Ref<engine::GameObject> ref(obj);
    engine::Sequence next = engine::Tweens::CreateSequence();
    next.Append(engine::Tweens::Scale(tr, 1.1f, 0.1125f)).Append(engine::Tweens::Scale(tr, 1.f, 0.075f));
    if (text) next.Append(engine::Tweens::Fade(text, 0.f, 0.5f));
    next.AppendCallback([ref] { screens::SetActive(ref.Get(), false); });
    return next;
}

bool IngameWnd::AnyPanelVisible() const {
    for (const auto& p : m_Panels)
        if (p && p->ActiveInHierarchy()) return true;
    return false;
}

bool IngameWnd::DoorAhead() const {
    GameController* controller = GameController::Find();
    IRunner* player = Runner();
    if (!controller || !player) return false;
    return IngameRules::DoorHoldsText(m_DropPosZ, player->GetPosZ(), controller->m_ActorSpeed);
}

// Each pickup is counted even while a panel is up, and the strongest request waits in m_NextLevel:
// a combo (1) asked for then is shown by the next call that finds the panels free, even if that
// call itself asks for 0.
void IngameWnd::ShowPerfect(bool IsPerfect_2) {
    const int level = m_Combo.Request(IsPerfect_2, engine::Time::GameTime());
    m_NextLevel = std::max(m_NextLevel, level);
    if (AnyPanelVisible()) return;
    if (m_NextLevel == 2)
        m_seq = ShowGameText(m_Panels[2].Get(), m_seq);
    else if (m_NextLevel == 1)
        m_seq = ShowGameText(m_Panels[1].Get(), m_seq);
    // Cleared even when a door ahead kept ShowGameText from showing anything, so that praise is
    // dropped, not delayed.
    m_NextLevel = 0;
}

void IngameWnd::ShowHairInfo() {
    if (AnyPanelVisible()) return;
    m_seq = ShowGameText(m_Panels[3].Get(), m_seq);
    // Praise still waiting is given up in favour of this text.
    m_NextLevel = 0;
}

engine::Sequence IngameWnd::ShowGameText(engine::GameObject* obj, engine::Sequence seq) {
    // Returns the old sequence untouched, so the caller's handle still controls it.
    if (!obj || DoorAhead()) return seq;
    seq.Kill(false);
    engine::ui::Text* text = screens::FirstText(obj);
    SetAlpha(text, 0.f);
    obj->SetActive(true);
    engine::Transform* tr = obj->GetTransform();
    tr->SetLocalScale(engine::Vec3(0.f));
    // The growth runs beside the sequence and lasts as long as it: 0.4 + 2.2 = 2.6 s of fading, or
    // the plain 2.6 s interval for a panel without text.
    engine::Tweens::Scale(tr, 2.5f, 2.6f);
    engine::Ref<engine::GameObject> ref(obj);
    engine::Sequence next = engine::Tweens::CreateSequence();
    if (text) next.Append(engine::Tweens::Fade(text, 1.f, 0.4f)).Append(engine::Tweens::Fade(text, 0.f, 2.2f));
    else next.AppendInterval(2.6f);
    next.AppendCallback([ref] { screens::SetActive(ref.Get(), false); });
    return next;
}

void IngameWnd::ShowTurntable() {
    screens::SetActive(m_TurntableUI.Get(), true);
    m_Arrow.Show();
}

void IngameWnd::HideTurntable() { screens::SetActive(m_TurntableUI.Get(), false); }

void IngameWnd::OnTapTurntable() {
    const float angle = m_Arrow.Tap();
    // The angle is stored before TurntableEnd, so whatever that call sets off can read the new
    // value.
    if (GameController* controller = GameController::Find()) controller->m_TurntableAngle = angle;
    RoadManager::Instance().TurntableEnd();
}

void IngameWnd::OnClickPauseBtn(engine::ui::PointerEventData&) {
    if (GameManager* flow = GameManager::Find()) flow->GamePause();
}

}  // namespace game

/*
 * Shows start-up progress: opening finds the bar's parts, fits the background and draws zero, and
 * later values pass through UpdateSlider to the shared bar geometry.
 */
#include "screens/StartUpWnd.h"

#include "engine/core/Engine.h"
#include "foundation/Utils.h"
#include "screens/LoadingBar.h"
#include "screens/ScreenBinding.h"

namespace game {

bool StartUpWnd::OnOpen() {
    engine::GameObject* root = WndObject();
    _percent = screens::FindComponent<engine::ui::Text>(root, "Percent");
    _fill = screens::FindComponent<engine::ui::RectTransform>(root, "Fill");
    if (auto* fig = screens::Find(root, "XiaoRen")) m_XiaoRen = fig->GetTransform();
    m_BgRts = screens::FindComponent<engine::ui::RectTransform>(root, "Bg");
    const auto& input = engine::Engine::Instance().GetInput();
    FitBackground(input.ScreenWidth(), input.ScreenHeight());
    UpdateSlider(0.f);
    return WindowBase::OnOpen();
}

void StartUpWnd::FitBackground(int screenWidth, int screenHeight) {
    auto* bg = m_BgRts.Get();
    if (!bg || !Utils::IsPad(screenWidth, screenHeight)) return;
    const engine::Vec2 size = bg->SizeDelta();
    // Guards the division below.
    if (size.x <= 0.f) return;
    const float w = static_cast<float>(screenWidth);
    // Fills the screen width and keeps the proportions: a 600 by 1200 background on a 1536 wide
    // screen becomes 1536 by 3072.
    bg->SetSizeDelta({w, w / size.x * size.y});
    bg->SetAnchoredPosition({0.f, -57.f});
}

void StartUpWnd::UpdateSlider(float value) {
    // Without the figure, neither the fill nor the percentage is updated.
    if (!m_XiaoRen) return;
    LoadingBarGeometry::Apply(value, _fill.Get(), m_XiaoRen.Get(), _percent.Get());
}

}  // namespace game

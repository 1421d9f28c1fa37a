#include "screens/DownloadWnd.h"

#include "foundation/EngineLog.h"
#include "run/GameManager.h"
#include "screens/LoadingBar.h"
#include "screens/ScreenBinding.h"
#include "screens/StartUpWnd.h"
#include "services/AdsManager.h"

namespace game {

bool DownloadWnd::OnOpen() {
    if (auto* ads = AdsManager::Find()) ads->ShowBanner();
    engine::GameObject* root = WndObject();
    _backBtn = screens::Find(root, "BackBtn");
    _percentText = screens::FindComponent<engine::ui::Text>(root, "Percent");
    _fill = screens::FindComponent<engine::ui::RectTransform>(root, "Fill");
    if (auto* fig = screens::Find(root, "XiaoRen")) m_XiaoRen = fig->GetTransform();
    screens::SetClick(_backBtn.Get(), [this](engine::ui::PointerEventData&) { OnClickBack(); });
    SetBackBtnActive(false);
    return WindowBase::OnOpen();
}

void DownloadWnd::OnClickBack() {
    EngineLog::Error("Back Songlist");
    if (auto* flow = GameManager::Find()) flow->LoadFailAndBack(false);
}

void DownloadWnd::UpdateSlider(float value) {
    if (!m_XiaoRen) return;
    LoadingBarGeometry::Apply(value, _fill.Get(), m_XiaoRen.Get(), _percentText.Get());
}

void DownloadWnd::SetBackBtnActive(bool Is) { screens::SetActive(_backBtn.Get(), Is); }

void SliderUI::UpdateSlider(float value) {
    if (auto downloadWnd = DownloadWnd::Live()) downloadWnd->UpdateSlider(value);
    if (auto startUpWnd = StartUpWnd::Live()) startUpWnd->UpdateSlider(value);
}

void SliderUI::CloseSliderUI() {
    if (auto downloadWnd = DownloadWnd::Live()) downloadWnd->Close();
    if (auto startUpWnd = StartUpWnd::Live()) startUpWnd->Close();
}

}  // namespace game

/*
 * Runs a waiting overlay that ends by timer or by SetClose. Show raises needClose when its time is
 * up but leaves the window open, so its caller polls NeedClose and then calls SetClose;
 * ShowThenAutoClose closes the window itself. Both timers are routines started on the
 * ControlHelper that OnOpen attaches.
 */
#include "screens/AdWatingWnd.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/ControlHelper.h"
#include "foundation/Utils.h"
#include "screens/ScreenBinding.h"
#include "ui/UIGlobalFunc.h"

namespace game {

void AdWatingWnd::Show(float time) {
    OpenWnd<AdWatingWnd>();
    auto wnd = Live();
    if (!wnd) return;
    ControlHelper* helper = wnd->controlHelper.Get();
    if (!helper) return;
    // Show may be called again on a window that is still live; the earlier loading animation must
    // end before another starts.
    wnd->m_LoadingCor.Stop();
    if (m_LoadingTextureMat) wnd->m_LoadingCor = helper->StartRoutine(Utils::LoadingTexture(m_LoadingTextureMat, 0.03f));
    helper->StartRoutine(wnd->AutoClose(time, false));
}

void AdWatingWnd::ShowThenAutoClose(float time) {
    OpenWnd<AdWatingWnd>();
    auto wnd = Live();
    if (!wnd) return;
    if (ControlHelper* helper = wnd->controlHelper.Get()) helper->StartRoutine(wnd->AutoClose(time, true));
}

void AdWatingWnd::SetClose() {
    auto wnd = Live();
    if (!wnd) return;
    // Lets an AutoClose that is still waiting leave its loop.
    wnd->needClose = true;
    wnd->m_LoadingCor.Stop();
    wnd->m_LoadingCor = {};
    wnd->Close();
}

bool AdWatingWnd::NeedClose() {
    auto wnd = Live();
    // No live window counts as closed, so a polling caller does not wait for one that is gone.
    return !wnd || wnd->needClose;
}

bool AdWatingWnd::OnOpen() {
    engine::GameObject* root = WndObject();
    if (auto* own = OwnCanvas())
        if (auto* canvas = root->GetComponent<engine::ui::Canvas>()) canvas->sortingLayerName = own->sortingLayerName;
    needClose = false;
    if (auto* image = screens::FindComponent<engine::ui::Image>(root, "LoadingImg")) {
        const std::string name = image->Material().empty() ? "AdWaitingLoading" : image->Material();
        m_LoadingTextureMat = engine::MaterialLibrary::Instance().Find(name);
        if (!m_LoadingTextureMat) {
            m_LoadingTextureMat = std::make_shared<engine::Material>();
            engine::MaterialLibrary::Instance().Add(name, m_LoadingTextureMat);
        }
    }
    controlHelper = ControlHelper::Attach(root);
    return WindowBase::OnOpen();
}

engine::Routine AdWatingWnd::AutoClose(float time, bool closeDirectly) {
    float remaining = time;
    // A time of 0 or less skips the loop, and needClose is raised without waiting a frame.
    while (remaining > 0.f && !needClose) {
        remaining -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    needClose = true;
    if (closeDirectly) SetClose();
}

}  // namespace game

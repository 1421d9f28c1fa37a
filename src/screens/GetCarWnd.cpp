#include "screens/GetCarWnd.h"

#include "engine/core/Templates.h"
#include "resources/ResmgrNative.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"

namespace game {

bool GetCarWnd::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::KeepOriginal);
    engine::GameObject* wnd = WndObject();
    m_CloseBtn = screens::Find(wnd, "CloseBtn");
    m_CloseLine = screens::Find(wnd, "CloseLine");
    m_CarImage = screens::Find(wnd, "IconImage");
    screens::SetClick(m_CloseBtn.Get(), [this](auto&) { OnClickCloseBtn("401"); });
    screens::SetClick(m_CloseLine.Get(), [this](auto&) { OnClickCloseBtn("402"); });
    m_adBtn = screens::Find(wnd, "AdBtn");
    m_Rotation = -90.f;
    screens::PlaySound("reward_car");
    screens::SetActive(m_CloseBtn.Get(), false);
    screens::SetActive(m_CloseLine.Get(), false);
    m_CloseReveal = screens::After(2.f, [button = m_CloseBtn, line = m_CloseLine] {
        screens::SetActive(button.Get(), true);
        screens::SetActive(line.Get(), true);
    });
    return WindowBase::OnOpen();
}

bool GetCarWnd::OnClose() {
    ++*m_Opening;
    m_CloseReveal.Stop();
    m_RewardListener.Release();
    return WindowBase::OnClose();
}

void GetCarWnd::SetCarData(const ActorDataCarData& CarID, CarCallback ADCCB, CarCallback CloseCCB) {
    m_CarData = CarID;
    m_AdCB = std::move(ADCCB);
    m_CloseCCB = std::move(CloseCCB);
    screens::OnButton(m_adBtn.Get(), [this] {
        screens::PlaySound("button_2");
        AnalyticHelper::SetButtonClick("001", "GetCarWnd", m_CarData ? m_CarData->Id : 0);
        m_RewardListener.Set([this] { OnReward(); });
        if (auto* ads = AdsManager::GetOrCreate()) ads->TryShowRewardAds("reward", "getcar", "getcar", {}, true);
    });
    const std::string path = "Car/" + CarID.Model;
    std::weak_ptr<int> opening = m_Opening;
    const int stamp = *m_Opening;
    engine::Ref<engine::GameObject> parent = m_CarImage;
    ResmgrNative::Instance().PreLoadObject(path, [opening, stamp, parent](std::shared_ptr<const engine::ObjectTemplate> obj) {
        // A load that lands after its window closed, or after a newer opening, is dropped.
        auto live = opening.lock();
        if (!obj || !live || *live != stamp || !parent || !Live()) return;
        engine::GameObject* car = engine::Templates::Instantiate(*obj, parent->GetTransform());
        if (!car) return;
        SetLayer(car, 5);
        car->GetTransform()->SetLocalPosition({0.f, -130.f, -300.f});
        car->GetTransform()->SetLocalScale(engine::Vec3(108.f));
        car->GetTransform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
        GetOrCreate()->m_Car = car;
    });
}

void GetCarWnd::SetLayer(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->SetLayer(layer);
    auto* tr = obj->GetTransform();
    for (size_t i = 0; i < tr->ChildCount(); ++i) SetLayer(tr->GetChild(i)->GetGameObject(), layer);
}

void GetCarWnd::Step(float dt) {
    auto* car = m_Car.Get();
    if (!car) return;
    m_Rotation += dt * m_AutoRotationSpeed;
    car->GetTransform()->SetLocalEulerAngles({0.f, m_Rotation, 0.f});
}

void GetCarWnd::OnReward() {
    if (m_CarData) m_CarData->SetIsUnLock(true);
    CarCallback cb = m_AdCB;
    CloseFogAndPanel();
    if (cb) cb();
}

void GetCarWnd::OnClickCloseBtn(const char* buttonId) {
    AnalyticHelper::SetButtonClick(buttonId, "GetCarWnd", m_CarData ? m_CarData->Id : 0);
    screens::PlaySound("button_3");
    CarCallback cb = m_CloseCCB;
    CloseFogAndPanel();
    if (cb) cb();
}

void GetCarWnd::CloseFogAndPanel() { Close(); }

}  // namespace game

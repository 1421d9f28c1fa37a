#include "screens/GetDiamondWnd.h"

#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "ui/WindowManager.h"

namespace game {

void GetDiamondWnd::QueueOffer(std::function<void()> retry) {
    std::shared_ptr<GetDiamondWnd> wnd = GetOrCreate();
    std::weak_ptr<GetDiamondWnd> weak = wnd;
    WindowManager::AddPopWnd(wnd, PopListType::getDiamondWnd, [weak, retry = std::move(retry)] {
        if (auto w = weak.lock()) w->AdsCallBack = retry;
    });
    WindowManager::GetPopWnd(PopListType::getDiamondWnd);
}

bool GetDiamondWnd::OnOpen() {
    engine::GameObject* wnd = WndObject();
    _getDiamondPanel = screens::Find(wnd, "GetDiamondPanel");
    engine::GameObject* panel = _getDiamondPanel.Get();
    _closeBtn = screens::Find(panel, "CloseBtn");
    _getDiamondBtn = screens::Find(panel, "GetDiamondBtn");
    _vipGetDiamondBtn = screens::Find(panel, "VipGetDiamondBtn");
    _openVipBtn = screens::Find(panel, "OpenVipBtn");
    _vipBtnPanel = screens::Find(wnd, "VipBtnPanel");
    screens::SetClick(_closeBtn.Get(), [this](auto&) {
        screens::PlaySound("button_3");
        Close();
    });
    screens::SetClick(_getDiamondBtn.Get(), [this](auto&) { GetDiamondReward(); });
    screens::SetClick(_vipGetDiamondBtn.Get(), [this](auto&) { GetDiamondReward(); });
    // Membership is not sold here: the button stays inert.
    screens::SetClick(_openVipBtn.Get(), [](auto&) {});
    screens::SetActive(_getDiamondPanel.Get(), true);
    screens::SetActive(_vipBtnPanel.Get(), false);
    return WindowBase::OnOpen();
}

bool GetDiamondWnd::OnClose() {
    AdsCallBack = nullptr;
    m_RewardListener.Release();
    return WindowBase::OnClose();
}

void GetDiamondWnd::GetDiamondReward() {
    screens::PlaySound("button_2");
    AdsManager* ads = AdsManager::GetOrCreate();
    if (!ads) return;
    // The reward belongs to this opening only: the close takes it back.
    m_RewardListener.Set([this] { OnReward(); });
    ads->TryShowRewardAds("getDiamond", "getDiamond", "getDiamond", {}, true);
}

void GetDiamondWnd::OnReward() {
    SongGlobalFunc::AddDiamond(kRewardDiamonds);
    // The retry may open another window; take it before closing clears it.
    std::function<void()> retry = AdsCallBack;
    if (retry) retry();
    Close();
}

}  // namespace game

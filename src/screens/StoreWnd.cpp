/*
 * Drives the store window, which takes the prepare window's place while it is open. Opening finds
 * the controls by name, hides the prepare window and sets which buttons respond; closing drops the
 * item callbacks, shows the prepare window again and sends two messages. Items add themselves to
 * the window's SwitchOutline list when they start, so the window can reach them without searching.
 */
#include "screens/StoreWnd.h"

#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/ui/Selectable.h"
#include "foundation/Constants.h"
#include "screens/PrepareWnd.h"
#include "screens/ScreenBinding.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/PagedScrollRect.h"
#include "ui/UIRoot.h"

namespace game {

// An item that starts while no store window is live never joins the outline list, though its
// select button still works. The callback holds a bare pointer to the item.
void StoreItem::Start() {
    if (auto storeWnd = StoreWnd::Live()) storeWnd->SwitchOutline.push_back([this](int id) { SwitchOutline(id); });
    if (engine::ui::Button* button = SelectBtn.Get())
        m_selectSubscription = engine::ui::UIEventSubscription(button->onClick, [this] { SelectFunc(); });
}

bool StoreWnd::OnOpen() {
    _skinMaxPage = 0;
    engine::GameObject* wnd = WndObject();
    engine::GameObject* scroll = screens::Find(wnd, "Scroll View");
    scrollRectBase = scroll ? scroll->GetComponent<ScrollRectBase>() : nullptr;
    engine::GameObject* dots = screens::Find(wnd, "PageIndex");
    NavigationCs = dots ? dots->GetComponent<Navigation>() : nullptr;
    engine::GameObject* contentObj = screens::Find(wnd, "Content");
    content = contentObj ? contentObj->GetTransform() : nullptr;
    _content = content;
    engine::GameObject* item = screens::Find(wnd, "Item");
    _baseItem = item ? item->GetComponent<StoreItem>() : nullptr;
    _closeBtn = screens::Find(wnd, "CloseButton");
    _diamondBtn = screens::Find(wnd, "DiamondButton");
    _adsBtn = screens::Find(wnd, "ADSButton");
    _useBtn = screens::Find(wnd, "UseButton");
    _useText = screens::Find(wnd, "Use");
    _usedBtn = screens::Find(wnd, "UsedButton");
    _getDiamondBtn = screens::Find(wnd, "GetDiamondBtn");
    screens::OnButton(_getDiamondBtn.Get(), [this] { GetDiamondReward(); });
    if (UIRoot* root = UIRoot::Find(); root && root->ResourceBar()) root->ResourceBar()->Show();
    screens::OnButton(_closeBtn.Get(), [this] { CloseBtn(); });
    // The store sells nothing yet: its action buttons answer without effect.
    for (auto* button : {_diamondBtn.Get(), _adsBtn.Get(), _useBtn.Get()}) screens::OnButton(button, [] {});
    if (auto prepareWnd = PrepareWnd::Live()) prepareWnd->Hide();
    _storeItemList.clear();
    AnalyticHelper::SetPageShow("store", std::nullopt, 0, "");
    MyDataManager::SetShowShopRedPoint(false);
    // The reward button has its handler by now but stays hidden until something shows it;
    // SwitchActiveBtn does not touch it.
    screens::SetActive(_getDiamondBtn.Get(), false);
    engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::InputIsEnable), false);
    return WindowBase::OnOpen();
}

bool StoreWnd::OnClose() {
    // Drops the callbacks with their bare item pointers, so none of them can be called through
    // this list after closing.
    SwitchOutline.clear();
    if (auto prepareWnd = PrepareWnd::Live()) prepareWnd->Show();
    engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::InitRandom), false);
    engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::ChangeModel), false);
    return WindowBase::OnClose();
}

// The registered function captures nothing from the window, so it can still run after the store
// has closed.
void StoreWnd::GetDiamondReward() {
    // Only registers the reward: the advertisement itself is asked for elsewhere.
    RewardListenerScope::SetPurchaseReward([] { SongGlobalFunc::AddDiamond(kRewardDiamonds); });
}

// Shows the given button and hides the other two. Null, or a button outside these three, hides
// them all.
void StoreWnd::SwitchActiveBtn(engine::GameObject* button) {
    for (auto* b : {_diamondBtn.Get(), _adsBtn.Get(), _useBtn.Get()}) screens::SetActive(b, b == button);
}

// Does nothing unless both the dots and the scroll area were found on opening.
void StoreWnd::RefreshPageDots() {
    if (Navigation* dots = NavigationCs.Get(); dots && scrollRectBase) dots->RefreshPoint(scrollRectBase->GetPageCurrentIndex());
}

}  // namespace game

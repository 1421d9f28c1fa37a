#include "screens/InstallShop.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "run/RunScreens.h"
#include "screens/ActorItemCard.h"
#include "screens/GetDiamondWnd.h"
#include "screens/GetRewardWnd.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/Reward.h"
#include "screens/ShopWnd.h"
#include "screens/StoreWnd.h"
#include "ui/PagedScrollRect.h"
#include "ui/ScrollViewAutoCentered.h"
#include "ui/UIGlobalFunc.h"

namespace game {

namespace {

struct ShopWindowOps {
    std::function<void(std::function<void()>)> open;
    std::function<bool()> exists;
    std::function<void()> close;
    std::function<void(const std::string&)> preload;
};

template <class T>
ShopWindowOps ShopOpsOf() {
    return {[](std::function<void()> action) { OpenWnd<T>(action); }, [] { return T::Exist(); },
            [] {
                if (T::Exist()) T::Instance()->Close();
            },
            [](const std::string& name) { T::PreLoad(name); }};
}

const ShopWindowOps* ShopOps(const std::string& name) {
    static const std::map<std::string, ShopWindowOps> windows{
        {"GetDiamondWnd", ShopOpsOf<GetDiamondWnd>()},
        {"GetRewardWnd", ShopOpsOf<GetRewardWnd>()},
        {"ShopWnd", ShopOpsOf<ShopWnd>()},
        {"StoreWnd", ShopOpsOf<StoreWnd>()},
    };
    auto it = windows.find(name);
    return it == windows.end() ? nullptr : &it->second;
}

void RegisterShopComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    r.Register<Reward>("Reward")
        .Field("Texts", &Reward::Texts)
        .Field("OutlineTexts", &Reward::OutlineTexts)
        .Field("RewardPercentImg", &Reward::RewardPercentImg)
        .Field("RewardIconImgs", &Reward::RewardIconImgs);
    r.Register<StoreItem>("StoreItem")
        .Field("Id", &StoreItem::Id)
        .Field("Outline", &StoreItem::Outline)
        .Field("QuestionMark", &StoreItem::QuestionMark)
        .Field("SelectBtn", &StoreItem::SelectBtn);
    RegisterPagedScrollComponents();
    r.Register<ScrollViewAutoCentered>("ScrollViewAutoCentered")
        .Field("m_content", &ScrollViewAutoCentered::m_content)
        .Field("m_scrollView", &ScrollViewAutoCentered::m_scrollView)
        .Field("m_viewport", &ScrollViewAutoCentered::m_viewport)
        .Field("m_spaceX", &ScrollViewAutoCentered::m_spaceX)
        .Field("m_itemWidth", &ScrollViewAutoCentered::m_itemWidth)
        .Field("m_itemHeight", &ScrollViewAutoCentered::m_itemHeight)
        .Field("m_spaceBottom", &ScrollViewAutoCentered::m_spaceBottom)
        .Field("m_poolCount", &ScrollViewAutoCentered::m_poolCount)
        .Field("m_usedIndexInPoolMax", &ScrollViewAutoCentered::m_usedIndexInPoolMax)
        .Field("m_waitSeconds", &ScrollViewAutoCentered::m_waitSeconds);
    ScrollViewAutoCentered::CardFactory() = [](engine::Transform* parent) -> std::unique_ptr<UIScrollViewItem> {
        return UIItem::Create<ActorItemCard>(parent);
    };
}

}  // namespace

void InstallShopScreens() {
    RegisterShopComponents();
    RunScreens& s = RunScreens::Instance();
    // Names the shop does not own go on to whoever installed the call before.
    s.openWnd = [prev = s.openWnd](const std::string& name, std::function<void()> action) {
        if (const ShopWindowOps* ops = ShopOps(name)) ops->open(std::move(action));
        else if (prev) prev(name, std::move(action));
    };
    s.wndExists = [prev = s.wndExists](const std::string& name) {
        if (const ShopWindowOps* ops = ShopOps(name)) return ops->exists();
        return prev ? prev(name) : false;
    };
    s.closeWnd = [prev = s.closeWnd](const std::string& name) {
        if (const ShopWindowOps* ops = ShopOps(name)) ops->close();
        else if (prev) prev(name);
    };
    s.preloadWnd = [prev = s.preloadWnd](const std::string& name) {
        if (const ShopWindowOps* ops = ShopOps(name)) ops->preload(name);
        else if (prev) prev(name);
    };
    s.queueDiamondOffer = &GetDiamondWnd::QueueOffer;
    ScrollRectBase::PageDotsRefresher() = [] {
        if (StoreWnd::Exist()) StoreWnd::Instance()->RefreshPageDots();
    };
}

}  // namespace game

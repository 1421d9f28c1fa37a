/*
 * Registers the shop's components and plugs the shop into two lower layers. The run gets a way to
 * queue the diamond offer, and the general scroll views in the ui layer get a card factory and a
 * page-dot refresher, so they need not know ActorItemCard or StoreWnd. ShopWindowsByName is
 * separate from that and feeds the shared window registry.
 */
#include "screens/InstallShop.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "run/RunScreens.h"
#include "screens/ActorItemCard.h"
#include "screens/GetDiamondWnd.h"
#include "screens/GetRewardWnd.h"
#include "screens/NamedWindows.h"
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

// Besides the field lists, this sets the card factory, so the scroll view type and the maker of
// its cards become available together.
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
    // CardFactory() gives access to a shared slot, so this assignment replaces the factory for
    // every ScrollViewAutoCentered, not for a single view. Another kind of card would need a slot
    // of its own.
    ScrollViewAutoCentered::CardFactory() = [](engine::Transform* parent) -> std::unique_ptr<UIScrollViewItem> {
        return UIItem::Create<ActorItemCard>(parent);
    };
}

}  // namespace

NamedWindowTable ShopWindowsByName() {
    return {
        {"GetDiamondWnd", NamedWindow<GetDiamondWnd>()},
        {"GetRewardWnd", NamedWindow<GetRewardWnd>()},
        {"ShopWnd", NamedWindow<ShopWnd>()},
        {"StoreWnd", NamedWindow<StoreWnd>()},
    };
}

void InstallShopScreens() {
    RegisterShopComponents();
    RunScreens& s = RunScreens::Instance();
    s.queueDiamondOffer = &GetDiamondWnd::QueueOffer;
    // The refresher is likewise shared by the scroll rects. It finds the store at call time, so
    // scrolling elsewhere while the store is closed is harmless.
    ScrollRectBase::PageDotsRefresher() = [] {
        if (auto storeWnd = StoreWnd::Live()) storeWnd->RefreshPageDots();
    };
}

}  // namespace game

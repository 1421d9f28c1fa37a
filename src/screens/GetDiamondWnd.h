#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "services/AdsManager.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}

namespace game {

// The offer that opens when a purchase lacks diamonds: 1000 diamonds for a rewarded
// advertisement, after which the purchase that failed is tried again.
class GetDiamondWnd : public Window<GetDiamondWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"GetDiamondWnd"};
    static constexpr int kRewardDiamonds = 1000;

    // Queues a fresh offer (or the open one) with the purchase's retry and opens the
    // queue's first window.
    static void QueueOffer(std::function<void()> retry);

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
    bool OnOpen() override;
    bool OnClose() override;

    void GetDiamondReward();
    // The advertisement paid: diamonds, the retry, then the offer closes.
    void OnReward();

    // Handed over by the queue's open action; dropped when the window closes.
    std::function<void()> AdsCallBack;
    // Kept for callers that want to know about the close; the window itself never runs it.
    std::function<void()> CloseAction;

private:
    RewardListenerScope m_RewardListener;
    engine::Ref<engine::GameObject> _getDiamondPanel, _closeBtn, _getDiamondBtn, _vipGetDiamondBtn, _openVipBtn,
        _vipBtnPanel;
};

}  // namespace game

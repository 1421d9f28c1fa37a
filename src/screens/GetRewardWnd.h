#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "data/ActorTables.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "services/AdsManager.h"
#include "ui/Window.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

class RewardData;

// The pop-up of a player-level reward: diamonds taken at once or after a rewarded
// advertisement, after which the settlement goes on to the next song. Its close button
// shows after 2 s and turns usable once it has faded in.
class GetRewardWnd : public Window<GetRewardWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"GetRewardWnd"};
    static constexpr int kShopChangeDiamonds = 500;
    static constexpr int kLargeActorIcon = 3012;

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Popup; }
    bool OnOpen() override;
    bool OnClose() override;

    void OnClickCloseBtn();
    void CloseFogAndPanel();

    // Filling in a reward row (the developer console opens the window without one).
    void InitRewardPop(std::shared_ptr<const RewardData> row);
    void ShowRewardFrame(const RewardData& row);
    void GetDiamondLevelReward(const RewardData& row, int shopChangeDiamond);
    void ShowButton(int adv);
    void CheckUnlockType();
    void SetImage();
    void SetDiamondTxt();
    void SetActorData(const ActorData& actor) { m_actorData = actor; }

    const RewardData* Reward() const { return m_RewardData.get(); }
    engine::ui::CanvasGroup* CloseButtonGroup() const { return m_CloseBtnCG.Get(); }

    std::function<void()> CloseAction;

private:
    void Grant(int diamonds);

    std::shared_ptr<const RewardData> m_RewardData;
    std::optional<ActorData> m_actorData;
    engine::Ref<engine::GameObject> _closeBtn, _getBtn, _adBtn, _diamondContent, _shopContent;
    engine::RoutineHandle m_CloseReveal;
    RewardListenerScope m_RewardListener;
    engine::Ref<engine::ui::CanvasGroup> m_CloseBtnCG;
    engine::Ref<engine::ui::Text> m_diamondTxt;
};

}  // namespace game

#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "services/AdsManager.h"
#include "ui/Window.h"

namespace game {

// The home window before a run: song name, start, song list, shop, settings and the
// extra-money advertisement.
class PrepareWnd : public Window<PrepareWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"PrepareWnd"};

    ECanvasLayer CanvasLayer() const override { return ECanvasLayer::Main; }
    bool OnOpen() override;
    bool OnClose() override;

    // The start-game sequence, one step per frame; it must outlive the home window, so it
    // runs on the run controller's object (the UI root's without one).
    static engine::Routine StartGame();
    static void RunStartGame();

    void UpdateSongNameText();
    void OnClickSonglistBtn(engine::ui::PointerEventData&);
    void OnClickShopBtn(engine::ui::PointerEventData&);
    void OnClickRewardADBtn(engine::ui::PointerEventData&);
    void OnClickSettingBtn(engine::ui::PointerEventData&);
    void OnClickStartBtn(engine::ui::PointerEventData&) { RunStartGame(); }
    // The reward of the extra-money advertisement.
    void GrantRewardMoney();

private:
    RewardListenerScope m_RewardListener;
};

}  // namespace game

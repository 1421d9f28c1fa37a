#include "screens/GetRewardWnd.h"

#include "data/GameTables.h"
#include "data/MyDataManager.h"
#include "data/SongDataManager.h"
#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameLog.h"
#include "foundation/TextFormat.h"
#include "resources/SpriteManager.h"
#include "run/GameManager.h"
#include "screens/ScreenBinding.h"
#include "screens/SettlementWnd.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIRoot.h"

namespace game {

namespace {

const SongData* CurrentSong() {
    GameManager* flow = GameManager::Find();
    return flow ? flow->GetCurrentSongData() : nullptr;
}

// The close button waits 3 s, fades in over 1 s and only then takes taps.
engine::Routine FadeInCloseButton(engine::Ref<engine::ui::CanvasGroup> group) {
    co_await engine::Seconds(3.f);
    engine::ui::CanvasGroup* cg = group.Get();
    if (!cg) co_return;
    engine::Tweens::Fade(cg, 1.f, 1.f).OnComplete([group] {
        if (engine::ui::CanvasGroup* done = group.Get()) done->interactable = true;
    });
}

}  // namespace

bool GetRewardWnd::OnOpen() {
    SetWinStyle(WinStyle() + WindowStyle::KeepOriginal);
    engine::GameObject* wnd = WndObject();
    _closeBtn = screens::Find(wnd, "CloseBtn");
    if (auto* listener = EventTriggerListener::Get(_closeBtn.Get()))
        listener->onPointerClick = [this](auto&) { OnClickCloseBtn(); };
    m_CloseBtnCG = _closeBtn ? _closeBtn->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    if (UIRoot* root = UIRoot::Find(); root && m_CloseBtnCG) root->StartRoutine(FadeInCloseButton(m_CloseBtnCG));
    _getBtn = screens::Find(wnd, "GetBtn");
    _adBtn = screens::Find(wnd, "AdBtn");
    _diamondContent = screens::Find(wnd, "DiamondContent");
    _shopContent = screens::Find(wnd, "ShopContent");
    m_CloseReveal = screens::After(2.f, [closeBtn = _closeBtn] { screens::SetActive(closeBtn.Get(), true); });
    const SongData* song = CurrentSong();
    ReportParams params{{"song_id", song ? song->SongId : 0},
                        {"song_name", song ? song->Name : std::string()},
                        {"process", song ? static_cast<double>(song->process) : 0.0}};
    AnalyticHelper::SetPageShow("rewards", params, song ? song->SongId : 0, "");
    return WindowBase::OnOpen();
}

void GetRewardWnd::OnClickCloseBtn() {
    // Until it has faded in the button is only a promise.
    if (engine::ui::CanvasGroup* cg = m_CloseBtnCG.Get(); cg && !cg->interactable) return;
    const SongData* song = CurrentSong();
    const int songId = song ? song->SongId : 0;
    switch (MyDataManager::OpenSettlementWndTimes()) {
        case 1: AnalyticHelper::SetButtonClick("011", "SettlementWnd", songId); break;
        case 2: AnalyticHelper::SetButtonClick("013", "SettlementWnd", songId); break;
        default: break;
    }
    CloseFogAndPanel();
}

void GetRewardWnd::CloseFogAndPanel() { Close(); }

bool GetRewardWnd::OnClose() {
    m_CloseReveal.Stop();
    m_RewardListener.Release();
    return WindowBase::OnClose();
}

void GetRewardWnd::InitRewardPop(std::shared_ptr<const RewardData> reward) {
    if (!reward) return;
    m_RewardData = std::move(reward);
    const RewardData& row = *m_RewardData;
    ShowRewardFrame(row);
    row.SetIsUnLock(true);
    switch (row.reward_type) {
        case 1: GetDiamondLevelReward(row, 0); break;
        case 2:
        case 3: break;
        default: GameLog::Error("奖励类型错误"); break;
    }
}

void GetRewardWnd::ShowRewardFrame(const RewardData& row) {
    engine::GameObject* wnd = WndObject();
    screens::SetActive(screens::Find(wnd, "clothNode"), false);
    screens::SetActive(_diamondContent.Get(), row.reward_type == 1);
    screens::SetActive(_shopContent.Get(), row.reward_type != 1);
}

void GetRewardWnd::ShowButton(int adv) {
    screens::SetActive(_getBtn.Get(), adv == 0);
    screens::SetActive(_adBtn.Get(), adv == 1);
}

void GetRewardWnd::GetDiamondLevelReward(const RewardData& row, int shopChangeDiamond) {
    ShowButton(row.adv);
    const int diamonds = shopChangeDiamond ? kShopChangeDiamonds : row.amount;
    if (row.adv != 0) {
        screens::SetClick(_adBtn.Get(), [this, diamonds](auto&) {
            m_RewardListener.Set([this, diamonds] { Grant(diamonds); });
            if (AdsManager* ads = AdsManager::GetOrCreate()) ads->TryShowRewardAds("reward", "reward", "reward", {}, true);
            AnalyticHelper::SetButtonClick("001", "GetRewardWnd", 0);
        });
    } else {
        screens::SetClick(_getBtn.Get(), [this, diamonds](auto&) { Grant(diamonds); });
    }
}

void GetRewardWnd::Grant(int diamonds) {
    SongGlobalFunc::AddDiamond(diamonds);
    // Only an open settlement has a next song to go on to.
    if (auto settlementWnd = SettlementWnd::Live()) settlementWnd->GetRewardAndLoadNextSong();
    else GameLog::Warn("GetRewardWnd: no settlement to go on from; the reward is kept");
    CloseFogAndPanel();
}

void GetRewardWnd::CheckUnlockType() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (width > 0.f && height / width >= 2.f)
        if (auto* rect = engine::ui::RectOf(_getBtn.Get())) {
            engine::Vec2 pos = rect->AnchoredPosition();
            pos.y -= rect->SizeDelta().y * 0.5f;
            rect->SetAnchoredPosition(pos);
        }
    screens::SetActive(_getBtn.Get(), true);
}

void GetRewardWnd::SetImage() {
    if (!m_actorData) return;
    engine::GameObject* actorImg = screens::Find(WndObject(), "ActorImg");
    auto* image = actorImg ? actorImg->GetComponent<engine::ui::Image>() : nullptr;
    if (SpriteManager* sprites = SpriteManager::Find()) sprites->SetActorImage(image, m_actorData->IconImage);
    if (m_actorData->Id == kLargeActorIcon)
        if (auto* rect = engine::ui::RectOf(actorImg)) rect->SetSizeDelta({310.f, 310.f});
}

void GetRewardWnd::SetDiamondTxt() {
    if (!m_actorData) return;
    screens::SetText(m_diamondTxt.Get(), "+" + FloatToText(m_actorData->DiamondAddPercent) + "%");
}

}  // namespace game

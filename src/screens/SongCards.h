#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/SongData.h"
#include "engine/core/Component.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/ScrollViewExpand.h"
#include "ui/UIItem.h"

namespace game {

// The preview button of a song card: start and pause icons over a download-progress fill.
class SongCardPlayBtn : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_startGo;
    engine::Ref<engine::GameObject> m_pauseGo;
    engine::Ref<engine::ui::Image> m_progressImg;
    engine::Ref<engine::ui::Button> m_button;

    void Awake() override;

    const std::shared_ptr<SongData>& GetSongData() const { return m_songData; }
    void SetSongData(std::shared_ptr<SongData> song) { m_songData = std::move(song); }
    bool IsPlaying() const { return m_isPlay; }

    void OnClickStart();
    void PauseMusic();
    // Each returns whether the look changed.
    bool SetIsPlay();
    bool SetNoPlay();

private:
    bool ShowsPause() const;
    void OnProgress(float remaining);

    std::shared_ptr<SongData> m_songData;
    bool m_isPlay = false;
    engine::ui::UIEventSubscription m_clickSubscription;
};

// The three star marks of a card.
class SongCardStarPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> m_starEnableArr;

    void SetActive(bool active);
    // Counts below 1 show none, above 3 show three.
    void SetStarNum(int num);
};

// The favourite toggle of a card.
class SongCardLikeState : public engine::Component {
public:
    engine::Ref<engine::GameObject> m_enable;
    engine::Ref<engine::GameObject> m_disable;

    void Start() override;
    void SetActive(bool active);
    void SetLikeState(std::shared_ptr<SongData> song);
    void OnClick();

private:
    void Refresh();
    std::shared_ptr<SongData> m_songData;
};

// Layout marks of card templates.
class ISongCard : public engine::Component {};

// Shrinks the cover and shifts the card's parts inside the settlement window.
class SongCard : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> SongImg;
    std::vector<engine::Ref<engine::ui::RectTransform>> NeedMoveTF;
    engine::Ref<engine::ui::RectTransform> LockState;

    void Start() override;
};

// A disc-shaped song display.
class SongCD : public engine::Component {
public:
    engine::Ref<engine::ui::Image> m_songImg;
    engine::Ref<engine::ui::Text> m_songName;
    engine::Ref<engine::ui::RectTransform> m_songNameRts;
    std::vector<engine::Ref<engine::GameObject>> m_particleSystemGos;

    void Start() override;
    // Null hides the display.
    void SetSongData(std::shared_ptr<SongData> song);
    void SetParticleActive(bool active);

private:
    std::shared_ptr<SongData> m_songData;
    engine::Ref<engine::ui::RectTransform> m_rts;
};

// The card of every song list: cover, name, author, stars, difficulty, corner tags, the
// favourite toggle, the preview button and the play, advertisement and diamond buttons.
// Lists rebind one card to many songs, so every binding sets each part of its look.
class NormalSongCard : public UIScrollViewItem, public ISongCardPlayMark {
public:
    explicit NormalSongCard(float ratio = 1.f) : m_ratio(ratio) {}

    std::string PrefabName() const override { return "UI/Item/NormalSongCard"; }
    bool Initialize() override;
    bool OnClose() override;
    void OnSetTableItem() override;

    const std::shared_ptr<SongData>& GetSongData() const { return m_songData; }
    void SetSongData(std::shared_ptr<SongData> song);
    SongCardPlayBtn* GetSongCardPlayBtn() const { return m_songCardPlayBtn.Get(); }
    const std::string& PageName() const { return m_pageName; }

    void OnSetSongData();
    void CheckShowBtn();
    void SetUnlock();
    void CheckDiff();
    void SetDiffTxt();
    void CheckNewHot();
    void SetHot() override;
    void CheckLock();
    void CheckIsPlay();
    void SetSongImage();

    void OnClickPlay();
    void OnClickDiamondBtn();
    void OnClickAdBtn();
    void OnVipRefresh();
    void OnUnlockAllSongs();

    // ISongCardPlayMark
    int CardSongId() const override { return m_songData ? m_songData->SongId : 0; }
    void SetIsPlay() override;
    void SetNoPlay() override;

    // The card itself takes a tap (locked songs unlocked with diamonds on the card).
    bool CardTapsUnlock() const { return m_cardTapUnlocks; }

private:
    void SetCardTap(bool on);

    float m_ratio = 1.f;
    std::shared_ptr<SongData> m_songData;
    engine::Ref<engine::ui::Image> m_songImg;
    engine::Ref<engine::ui::Text> m_nameTxt, m_authorTxt, m_diffTxt, m_diamondTxt;
    engine::Ref<engine::ui::RectTransform> m_nameTxtRts, m_playRts, m_diamondRts, m_SongImgBgRts;
    engine::Ref<SongCardStarPanel> m_songCardStarPanel, m_songCardStarPanelCombo;
    engine::Ref<engine::GameObject> m_hotImgGo, m_newImgGo, m_playBtn, m_adBtn, m_diamondBtn;
    engine::Ref<SongCardLikeState> m_songCardLikeState;
    engine::Ref<SongCardPlayBtn> m_songCardPlayBtn;
    engine::Vec2 m_diamondAnchorOri{0.f};
    std::string m_diffKey;
    std::string m_pageName = "SongListWnd";
    bool m_cardTapUnlocks = false;
    engine::MessageSubscription m_languageSub, m_vipSub, m_unlockAllSub;
};

// The daily song's card: a normal card from its own template.
class DailySongCard : public NormalSongCard {
public:
    using NormalSongCard::NormalSongCard;
    std::string PrefabName() const override { return "UI/Item/DailySongCard"; }
};

// The entry card of the favourites list.
class FavoritesCard : public UIScrollViewItem {
public:
    std::string PrefabName() const override { return "UI/Item/FavoritesCard"; }
};

// Card makers of the song lists and the song-row access the lists use.
void InstallSongCards();
void RegisterSongCardComponents();

}  // namespace game

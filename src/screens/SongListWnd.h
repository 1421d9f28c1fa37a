#pragma once

#include <memory>
#include <vector>

#include "data/SongData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/Widgets.h"
#include "ui/ScrollViewExpand.h"
#include "ui/Window.h"

namespace game {

// The song catalogue: an all-songs tab and a hot tab over one list of song cards. A card's
// preview makes its song current; the window then loads and loops that song. The scroll
// position survives closing while the app runs, and the close button puts back the song
// that was current at opening.
class SongListWnd : public Window<SongListWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"SongListWnd"};
    // How long the current song's audio and chart may take before the preview gives up.
    static constexpr float kLoadWaitSeconds = 10.f;

    bool OnOpen() override;
    bool OnClose() override;
    void OnActive() override;
    void OnDeactive() override { WindowBase::OnDeactive(); }
    void FadeClose(bool needClose, std::function<void()> fadeOverFunc) override;

    void SetScrollViewSize();
    void TabMainFunc();
    void TabHotFunc();
    void PlayCurrentMusicCallback();
    void PlayCurrentMusic() { m_playCurrentMusicCallback.Invoke(); }
    void SetScrollViewData();
    void JudgePopWnd() {}

    ScrollViewExpand* SongScrollView() const { return m_songScrollView.Get(); }
    const CardRows& AllSongs() const { return m_songDatas; }
    const CardRows& HotSongs() const { return m_hotSongDatas; }

    // Song cards run it once a preview has made its song current.
    engine::ui::UIEvent<> m_playCurrentMusicCallback;

private:
    void OnClickClose();
    void InitByScrollViewData();

    engine::Ref<ScrollViewExpand> m_songScrollView;
    CardRows m_songDatas, m_hotSongDatas;
    engine::Ref<engine::GameObject> _allSongList, _hotSongList, _allSongListImg, _hotSongListImg;
    bool m_FirstOpen = false;
};

// Tab components the song list's template may carry.
class ISongListTab : public engine::Component {
public:
    void Awake() override;
    engine::ui::Toggle* Toggle() const { return m_toggle.Get(); }
    void SetAlpha(float alpha);

private:
    engine::Ref<engine::ui::Toggle> m_toggle;
    engine::Ref<engine::ui::Text> m_text;
};
class SongListMainTab : public ISongListTab {};
class SongListHotTab : public ISongListTab {};
class SongListMySongsTab : public ISongListTab {};
class SongListMainPanel : public engine::Component {};

// A tab background whose colour changes on the notes of the current song's chart.
class SongListTabImageBg : public engine::Component {
public:
    std::vector<engine::Color> m_changeColors;
    engine::Ref<engine::ui::Image> m_image;
    int m_lastColorIndex = 0;

    void Awake() override;
    void FixedUpdate() override;

    bool CanUpdate() const { return m_canUpdate; }
    void SetCanUpdate(bool on) { m_canUpdate = on; }
    void ParseNotes();
    void ChangeColor();
    void SetImageEnable(bool enable);
    void SetPos(float) {}
    const std::optional<std::vector<float>>& StartTimes() const { return m_startTimeList; }

private:
    float m_timing = 0;
    size_t m_index = 0;
    std::optional<std::vector<float>> m_startTimeList;
    bool m_canUpdate = false;
    engine::Ref<engine::ui::RectTransform> m_rts;
};

void RegisterSongListComponents();

}  // namespace game

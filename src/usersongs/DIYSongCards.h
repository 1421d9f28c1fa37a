#pragma once

#include <memory>
#include <string>

#include "data/SongData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "ui/UIItem.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

// A music file of the device in the search window's list: its name, and (outside that
// window) a play button.
class DIYSongCard : public UIScrollViewItem {
public:
    std::string PrefabName() const override { return "UI/Item/DIYSongCard"; }
    bool Initialize() override;
    void OnSetTableItem() override;

    void CheckShowPlayBtn();
    void OnClickSelf(engine::ui::PointerEventData&);
    void OnClickPlayBtn(engine::ui::PointerEventData&);

    const std::shared_ptr<SongData>& Song() const { return m_songData; }

private:
    engine::Ref<engine::GameObject> m_playBtnGo;
    engine::Ref<engine::ui::Text> m_songName;
    std::shared_ptr<SongData> m_songData;
};

// The song list's entry to user songs: members open the search window, others after a
// rewarded advertisement.
class DIYSongLoadCard : public UIScrollViewItem {
public:
    static constexpr const char* kFirstLoadKey = "m_isFirstLoadDIYSong";
    static constexpr const char* kAdWatchedKey = "m_DIYADIsAlreadyPlay";

    std::string PrefabName() const override { return "UI/Item/DIYSongLoadCard"; }
    bool Initialize() override;

    void CheckBtnActive();
    void TrackBtnClick();
    void OnPlayBtn(engine::ui::PointerEventData&);
    void OnAdBtn(engine::ui::PointerEventData&);
    static void OpenDIYSearchWnd();
    // The reward of the entry card's advertisement.
    static void OnAdRewarded();

    engine::GameObject* AdBtn() const { return m_adBtnGo.Get(); }
    engine::GameObject* PlayBtn() const { return m_playBtnGo.Get(); }

private:
    static engine::Routine _OpenDIYSearchWnd();

    engine::Ref<engine::GameObject> m_adBtnGo;
    engine::Ref<engine::GameObject> m_playBtnGo;
};

}  // namespace game

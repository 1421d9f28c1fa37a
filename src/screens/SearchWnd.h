#pragma once

#include <string>
#include <vector>

#include "data/SongData.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"
#include "ui/ScrollViewExpand.h"
#include "ui/Window.h"

namespace game {

// The catalogue search: every change of the search box lists the songs whose name or
// author matches, followed by up to six suggested songs.
class SearchWnd : public Window<SearchWnd> {
public:
    static constexpr WindowPrefabAttribute Prefab{"SearchWnd"};
    static constexpr size_t kMostPopularCount = 6;

    bool OnOpen() override;
    bool OnClose() override;

    void Search(const std::string& text);
    // Refreshes the play marks after a preview has made its song current.
    void SetScrollView();
    const std::vector<SongData*>& MatchList() const { return m_matchList; }

    // The query as the search uses it: cut to SearchWords::kMaxCharacters, spaces trimmed,
    // lower case, words separated by "|".
    static std::string NormaliseQuery(const std::string& text);
    // Catalogue rows (table order, hidden songs left out) whose name or author contains one
    // of the query's words as plain text, case ignored.
    static std::vector<SongData*> MatchSongs(const std::string& query);
    // Up to six songs: locked hot songs, then other locked songs, then the rest of the hot list.
    static std::vector<SongData*> GetMostPopularList();

private:
    void Initialize();
    void OnClickClose();

    engine::Ref<engine::ui::InputField> m_searchBox;
    engine::Ref<ScrollViewExpand> m_scroll;
    engine::Ref<engine::GameObject> m_cleanTxtBtn;
    std::vector<SongData*> m_matchList;
};

}  // namespace game

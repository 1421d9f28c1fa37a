#include "ui/ScrollViewExpand2.h"

#include "engine/core/Log.h"

namespace game {

void ScrollViewExpand2::Awake() {
    // This list keeps its configured top space on tall screens too.
    const float top = m_moveOffsetTop;
    m_heightRatio = 1;
    ScrollViewExpand::Awake();
    m_moveOffsetTop = top;
}

void ScrollViewExpand2::DeleteAll() {
    while (!m_ItemList.empty()) {
        std::unique_ptr<UIScrollViewItem> card = std::move(m_ItemList.back());
        m_ItemList.pop_back();
        if (card) card->Close();
    }
    if (m_content) m_content->SetAnchoredPosition({0, 0});
}

void ScrollViewExpand2::CreateScrollItems(const std::vector<SongCardKind>& types, bool offsetAdd,
                                          const std::vector<CardRows>& lists) {
    m_offsetAdd = offsetAdd;
    DeleteAll();
    if (types.size() != lists.size())
        engine::Log::Error("ScrollViewExpand2: " + std::to_string(types.size()) + " card kinds for " +
                           std::to_string(lists.size()) + " row lists; the extra ones are ignored");
    const size_t kinds = std::min(types.size(), lists.size());
    int total = 0;
    float pitch = 0;
    for (size_t i = 0; i < kinds; ++i) {
        float firstHeight = -1;
        for (size_t j = 0; j < lists[i].size(); ++j) {
            std::unique_ptr<UIScrollViewItem> card = CreateSongCard(types[i]);
            if (!card) break;  // the factory logged the unknown kind
            card->SetTableItem(lists[i][j]);
            const float h = HeightOf(*card);
            if (firstHeight < 0) firstHeight = h;
            PlaceAt(*card, -(total + static_cast<int>(j)) * (h + m_spaceY));
            m_ItemList.push_back(std::move(card));
        }
        if (firstHeight >= 0) pitch = firstHeight + m_spaceY;
        total += static_cast<int>(lists[i].size());
    }
    if (total == 0) return;
    if (m_content) m_content->SetSizeDelta({0, pitch * total});
}

}  // namespace game

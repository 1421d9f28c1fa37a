#pragma once

#include <memory>
#include <vector>

#include "ui/ScrollViewExpand.h"

namespace game {

// A song-list scroll view for lists that mix card kinds: every row gets a card of its own
// list's kind, unscaled, one under the other. It shares drag-expand, play marks and header
// cards with ScrollViewExpand but neither pools nor recycles, and has no per-frame step.
class ScrollViewExpand2 : public ScrollViewExpand {
public:
    void Awake() override;
    void Update() override {}

    // `offsetAdd` is kept for the callers; it does not change what is built.
    void CreateScrollItems(const std::vector<SongCardKind>& types, bool offsetAdd, const std::vector<CardRows>& tableItemsParams);
    // Destroys the cards of the last fill, last first, and puts the content at the top.
    void DeleteAll();

    const std::vector<std::unique_ptr<UIScrollViewItem>>& Items() const { return m_ItemList; }
    bool m_offsetAdd = true;

private:
    std::vector<std::unique_ptr<UIScrollViewItem>> m_ItemList;
};

}  // namespace game

#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ui/ScrollViewExpand.h"

namespace game {

// A song-list scroll view for lists that mix card kinds: every row gets a card of its own
// list's kind, unscaled, one under the other. It shares drag-expand, play marks and header
// cards with ScrollViewExpand and has no per-frame step. Its pooled path (pool creation, first
// binding and recycling) tracks the kind of every tracked card next to its pool index and
// writes trace lines to the error log; no window drives it.
class ScrollViewExpand2 : public ScrollViewExpand {
public:
    void Awake() override;
    void Update() override {}

    // `offsetAdd` is kept for the callers; it does not change what is built. The rows are kept,
    // with their lists' kinds, for the pooled path to bind.
    void CreateScrollItems(const std::vector<SongCardKind>& types, bool offsetAdd, const std::vector<CardRows>& tableItemsParams);
    // Destroys the cards of the last fill, last first, and puts the content at the top.
    void DeleteAll();

    // The pooled path. Rows are those of the last fill.
    void LoadAndCreateUIItem(SongCardKind type, int lastCount);
    void CreateItems(SongCardKind type, int count, int lastCount);
    void OnChangeContentY();
    // Scroll-down half of the recycling, without the velocity test.
    void OnChangeContentY2();
    // Play marks; the tracked indices are read in the normal cards' pool.
    void SetAllCardNoPlay(const ITableItem& songData);

    const std::vector<std::unique_ptr<UIScrollViewItem>>& Items() const { return m_ItemList; }
    const std::deque<SongCardKind>& UsedTypeInPool() const { return m_usedTypeInPool; }
    const std::vector<SongCardKind>& RemoveItemList() const { return m_removeItemList; }
    bool m_offsetAdd = true;

private:
    // Steps 1 to 4 of a recycling step: the rows moved since the last step, 0 when nothing moves.
    int RowsMoved();
    // Hides the first tracked card and stops tracking it; its kind, or none when none is tracked.
    std::optional<SongCardKind> HideFirstTracked(bool countSingleKinds);
    // Appends the card after the last tracked one in `kind`'s pool when one more fits; its
    // pool index, or -1.
    int AddAfterLast(SongCardKind kind);
    void ScrollUp(int m);
    UIItemData* PoolOf(SongCardKind kind);

    std::vector<std::unique_ptr<UIScrollViewItem>> m_ItemList;
    std::deque<SongCardKind> m_usedTypeInPool;
    std::map<SongCardKind, int> m_poolFirstRow;  // the row of each pool's first card
    std::vector<SongCardKind> m_removeItemList;
};

}  // namespace game

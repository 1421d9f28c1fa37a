#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "data/SongData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIItem.h"

namespace game {

enum class SongCardKind : int { NormalSongCard = 0, DailySongCard = 1, DIYSongCard = 2, DIYSongLoadCard = 3, FavoritesCard = 4 };
const char* SongCardKindName(SongCardKind kind);
// Kinds with a full pool of cards; the list recycles them while it scrolls.
bool IsPooledKind(SongCardKind kind);

// The caller's list (SongListType) is the catalogue's own enumeration.

// The card classes belong to the screens; they register a maker per kind at start-up.
class SongCardFactory {
public:
    using Maker = std::function<std::unique_ptr<UIScrollViewItem>(engine::GameObject* content, float heightRatio)>;
    static SongCardFactory& Instance();
    void Set(SongCardKind kind, Maker maker) { makers_[kind] = std::move(maker); }
    void Clear() { makers_.clear(); }
    bool Has(SongCardKind kind) const { return makers_.count(kind) > 0; }
    // Null (with the error logged) for a kind without maker.
    std::unique_ptr<UIScrollViewItem> Create(SongCardKind kind, engine::GameObject* content, float heightRatio) const;

private:
    std::map<SongCardKind, Maker> makers_;
};

// The play marks of a song card, implemented by the screens' song cards.
class ISongCardPlayMark {
public:
    virtual ~ISongCardPlayMark() = default;
    virtual int CardSongId() const = 0;
    virtual void SetIsPlay() = 0;
    virtual void SetNoPlay() = 0;
    virtual void SetHot() {}
};

// What the list needs of a song row. The song catalogue installs these; the defaults treat
// every row as a song whose id is its key and keep no card kind or play flag.
struct SongRowAccess {
    std::function<bool(const ITableItem&)> isSongRow = [](const ITableItem&) { return true; };
    std::function<int(const ITableItem&)> songId = [](const ITableItem& row) { return row.Key(); };
    std::function<void(ITableItem&, SongCardKind)> setCardType;
    std::function<void(ITableItem&, bool)> setIsPlay;
    static SongRowAccess& Instance();

    // Every hook of the table by name, for the set-up check in tests/app; a new hook is
    // listed here too (the check compares the listed sizes with the table's).
    template <class Visit>
    void ForEachSlot(Visit&& visit) {
        visit("isSongRow", isSongRow);
        visit("songId", songId);
        visit("setCardType", setCardType);
        visit("setIsPlay", setIsPlay);
    }
};

// The pool of one card kind.
class UIItemData {
public:
    SongCardKind type = SongCardKind::NormalSongCard;
    std::vector<std::unique_ptr<UIScrollViewItem>> itemList;
    int minIndex = -1;
    int maxIndex = 0;
    int Count = 0;
    std::vector<int> CanUseIndexList;

    void DestroyAllItems();
};

enum class DragState : int { Null = 0, Up = 1, Down = 2 };

using CardRows = std::vector<std::shared_ptr<ITableItem>>;

// Fills a vertical scroll view with song cards from a fixed pool per kind and, while the
// list scrolls, moves cards from the edge that left the view to the edge that enters it.
// Also grows the list over a header strip while dragged up (drag-expand).
class ScrollViewExpand : public engine::Component,
                         public engine::ui::IDragHandler,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    bool m_horizontal = true, m_vertical = true;
    engine::Ref<engine::ui::RectTransform> m_content;
    engine::Ref<engine::ui::ScrollRect> m_scrollView;
    engine::Ref<engine::ui::RectTransform> m_viewport;
    float m_spaceY = 10;
    bool m_canMove = false;
    engine::Ref<engine::ui::RectTransform> m_moveRts;
    float m_moveOffsetTop = 0;
    float m_heightRatio = 1;
    std::vector<engine::Ref<engine::ui::RectTransform>> AdditionMoveRtsList;
    int m_poolCount = 12;
    int m_usedIndexInPoolMax = 8;
    float deltaMove = 0;
    DragState m_DragState = DragState::Null;

    engine::ui::RectTransform* Content() const { return m_content.Get(); }
    engine::ui::RectTransform* Rts() const { return m_rts.Get(); }
    void SetSpaceY(float v) { m_spaceY = v; }
    void SetHeightRatio(float v) { m_heightRatio = v; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void CreateScrollItems(const std::vector<SongCardKind>& types, SongListType songListType,
                           const std::vector<CardRows>& tableItemsParams);
    void ClearAllItems();
    void ClearAllNoContentItems();
    void CleatAllScrollItems();
    void SetAllCardNoPlay(const ITableItem& songData);
    void SetNoContentItemPlayBtn(const ITableItem& songData);
    void CreateNoContentItems(const CardRows& tableItems);
    void DragContent(float delta);

    void OnDrag(engine::ui::PointerEventData& data) override { DragContent(data.delta.y); }
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    // The per-frame recycling step (public for tests and benchmarks). While the list moves
    // it ends by checking that every row in view has its card (KeepViewCovered).
    void OnChangeContentY();
    // Lays the tracked cards out again from the first row in view when some row in view has
    // no card (a jump to the end, a long frame, a fling that stopped in the frame it moved).
    // Runs whenever the scroll view reports a move, so a list at rest does no work.
    void KeepViewCovered();
    // For a content that code has moved (it has no velocity): the tracked cards are laid
    // out again from the row at the content's top, so the view is not empty until a scroll.
    void RecycleToContent();

    // State for tests and reports.
    const UIItemData* Pool(SongCardKind kind) const;
    const std::deque<int>& UsedIndexInPool() const { return m_usedIndexInPool; }
    int DataCount() const { return m_dataCount; }
    float PrefabHeight() const { return m_prefabHeight; }
    // Cards made since the component woke (a scroll must never add to it).
    int CardsCreated() const { return m_cardsCreated; }
    // Rows that can be in view at once: the view height over the row pitch, plus the row cut
    // at each edge. Zero before a card was measured.
    int RowsInView() const;

protected:
    std::unique_ptr<UIScrollViewItem> CreateSongCard(SongCardKind type);
    static float HeightOf(UIScrollViewItem& card);
    static void PlaceAt(UIScrollViewItem& card, float y);
    static float YOf(UIScrollViewItem& card);
    void SetPrefanHeight(engine::ui::RectTransform* rts);
    void Bind(UIScrollViewItem& card, size_t rowIndex);

    // The list state the mixed-card list recycles with.
    engine::Ref<engine::ui::RectTransform> m_rts;
    int m_dataCount = 0;
    int m_lastOffsetTimes = 0;
    std::map<SongCardKind, UIItemData> m_uiItemPool;
    CardRows m_currentItems;
    std::deque<int> m_usedIndexInPool;
    float m_prefabHeight = 0;
    int m_NoNormalSongCardCount = 0;

private:
    void LoadAndCreateUIItem(SongCardKind type, int lastCount);
    void CreateItems(SongCardKind type, int count, int lastCount);
    void RecycleStep();
    void ScrollDown(UIItemData& pool, int d);
    void ScrollUp(UIItemData& pool, int m);
    void RebindFrom(UIItemData& pool, int firstRow, size_t trackedBefore);
    bool TrackedCardsCover(const UIItemData& pool, int firstRow, int lastRow) const;
    void GrowPool(UIItemData& pool, int size);
    float ViewHeight() const;
    void OnScrollMoved();
    bool DragUp(float deltaY);
    bool CheckDragOverDown(float deltaY);
    bool CheckNextContentOverDown(float deltaY);
    bool CheckDragNextOverDown(float deltaY);
    void PlaceMoving(float y, bool add);
    float SpaceAbove() const;

    std::optional<SongCardKind> m_prefabType;
    float m_offsetBottom = 0;
    std::vector<std::unique_ptr<UIScrollViewItem>> m_noContentItems;
    int m_cardsCreated = 0;
    engine::ui::UIEventSubscription m_valueChangedSubscription;
};

}  // namespace game

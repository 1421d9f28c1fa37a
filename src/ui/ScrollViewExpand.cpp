/*
 * Shows long song lists in a vertical scroll view with a limited pool of cards, and lets a drag
 * enlarge the list upwards. CreateScrollItems flattens the row lists into m_currentItems, builds a
 * pool per card kind and tracks the cards of one recycled kind, top to bottom, in
 * m_usedIndexInPool. While the content scrolls, RecycleStep moves cards between the ends of that
 * list, and KeepViewCovered checks the result and lays the cards out again if a visible row lacks
 * its card. Row numbers in the pool count from the recycled kind's first row;
 * m_NoNormalSongCardCount converts them to positions in m_currentItems.
 */
#include "ui/ScrollViewExpand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace game {

// The names serve the error log. A value outside the enum falls through the switch to "Unknown".
const char* SongCardKindName(SongCardKind kind) {
    switch (kind) {
        case SongCardKind::NormalSongCard: return "NormalSongCard";
        case SongCardKind::DailySongCard: return "DailySongCard";
        case SongCardKind::DIYSongCard: return "DIYSongCard";
        case SongCardKind::DIYSongLoadCard: return "DIYSongLoadCard";
        case SongCardKind::FavoritesCard: return "FavoritesCard";
    }
    return "Unknown";
}

// These kinds get a full pool and can be recycled; the other kinds get a single card.
bool IsPooledKind(SongCardKind kind) {
    return kind == SongCardKind::NormalSongCard || kind == SongCardKind::DailySongCard || kind == SongCardKind::DIYSongCard;
}

SongCardFactory& SongCardFactory::Instance() {
    static SongCardFactory factory;
    return factory;
}

// Returns null, after logging, when no maker is set for the kind, so callers have to test the
// card.
std::unique_ptr<UIScrollViewItem> SongCardFactory::Create(SongCardKind kind, engine::GameObject* content,
                                                          float heightRatio) const {
    auto it = makers_.find(kind);
    if (it == makers_.end() || !it->second) {
        engine::Log::Error(std::string("创建卡片错误, 类型: ") + SongCardKindName(kind));
        return nullptr;
    }
    return it->second(content, heightRatio);
}

SongRowAccess& SongRowAccess::Instance() {
    static SongRowAccess access;
    return access;
}

// Closes the cards but leaves the emptied entries in the list; the callers clear the pool map
// right after, which frees them.
void UIItemData::DestroyAllItems() {
    for (auto& card : itemList)
        if (card) card->Close();
}

float ScrollViewExpand::HeightOf(UIScrollViewItem& card) {
    auto* rect = card.rectTransform();
    return rect ? rect->GetRect().height : 0.f;
}

float ScrollViewExpand::YOf(UIScrollViewItem& card) {
    auto* rect = card.rectTransform();
    return rect ? rect->AnchoredPosition().y : 0.f;
}

// Rows run downwards, so y is zero or negative for the rows of the list.
void ScrollViewExpand::PlaceAt(UIScrollViewItem& card, float y) {
    if (auto* rect = card.rectTransform()) rect->SetAnchoredPosition({0, y});
}

void ScrollViewExpand::Awake() {
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    // On a screen at least twice as high as wide, such as 1080 by 2400, this replaces the value
    // the template gave. The width test avoids a division by zero.
    if (w > 0 && h / w >= 2.0f) m_moveOffsetTop = 180;
    if (m_scrollView) {
        m_scrollView->horizontal = m_horizontal;
        m_scrollView->vertical = m_vertical;
        m_rts = engine::ui::RectOf(m_scrollView->GetGameObject());
    } else {
        m_rts = engine::ui::RectOf(GetGameObject());
    }
    const float rtsHeight = m_rts ? m_rts->GetRect().height : 0.f;
    // The part of the screen height taken by neither the list nor the moving block above it. With
    // a height of 2000, a list of 1500 and a block of 200 it is 300, and SpaceAbove then starts at
    // 200, the block's height.
    m_offsetBottom = m_moveRts ? h - (rtsHeight + m_moveRts->GetRect().height) : h - rtsHeight;
    // The scroll view moves its content after this component's Update; recycling again on its
    // move report keeps the frame being drawn covered.
    if (m_scrollView)
        m_valueChangedSubscription =
            engine::ui::UIEventSubscription(m_scrollView->onValueChanged, [this](engine::Vec2) { OnScrollMoved(); });
}

// The handler captures this, so the subscription must not outlive the component.
void ScrollViewExpand::OnDestroy() {
    m_valueChangedSubscription.Reset();
}

// OnChangeContentY does nothing at zero speed, so the cover check is called again here: content
// moved without any velocity still gets its cards.
void ScrollViewExpand::OnScrollMoved() {
    OnChangeContentY();
    KeepViewCovered();
}

float ScrollViewExpand::ViewHeight() const { return m_viewport ? m_viewport->GetRect().height : 0.f; }

// The extra row is for a view that cuts a row at both edges: 1000 high with a pitch of 150 gives 7
// + 1 = 8. Zero means that no card has been measured yet.
int ScrollViewExpand::RowsInView() const {
    const float step = m_prefabHeight + m_spaceY;
    if (!(step > 0.f)) return 0;
    return static_cast<int>(std::ceil(ViewHeight() / step)) + 1;
}

void ScrollViewExpand::Update() {
    // The N and M keys set the list's lower edge at 5% or 15% of its parent's height; zero offsets
    // make the edges sit exactly on the anchors.
    if (m_rts && engine::Input::GetKeyDown(engine::KeyCode::N)) {
        m_rts->SetAnchorMin({0, 0.05f});
        m_rts->SetOffsetMin({0, 0});
        m_rts->SetOffsetMax({0, 0});
    }
    if (m_rts && engine::Input::GetKeyDown(engine::KeyCode::M)) {
        m_rts->SetAnchorMin({0, 0.15f});
        m_rts->SetOffsetMin({0, 0});
        m_rts->SetOffsetMax({0, 0});
    }
    OnChangeContentY();
}

const UIItemData* ScrollViewExpand::Pool(SongCardKind kind) const {
    auto it = m_uiItemPool.find(kind);
    return it == m_uiItemPool.end() ? nullptr : &it->second;
}

// Without a content object the card is parented to this component's own object. The counter takes
// in just the cards that were really made.
std::unique_ptr<UIScrollViewItem> ScrollViewExpand::CreateSongCard(SongCardKind type) {
    engine::GameObject* content = m_content ? m_content->GetGameObject() : GetGameObject();
    auto card = SongCardFactory::Instance().Create(type, content, m_heightRatio);
    if (card) ++m_cardsCreated;
    return card;
}

// The first non-zero height wins and becomes the row pitch for the recycling code, whichever kind
// of card it came from.
void ScrollViewExpand::SetPrefanHeight(engine::ui::RectTransform* rts) {
    if (m_prefabHeight == 0 && rts) m_prefabHeight = rts->GetRect().height;
}

void ScrollViewExpand::CreateScrollItems(const std::vector<SongCardKind>& types, SongListType,
                                         const std::vector<CardRows>& lists) {
    if (types.size() != lists.size())
        engine::Log::Error("ScrollViewExpand: " + std::to_string(types.size()) + " card kinds for " +
                           std::to_string(lists.size()) + " row lists; the extra ones are ignored");
    const size_t kinds = std::min(types.size(), lists.size());
    if (m_content) m_content->SetAnchoredPosition({0, 0});
    m_NoNormalSongCardCount = m_dataCount = m_lastOffsetTimes = 0;
    // The total is needed before the pools are loaded, because LoadAndCreateUIItem sizes the
    // content by it.
    for (size_t i = 0; i < kinds; ++i) m_dataCount += static_cast<int>(lists[i].size());
    m_currentItems.clear();
    CleatAllScrollItems();
    m_usedIndexInPool.clear();

    // Every pooled kind is recycled (not only the normal cards), so a long user-song
    // search can be scrolled to its end too.
    m_prefabType.reset();
    for (size_t i = 0; i < kinds; ++i) {
        const int lastCount = i == 0 ? 0 : static_cast<int>(lists[i - 1].size());
        // Rows listed ahead of the recycled kind push its first row down, so they are counted. One
        // DIYSongLoadCard row followed by 50 NormalSongCard rows gives 1.
        if (i > 0 && !(m_prefabType && types[i - 1] == *m_prefabType)) m_NoNormalSongCardCount += lastCount;
        // The first pooled kind becomes the recycled one. Cards of the other kinds are bound once
        // and are not tracked.
        if (!m_prefabType && IsPooledKind(types[i])) m_prefabType = types[i];
        LoadAndCreateUIItem(types[i], lastCount);
    }
    auto& rows = SongRowAccess::Instance();
    for (size_t i = 0; i < kinds; ++i) {
        for (const auto& row : lists[i]) {
            if (row && rows.isSongRow && rows.isSongRow(*row)) {
                if (rows.setCardType) rows.setCardType(*row, types[i]);
            } else {
                engine::Log::Error("songData为空！");
            }
            // A row that failed the test above is stored too, so that positions in m_currentItems
            // keep matching the slots in the content.
            m_currentItems.push_back(row);
        }
    }
    // A separate pass, because Bind reads m_currentItems and would give cards a null row if the
    // list were not filled yet.
    for (size_t i = 0; i < kinds; ++i) {
        const int lastCount = i == 0 ? 0 : static_cast<int>(lists[i - 1].size());
        CreateItems(types[i], static_cast<int>(lists[i].size()), lastCount);
    }
}

void ScrollViewExpand::LoadAndCreateUIItem(SongCardKind type, int lastCount) {
    // A kind that appears twice in the call shares the pool made for its first list.
    if (m_uiItemPool.contains(type)) return;
    UIItemData& pool = m_uiItemPool[type];
    pool.type = type;
    int n = IsPooledKind(type) ? m_poolCount : 1;
    const float contentWidth = m_content ? m_content->GetRect().width : 0.f;
    for (int i = 0; i < n; ++i) {
        auto card = CreateSongCard(type);
        // The cards made so far stay usable; the pool is simply shorter.
        if (!card) break;
        auto* rect = card->rectTransform();
        SetPrefanHeight(rect);
        card->SetActive(false);
        if (rect) {
            // Resizing comes before placing, since HeightOf below must return the final height.
            // With 1 row ahead, a height of 140 and a gap of 10, card 0 lands at -150.
            rect->SetSizeDelta({contentWidth, rect->SizeDelta().y * m_heightRatio});
            rect->SetAnchoredPosition({0, -(i + lastCount) * (HeightOf(*card) + m_spaceY)});
        }
        // Nothing is shown yet: minIndex is the row before the window and maxIndex the row after
        // it, both counted from this kind's first row.
        pool.minIndex = -1;
        pool.maxIndex = 0;
        // Short cards on a tall view need more than the default pool: the rows in view, the
        // row entering at each edge and one to spare.
        if (i == 0 && IsPooledKind(type)) {
            // The pitch is known once the first card exists, so the loop's bound is raised on its
            // first pass. A view of 1800 with a pitch of 150 asks for 12 + 3 = 15 cards; a larger
            // m_poolCount stays as it is.
            const float pitch = HeightOf(*card) + m_spaceY;
            if (pitch > 0.f) n = std::max(n, static_cast<int>(std::ceil(ViewHeight() / pitch)) + 3);
        }
        pool.itemList.push_back(std::move(card));
    }
    // The content is made high enough for the rows of all lists, at this kind's pitch: 51 rows at
    // 150 give 7650.
    if (m_content && !pool.itemList.empty())
        m_content->SetSizeDelta({0, (HeightOf(*pool.itemList.front()) + m_spaceY) * m_dataCount});
}

void ScrollViewExpand::Bind(UIScrollViewItem& card, size_t rowIndex) {
    // A position past the end gives the card a null row and does not leave the old one in place.
    card.SetTableItem(rowIndex < m_currentItems.size() ? m_currentItems[rowIndex] : nullptr);
}

// Binds cards until the rows or the pool run out or the view is covered with about three cards to
// spare. For a view of 1000 and a pitch of 150 the limit is 1000 + 465 = 1465, which the tenth
// card passes with a sum of 1500.
void ScrollViewExpand::CreateItems(SongCardKind type, int count, int lastCount) {
    auto found = m_uiItemPool.find(type);
    if (found == m_uiItemPool.end()) return;
    UIItemData& pool = found->second;
    const int size = static_cast<int>(pool.itemList.size());
    const float viewHeight = m_rts ? m_rts->GetRect().height : 0.f;
    float sum = 0;
    for (int index = 0; index < count && index < size; ++index) {
        UIScrollViewItem& card = *pool.itemList[index];
        const float h = HeightOf(card), g = m_spaceY;
        Bind(card, static_cast<size_t>(lastCount + index));
        card.SetActive(true);
        pool.maxIndex += 1;
        // At this point the pool index and the row number are the same; recycling makes them drift
        // apart later.
        if (m_prefabType && type == *m_prefabType) m_usedIndexInPool.push_back(index);
        if (index >= size - 1) break;
        sum += h + g;
        if (sum > viewHeight + (HeightOf(card) + m_spaceY) * 3.1f) break;
    }
}

// Catches up with the content's present position whatever its speed, unlike OnChangeContentY. It
// skips the walk and lays the cards out again from the new first row.
void ScrollViewExpand::RecycleToContent() {
    if (!m_content || !m_prefabType) return;
    const float step = m_prefabHeight + m_spaceY;
    if (!(step > 0.f)) return;
    auto found = m_uiItemPool.find(*m_prefabType);
    if (found == m_uiItemPool.end() || found->second.itemList.empty()) return;
    // The first visible row of the recycled kind. With a pitch of 150, 1 row ahead and the content
    // at 500, (500 - 150) / 150 is 2.33, so row 2.
    const int n = std::max(0, static_cast<int>(std::floor((m_content->AnchoredPosition().y - step * m_NoNormalSongCardCount) / step)));
    if (n == m_lastOffsetTimes) return;
    m_lastOffsetTimes = n;
    RebindFrom(found->second, n, m_usedIndexInPool.size());
}

// At zero speed there is nothing to step. The tests here also guard RecycleStep, which uses
// m_content without testing it.
void ScrollViewExpand::OnChangeContentY() {
    if (!m_scrollView || !m_content || m_scrollView->Velocity().y == 0.f) return;
    RecycleStep();
    KeepViewCovered();
}

void ScrollViewExpand::RecycleStep() {
    const float step = m_prefabHeight + m_spaceY;
    if (!(step > 0.f)) return;  // no card measured yet: there is no row pitch to divide by
    const float contentY = m_content->AnchoredPosition().y;
    int n = static_cast<int>(std::floor((contentY - step * m_NoNormalSongCardCount) / step));
    // While the rows ahead of the recycled kind are still in view the quotient is negative, and
    // the window stays at its first row.
    if (n < 0) n = 0;
    if (n == m_lastOffsetTimes) return;
    // No step is taken once the view reaches the end of the content. m_lastOffsetTimes is left
    // alone here, so the difference is still there for a later call.
    if (!m_viewport || !(m_viewport->GetRect().height < m_content->GetRect().height - contentY)) return;
    if (!m_prefabType) return;
    auto found = m_uiItemPool.find(*m_prefabType);
    if (found == m_uiItemPool.end() || found->second.itemList.empty() || m_usedIndexInPool.empty()) return;
    UIItemData& pool = found->second;
    const int d = n - m_lastOffsetTimes;
    m_lastOffsetTimes = n;
    // A jump past every tracked card (a fast fling, a long frame) cannot be walked card by
    // card: the tracked cards are laid out again from the new first row.
    if (static_cast<size_t>(std::abs(d)) >= m_usedIndexInPool.size()) {
        RebindFrom(pool, n, m_usedIndexInPool.size());
        return;
    }
    if (d > 0) ScrollDown(pool, d);
    else ScrollUp(pool, -d);
}

// Hides the d topmost tracked cards, then appends cards below the last one until enough are
// tracked again.
void ScrollViewExpand::ScrollDown(UIItemData& pool, int d) {
    const int size = static_cast<int>(pool.itemList.size());
    for (int i = 0; i < d && !m_usedIndexInPool.empty(); ++i) {
        pool.itemList[m_usedIndexInPool.front()]->SetActive(false);
        m_usedIndexInPool.pop_front();
        pool.minIndex += 1;
    }
    // Enough tracked cards to cover the view once d rows have scrolled in (8 + d for the
    // default cards; more for short cards on a tall view).
    const int tracked = std::max(m_usedIndexInPoolMax, RowsInView() - 1);
    // With 8 to keep, d = 2 and 10 tracked before the call, 8 are left and 2 + 8 - 8 = 2 are
    // added.
    const int add = d + tracked - static_cast<int>(m_usedIndexInPool.size());
    const float contentHeight = m_content->GetRect().height;
    for (int i = 0; i < add && !m_usedIndexInPool.empty(); ++i) {
        // With the whole pool tracked, the next candidate would be a card that is still showing a
        // row.
        if (static_cast<int>(m_usedIndexInPool.size()) >= size) break;
        const int v = m_usedIndexInPool.back();
        // The pool is used as a ring, so the card after the last one is card 0.
        const int candidate = (v + 1) % size;
        UIScrollViewItem& card = *pool.itemList[candidate];
        const float f = YOf(*pool.itemList[v]);
        const float h = HeightOf(card);
        // The new card's lower edge has to stay inside the content. In a content of 7650 with
        // cards of 140 and a gap of 10, a card at -7350 can be followed, as 7640 fits; one at
        // -7500 cannot, as 7790 does not.
        if (!(contentHeight > std::abs(f) + 2 * h + m_spaceY)) continue;
        const size_t row = static_cast<size_t>(m_NoNormalSongCardCount + pool.maxIndex);
        if (row >= m_currentItems.size()) break;
        m_usedIndexInPool.push_back(candidate);
        Bind(card, row);
        // Raised just when a card was really added, so the rows of the window stay consecutive.
        pool.maxIndex += 1;
        card.SetActive(true);
        PlaceAt(card, f - (h + m_spaceY));
    }
}

void ScrollViewExpand::ScrollUp(UIItemData& pool, int m) {
    const int size = static_cast<int>(pool.itemList.size());
    for (int i = 0; i < m && !m_usedIndexInPool.empty(); ++i) {
        const int v = m_usedIndexInPool.back();
        m_usedIndexInPool.pop_back();
        if (static_cast<int>(m_usedIndexInPool.size()) > m_usedIndexInPoolMax) pool.itemList[v]->SetActive(false);
        else pool.itemList[(v + 1) % size]->SetActive(false);
    }
    for (int i = 0; i < m && !m_usedIndexInPool.empty(); ++i) {
        // The first row of the recycled kind is already shown, so nothing can enter above it.
        if (pool.minIndex < 0) break;
        const int v = m_usedIndexInPool.front();
        // Adding size keeps the remainder from going negative: card 0 in a pool of 13 is preceded
        // by card 12.
        const int candidate = (v - 1 + size) % size;
        UIScrollViewItem& card = *pool.itemList[candidate];
        Bind(card, static_cast<size_t>(m_NoNormalSongCardCount + pool.minIndex));
        // Both ends of the window move up together, since a card entering at the front is paired
        // with one taken from the back above.
        pool.minIndex -= 1;
        pool.maxIndex -= 1;
        const float f = YOf(*pool.itemList[v]);
        m_usedIndexInPool.push_front(candidate);
        card.SetActive(true);
        PlaceAt(card, f + (HeightOf(card) + m_spaceY));
    }
}

// Lays the pool out afresh, with card i on row firstRow + i. For firstRow 20, 1 row ahead, a pitch
// of 150 and 10 cards, the first card lands at -(21 * 150) = -3150 and the window ends with
// minIndex 19 and maxIndex 30. Positions come from the row number and not from a neighbour, so
// earlier offsets do not carry over.
void ScrollViewExpand::RebindFrom(UIItemData& pool, int firstRow, size_t trackedBefore) {
    const int size = static_cast<int>(pool.itemList.size());
    for (auto& card : pool.itemList) card->SetActive(false);
    m_usedIndexInPool.clear();
    const int rows = static_cast<int>(m_currentItems.size()) - m_NoNormalSongCardCount;
    const int want = std::min(size, std::max({static_cast<int>(trackedBefore), m_usedIndexInPoolMax, RowsInView()}));
    // Near the end fewer rows than cards remain: with 50 rows and firstRow 45, 5 cards are shown.
    // A firstRow past the end shows none.
    const int count = std::clamp(rows - firstRow, 0, want);
    const float step = m_prefabHeight + m_spaceY;
    for (int i = 0; i < count; ++i) {
        UIScrollViewItem& card = *pool.itemList[i];
        const int row = firstRow + i;
        Bind(card, static_cast<size_t>(m_NoNormalSongCardCount + row));
        card.SetActive(true);
        PlaceAt(card, -(m_NoNormalSongCardCount + row) * step);
        m_usedIndexInPool.push_back(i);
    }
    pool.minIndex = firstRow - 1;
    pool.maxIndex = firstRow + count;
}

// Tests what the cards really show, not what the indices claim. The first tracked row is worked
// out from the top card's position: -3150 at a pitch of 150 is slot 21, and with 1 row ahead that
// is row 20. The pitch must be positive, which KeepViewCovered has tested.
bool ScrollViewExpand::TrackedCardsCover(const UIItemData& pool, int firstRow, int lastRow) const {
    if (m_usedIndexInPool.empty()) return false;
    const float step = m_prefabHeight + m_spaceY;
    const int firstTracked =
        static_cast<int>(std::lround(-YOf(*pool.itemList[m_usedIndexInPool.front()]) / step)) - m_NoNormalSongCardCount;
    const int tracked = static_cast<int>(m_usedIndexInPool.size());
    // This range test has to come before the loop, which uses row - firstTracked as an index into
    // the tracked list.
    if (firstTracked > firstRow || firstTracked + tracked - 1 < lastRow) return false;
    for (int row = firstRow; row <= lastRow; ++row) {
        UIScrollViewItem& card = *pool.itemList[m_usedIndexInPool[static_cast<size_t>(row - firstTracked)]];
        const size_t item = static_cast<size_t>(m_NoNormalSongCardCount + row);
        if (!card.SelfObject() || !card.SelfObject()->ActiveSelf()) return false;
        // A card in its slot has y = -item * step, so the sum is about zero; half a unit is
        // allowed for rounding.
        if (std::fabs(YOf(card) + static_cast<float>(item) * step) > 0.5f) return false;
        if (item >= m_currentItems.size() || card.TableItem() != m_currentItems[item]) return false;
    }
    return true;
}

// Adds hidden cards up to the wanted size and does not shrink the pool. The new cards have no row
// or position until RebindFrom runs, and a failed card ends the growth early.
void ScrollViewExpand::GrowPool(UIItemData& pool, int size) {
    const float contentWidth = m_content ? m_content->GetRect().width : 0.f;
    while (static_cast<int>(pool.itemList.size()) < size) {
        auto card = CreateSongCard(pool.type);
        if (!card) return;
        card->SetActive(false);
        if (auto* rect = card->rectTransform()) rect->SetSizeDelta({contentWidth, rect->SizeDelta().y * m_heightRatio});
        pool.itemList.push_back(std::move(card));
    }
}

// The final check after a scroll step: finds the rows that the view touches and repairs the layout
// if one of them lacks its card. When the cards already cover the view nothing is rebound, so it
// can run on each move.
void ScrollViewExpand::KeepViewCovered() {
    if (!m_viewport || !m_content || !m_prefabType) return;
    const float step = m_prefabHeight + m_spaceY;
    if (!(step > 0.f)) return;
    auto found = m_uiItemPool.find(*m_prefabType);
    if (found == m_uiItemPool.end() || found->second.itemList.empty()) return;
    UIItemData& pool = found->second;
    const int rows = static_cast<int>(m_currentItems.size()) - m_NoNormalSongCardCount;
    const float top = m_content->AnchoredPosition().y - step * m_NoNormalSongCardCount;
    // With the top at 500, a pitch of 150 and a view of 1000, the first row is floor(3.33) = 3 and
    // the last is ceil(10) - 1 = 9. Row 10 starts exactly at the lower edge and is left out.
    const int firstRow = std::max(0, static_cast<int>(std::floor(top / step)));
    const int lastRow = std::min(rows - 1, static_cast<int>(std::ceil((top + ViewHeight()) / step)) - 1);
    if (firstRow > lastRow || TrackedCardsCover(pool, firstRow, lastRow)) return;
    // A view grown taller than the pool covers (drag-expand) gets the cards it lacks, once.
    GrowPool(pool, lastRow - firstRow + 2);
    // Kept in step with the new layout; otherwise the next RecycleStep would apply the same move a
    // second time.
    m_lastOffsetTimes = firstRow;
    RebindFrom(pool, firstRow, m_usedIndexInPool.size());
}

void ScrollViewExpand::ClearAllItems() {
    ClearAllNoContentItems();
    CleatAllScrollItems();
}

void ScrollViewExpand::ClearAllNoContentItems() {
    for (auto& card : m_noContentItems)
        if (card) card->Close();
    m_noContentItems.clear();
}

// m_usedIndexInPool is left as it is. The code that reads it looks up the pool first and stops
// when that is gone, and the next fill clears the list.
void ScrollViewExpand::CleatAllScrollItems() {
    for (auto& [kind, pool] : m_uiItemPool) pool.DestroyAllItems();
    m_uiItemPool.clear();
}

void ScrollViewExpand::SetAllCardNoPlay(const ITableItem& songData) {
    auto& rows = SongRowAccess::Instance();
    const int id = rows.songId(songData);
    // The rows are marked as well as the cards, because a row out of view has no card now and is
    // bound to one later.
    for (const auto& row : m_currentItems)
        if (row && rows.isSongRow(*row) && rows.songId(*row) != id && rows.setIsPlay) rows.setIsPlay(*row, false);
    if (m_prefabType) {
        if (auto it = m_uiItemPool.find(*m_prefabType); it != m_uiItemPool.end()) {
            for (int index : m_usedIndexInPool) {
                // Cards that do not implement the play mark are passed over.
                auto* mark = dynamic_cast<ISongCardPlayMark*>(it->second.itemList[index].get());
                if (!mark) continue;
                if (mark->CardSongId() == id) mark->SetIsPlay();
                else mark->SetNoPlay();
            }
        }
    }
    // Among the fixed cards this just turns the other songs off; SetNoContentItemPlayBtn turns the
    // matching one on.
    for (auto& card : m_noContentItems)
        if (auto* mark = dynamic_cast<ISongCardPlayMark*>(card.get()); mark && mark->CardSongId() != id) mark->SetNoPlay();
}

void ScrollViewExpand::SetNoContentItemPlayBtn(const ITableItem& songData) {
    const int id = SongRowAccess::Instance().songId(songData);
    for (auto& card : m_noContentItems) {
        if (auto* mark = dynamic_cast<ISongCardPlayMark*>(card.get()); mark && mark->CardSongId() == id) {
            mark->SetIsPlay();
            return;
        }
    }
}

// Makes cards that stay put above the scrolling list: they are parented to this object and not to
// the content, and m_noContentItems owns them.
void ScrollViewExpand::CreateNoContentItems(const CardRows& tableItems) {
    for (const auto& row : tableItems) {
        auto card = SongCardFactory::Instance().Create(SongCardKind::DailySongCard, GetGameObject(), m_heightRatio);
        if (!card) continue;
        ++m_cardsCreated;
        SetPrefanHeight(card->rectTransform());
        if (auto* mark = dynamic_cast<ISongCardPlayMark*>(card.get())) mark->SetHot();
        card->SetTableItem(row);
        m_noContentItems.push_back(std::move(card));
    }
    // The viewport's top edge is lowered to make room for the fixed cards: 2 rows at a pitch of
    // 150 give -300. An empty list puts the edge back at 0.
    if (m_viewport)
        m_viewport->SetOffsetMax({0, -(m_prefabHeight + m_spaceY) * static_cast<float>(tableItems.size())});
}

// The free height over the list, which shrinks as the list grows. With a screen of 2000 and 300
// for m_offsetBottom, a list of 1500 leaves 200 and one of 1600 leaves 100.
float ScrollViewExpand::SpaceAbove() const {
    const float rtsHeight = m_rts ? m_rts->GetRect().height : 0.f;
    return static_cast<float>(engine::Screen::Height()) - m_offsetBottom - rtsHeight;
}

// Moves the block above the list and the additional rects together, either by y or to y, so they
// follow the list's upper edge.
void ScrollViewExpand::PlaceMoving(float y, bool add) {
    auto place = [&](engine::ui::RectTransform* rect) {
        if (!rect) return;
        rect->SetAnchoredPosition({0, add ? rect->AnchoredPosition().y + y : y});
    };
    place(m_moveRts.Get());
    for (auto& rect : AdditionMoveRtsList) place(rect.Get());
}

// A drag up enlarges the list until the space above it is down to m_moveOffsetTop. A drag down
// shrinks it again, provided that the list is enlarged, its content is at the top and the step
// would not go below the original size. Otherwise nothing changes here.
void ScrollViewExpand::DragContent(float delta) {
    if (!m_canMove || !m_rts) return;
    if (delta > 0 && m_moveOffsetTop < SpaceAbove()) {
        DragUp(delta);
        if (m_DragState == DragState::Down) {
            CheckDragOverDown(delta);
            // On a turn from down to up, the running increase is taken from the list's real size,
            // so the next DragUp continues from what is on screen.
            deltaMove = m_rts->SizeDelta().y;
        }
        m_DragState = DragState::Up;
        return;
    }
    if (delta < 0 && m_rts->OffsetMax().y > 0 && CheckNextContentOverDown(delta) && !CheckDragNextOverDown(delta)) {
        m_rts->SetSizeDelta({m_rts->SizeDelta().x, m_rts->SizeDelta().y + delta});
        PlaceMoving(delta, true);
        // Keep the running increase equal to the list's: a drag that turns back up must
        // grow from here, not from a value the tests above have moved.
        deltaMove = m_rts->SizeDelta().y;
        m_DragState = DragState::Down;
    }
}

// The two checks only test; counting the drag into deltaMove here would count it twice
// (and count drags that scroll the content), so the list would jump when the drag turns.
bool ScrollViewExpand::CheckNextContentOverDown(float dy) { return m_content && m_content->OffsetMax().y + dy < 0; }

bool ScrollViewExpand::CheckDragNextOverDown(float dy) { return m_rts->OffsetMax().y + dy < 0; }

// Grows first and corrects afterwards, so one long drag step cannot pass the limit. With a limit
// of 180, 200 free and a drag of 50 from zero, the space falls to 150, 30 is taken back and the
// increase ends at 20.
bool ScrollViewExpand::DragUp(float dy) {
    deltaMove += dy;
    m_rts->SetSizeDelta({0, deltaMove});
    PlaceMoving(deltaMove, false);
    const float space = SpaceAbove();
    if (space < m_moveOffsetTop) {
        deltaMove -= m_moveOffsetTop - space;
        m_rts->SetSizeDelta({0, deltaMove});
        PlaceMoving(deltaMove, false);
    }
    return true;
}

// Puts the list and the moving block back to their starting places when the step would take the
// upper edge below its original position.
bool ScrollViewExpand::CheckDragOverDown(float dy) {
    if (!(m_rts->OffsetMax().y + dy < 0)) return false;
    deltaMove = 0;
    m_rts->SetSizeDelta({0, 0});
    PlaceMoving(0, false);
    return true;
}

void ScrollViewExpand::OnEndDrag(engine::ui::PointerEventData& data) {
    if (!m_rts) return;
    CheckDragOverDown(data.delta.y);
    // Read back from the rect, so the next drag starts from the size the list really has.
    deltaMove = m_rts->SizeDelta().y;
}

}  // namespace game

/*
 * Shows song cards of several kinds in one vertical list, in two ways. One makes a card for each
 * row up front; the other keeps a small pool per kind and moves cards between the edges as the
 * content scrolls. In the pooled way, two parallel queues hold the slot and the kind of each
 * tracked card, topmost row first, and must always be pushed and popped together. A scroll step
 * first turns the content position into a count of rows moved, then drops cards at one edge and
 * binds new rows at the other. Pools must be loaded before their first rows are bound.
 */
#include "ui/ScrollViewExpand2.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace game {

void ScrollViewExpand2::Awake() {
    // This list keeps its configured top space on tall screens too.
    const float top = m_moveOffsetTop;
    m_heightRatio = 1;
    ScrollViewExpand::Awake();
    m_moveOffsetTop = top;
}

// Each card leaves the list before Close runs, so the list no longer holds a card that is closing;
// the card itself is destroyed at the end of each pass.
void ScrollViewExpand2::DeleteAll() {
    while (!m_ItemList.empty()) {
        std::unique_ptr<UIScrollViewItem> card = std::move(m_ItemList.back());
        m_ItemList.pop_back();
        if (card) card->Close();
    }
    if (m_content) m_content->SetAnchoredPosition({0, 0});
}

// Makes one card per row, with no recycling. Rows are numbered across all lists: with lists of 3
// and 4 rows, height 100 and spacing 10, the second list starts at y = -(3 * 110) = -330 and the
// content becomes 7 * 110 = 770 high. Rows line up only while the kinds share one card height,
// since each position uses the card's own height.
void ScrollViewExpand2::CreateScrollItems(const std::vector<SongCardKind>& types, bool /*offsetAdd*/,
                                          const std::vector<CardRows>& lists) {
    DeleteAll();
    if (types.size() != lists.size())
        engine::Log::Error("ScrollViewExpand2: " + std::to_string(types.size()) + " card kinds for " +
                           std::to_string(lists.size()) + " row lists; the extra ones are ignored");
    const size_t kinds = std::min(types.size(), lists.size());
    // The pooled path binds these rows; the pools themselves are left as they are.
    m_currentItems.clear();
    for (size_t i = 0; i < kinds; ++i) m_currentItems.insert(m_currentItems.end(), lists[i].begin(), lists[i].end());
    m_dataCount = static_cast<int>(m_currentItems.size());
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
        // Advances by the full list size even when card creation stopped early, so later lists
        // keep their row positions.
        total += static_cast<int>(lists[i].size());
    }
    // With no rows at all the content keeps its previous size.
    if (total == 0) return;
    if (m_content) m_content->SetSizeDelta({0, pitch * total});
}

namespace {

// Kinds whose pool holds a single card. Their minIndex is set to 0 when bound and is left alone by
// ScrollUp, so the same first row is bound again each time.
bool IsSingleKind(SongCardKind kind) {
    return kind == SongCardKind::FavoritesCard || kind == SongCardKind::DIYSongLoadCard;
}

std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

// Returns null for an empty pool as well as a missing one, so callers can take the front card or a
// remainder by the pool size without a further check.
UIItemData* ScrollViewExpand2::PoolOf(SongCardKind kind) {
    auto it = m_uiItemPool.find(kind);
    return it == m_uiItemPool.end() || it->second.itemList.empty() ? nullptr : &it->second;
}

void ScrollViewExpand2::LoadAndCreateUIItem(SongCardKind type, int lastCount) {
    engine::Log::Error("lastCount:" + std::to_string(lastCount) + ",type:" + SongCardKindName(type));
    // A kind is loaded once; a later call changes neither its cards nor its first row.
    if (m_uiItemPool.contains(type)) return;
    UIItemData& pool = m_uiItemPool[type];
    pool.type = type;
    // The pool's minIndex and maxIndex count from this row, so it is needed to turn them into an
    // index into m_currentItems.
    m_poolFirstRow[type] = lastCount;
    const int n = IsSingleKind(type) ? 1 : m_poolCount;
    for (int i = 0; i < n; ++i) {
        auto card = CreateSongCard(type);
        if (!card) break;
        SetPrefanHeight(card->rectTransform());
        card->SetActive(false);
        PlaceAt(*card, -(i + lastCount) * (HeightOf(*card) + m_spaceY));
        pool.minIndex = -1;
        pool.maxIndex = 0;
        pool.itemList.push_back(std::move(card));
    }
    if (m_content && !pool.itemList.empty())
        m_content->SetSizeDelta({0, (HeightOf(*pool.itemList.front()) + m_spaceY) * m_dataCount});
}

// Binds the first rows of a kind until the rows, the pool or the needed height run out. With a
// view of 800, height 100 and spacing 10, the limit is 800 + 220 = 1020, so the tenth card (sum
// 1100) is the last. Afterwards maxIndex is the next row of this kind to bind below.
void ScrollViewExpand2::CreateItems(SongCardKind type, int count, int lastCount) {
    UIItemData* pool = PoolOf(type);
    if (!pool) return;
    pool->Count = count;
    const int size = static_cast<int>(pool->itemList.size());
    const float viewHeight = m_rts ? m_rts->GetRect().height : 0.f;
    float sum = 0;
    for (int index = 0; index < count && index < size; ++index) {
        UIScrollViewItem& card = *pool->itemList[index];
        const float h = HeightOf(card), g = m_spaceY;
        Bind(card, static_cast<size_t>(lastCount + index));
        card.SetActive(true);
        pool->maxIndex += 1;
        if (IsSingleKind(type)) pool->minIndex = 0;
        m_usedIndexInPool.push_back(index);
        m_usedTypeInPool.push_back(type);
        if (index >= size - 1) break;
        sum += h + g;
        if (sum > viewHeight + (HeightOf(card) + m_spaceY) * 2) break;
    }
}

// Returns the rows scrolled since the last recorded position, positive when rows left at the top.
// With a pitch of 110, no skipped rows and a content y of 250, n is floor(2.27) = 2. A non-zero
// result is recorded at once, so the caller has to act on it.
int ScrollViewExpand2::RowsMoved() {
    if (!m_content) return 0;
    const float step = m_prefabHeight + m_spaceY;
    if (!(step > 0.f)) return 0;  // no card measured: no row pitch
    const float contentY = m_content->AnchoredPosition().y;
    const int n = std::max(0, static_cast<int>(std::floor((contentY - step * m_NoNormalSongCardCount) / step)));
    if (n == m_lastOffsetTimes) return 0;
    // Past this point the content's end is in view. Returning before m_lastOffsetTimes is updated
    // leaves the movement to be reported by a later call.
    if (!m_viewport || !(m_viewport->GetRect().height < m_content->GetRect().height - contentY)) return 0;
    if (m_usedIndexInPool.empty()) return 0;
    const int d = n - m_lastOffsetTimes;
    m_lastOffsetTimes = n;
    return d;
}

// Both queues are popped before the pool is looked up, so they stay the same length even if the
// card can't be found. After the hide, minIndex names the last row above the tracked ones, which
// is the row ScrollUp brings back first.
std::optional<SongCardKind> ScrollViewExpand2::HideFirstTracked(bool countSingleKinds) {
    if (m_usedIndexInPool.empty()) return std::nullopt;
    const int index = m_usedIndexInPool.front();
    const SongCardKind kind = m_usedTypeInPool.front();
    m_usedIndexInPool.pop_front();
    m_usedTypeInPool.pop_front();
    UIItemData* pool = PoolOf(kind);
    if (!pool || index >= static_cast<int>(pool->itemList.size())) return kind;
    UIScrollViewItem& card = *pool->itemList[index];
    card.SetActive(false);
    if (countSingleKinds || !IsSingleKind(kind)) pool->minIndex += 1;
    engine::Log::Error(std::string("隐藏，prefabType:") + SongCardKindName(kind) + ",value:" + std::to_string(index) +
                       ",lastY:" + Num(YOf(card)));
    return kind;
}

// The kind must be that of the last tracked card, because the slot taken from the queue is looked
// up in that kind's pool. All checks come before the first change, so -1 means nothing was
// altered. m_content is used unchecked here: callers get this far only after RowsMoved found it
// set.
int ScrollViewExpand2::AddAfterLast(SongCardKind kind) {
    UIItemData* pool = PoolOf(kind);
    if (!pool || m_usedIndexInPool.empty()) return -1;
    const int size = static_cast<int>(pool->itemList.size());
    const int v = m_usedIndexInPool.back();
    if (v >= size) return -1;
    // Slots are used in a ring: in a pool of 12, slot 11 is followed by slot 0.
    const int candidate = (v + 1) % size;
    UIScrollViewItem& card = *pool->itemList[candidate];
    const float f = YOf(*pool->itemList[v]);
    const float h = HeightOf(card);
    // The new card would start h + spacing below the last one and be h tall. With content 1100,
    // height 100 and spacing 10, a last card at -880 needs 1090 and gets a successor; one at -990
    // needs 1200 and doesn't.
    if (!(m_content->GetRect().height > std::abs(f) + 2 * h + m_spaceY)) return -1;
    // A pool's indices count the rows of its own kind, which start after the earlier lists.
    const size_t row = static_cast<size_t>(m_NoNormalSongCardCount + m_poolFirstRow[kind] + pool->maxIndex);
    if (row >= m_currentItems.size()) return -1;  // no row left to show
    // The card is tracked under its own pool's kind, so the next step finds it there.
    m_usedIndexInPool.push_back(candidate);
    m_usedTypeInPool.push_back(kind);
    Bind(card, row);
    pool->maxIndex += 1;
    card.SetActive(true);
    PlaceAt(card, f - (h + m_spaceY));
    return candidate;
}

void ScrollViewExpand2::OnChangeContentY() {
    if (!m_scrollView || m_scrollView->Velocity().y == 0.f) return;
    const int d = RowsMoved();
    if (d > 0) {
        m_removeItemList.clear();
        for (int i = 0; i < d; ++i)
            if (auto kind = HideFirstTracked(false)) m_removeItemList.push_back(*kind);
        engine::Log::Error("offset1:" + std::to_string(d) + ",m_usedIndexInPool.Count:" + std::to_string(m_usedIndexInPool.size()) +
                           ",m_usedTypeInPool.Count:" + std::to_string(m_usedTypeInPool.size()));
        int add = d;
        // Tops the list up as well as replacing what left. With a maximum of 8, 8 tracked cards
        // and d = 2, 6 remain and add becomes 2 + 2 = 4.
        if (m_offsetAdd) add += m_usedIndexInPoolMax - static_cast<int>(m_usedIndexInPool.size());
        engine::Log::Error("offset2:" + std::to_string(add));
        for (int k = 0; k < add && !m_usedTypeInPool.empty(); ++k) {
            const SongCardKind kind = m_usedTypeInPool.back();
            // A hidden card is replaced only if its kind matches the last tracked one; a
            // FavoritesCard that left above a tail of NormalSongCard rows adds nothing.
            if (k < static_cast<int>(m_removeItemList.size()) && m_removeItemList[k] != kind) {
                engine::Log::Error("不创建，");
                continue;
            }
            engine::Log::Error(std::string("prefabType:") + SongCardKindName(kind));
            const int added = AddAfterLast(kind);
            if (added >= 0)
                engine::Log::Error(std::string("创建,prefabType:") + SongCardKindName(kind) + ",value:" + std::to_string(added) +
                                   ",lastY:" + Num(YOf(*PoolOf(kind)->itemList[added])));
        }
    } else if (d < 0) {
        ScrollUp(-d);
    }
}

// Drops m cards from the bottom, then puts up to m rows on top. The second loop needs a tracked
// card left as its anchor for slot and position.
void ScrollViewExpand2::ScrollUp(int m) {
    for (int i = 0; i < m && !m_usedIndexInPool.empty(); ++i) {
        const int v = m_usedIndexInPool.back();
        const SongCardKind kind = m_usedTypeInPool.back();
        m_usedIndexInPool.pop_back();
        m_usedTypeInPool.pop_back();
        UIItemData* pool = PoolOf(kind);
        if (!pool || v >= static_cast<int>(pool->itemList.size())) continue;
        const int size = static_cast<int>(pool->itemList.size());
        // At or below the maximum, the card just dropped stays visible and the slot after it is
        // hidden instead, so one untracked card trails below. In a single-card pool the next slot
        // is the card itself, so it is hidden either way.
        if (static_cast<int>(m_usedIndexInPool.size()) > m_usedIndexInPoolMax) pool->itemList[v]->SetActive(false);
        else pool->itemList[(v + 1) % size]->SetActive(false);
    }
    for (int i = 0; i < m && !m_usedIndexInPool.empty(); ++i) {
        const int v = m_usedIndexInPool.front();
        const SongCardKind firstKind = m_usedTypeInPool.front();
        SongCardKind kind = firstKind;
        // Picks the kind of the row above. From the top down the order is DIYSongLoadCard,
        // DIYSongCard, FavoritesCard, NormalSongCard; without m_offsetAdd, a kind with no rows
        // left above (minIndex -1) passes to the one before it.
        if (kind == SongCardKind::FavoritesCard) kind = SongCardKind::DIYSongCard;
        if (!m_offsetAdd) {
            UIItemData* pool = PoolOf(kind);
            if (pool && pool->minIndex == -1 && kind == SongCardKind::NormalSongCard) kind = SongCardKind::FavoritesCard;
            else if (pool && pool->minIndex == -1 && kind == SongCardKind::DIYSongCard) kind = SongCardKind::DIYSongLoadCard;
        }
        engine::Log::Error("first:" + std::to_string(v));
        UIItemData* pool = PoolOf(kind);
        UIItemData* firstPool = PoolOf(firstKind);
        if (!pool || !firstPool || v >= static_cast<int>(firstPool->itemList.size())) return;
        // No row of this kind lies above the first: minIndex is -1 until a row has scrolled out.
        const int row = m_poolFirstRow[kind] + pool->minIndex;
        if (pool->minIndex < 0 || row >= static_cast<int>(m_currentItems.size())) return;
        int candidate = 0;
        if (!IsSingleKind(kind)) {
            engine::Log::Error(std::string("prefabType:") + SongCardKindName(kind) +
                               ", m_uiItemPool[prefabType].minIndex:" + std::to_string(pool->minIndex));
            const int size = static_cast<int>(pool->itemList.size());
            candidate = (v - 1 + size) % size;
            Bind(*pool->itemList[candidate], static_cast<size_t>(row));
            // Both bounds move up together. If rows 0 to 9 are bound and the list goes down one
            // row, the bounds are 0 and 11; going back up binds row 0 and restores -1 and 10.
            pool->minIndex -= 1;
            pool->maxIndex -= 1;
        } else {
            Bind(*pool->itemList[candidate], static_cast<size_t>(row));
        }
        UIScrollViewItem& card = *pool->itemList[candidate];
        // Read from the first card's own pool, since v is a slot there and the new card may belong
        // to another kind.
        const float f = YOf(*firstPool->itemList[v]);
        m_usedIndexInPool.push_front(candidate);
        m_usedTypeInPool.push_front(kind);
        card.SetActive(true);
        PlaceAt(card, f + (HeightOf(card) + m_spaceY));
    }
}

// Acts on downward moves only and, unlike OnChangeContentY, ignores velocity and counts
// single-card kinds in minIndex. While rows last, it ends with m_usedIndexInPoolMax + d tracked
// cards.
void ScrollViewExpand2::OnChangeContentY2() {
    const int d = RowsMoved();
    if (d <= 0) return;
    for (int i = 0; i < d; ++i) HideFirstTracked(true);
    const int add = d + m_usedIndexInPoolMax - static_cast<int>(m_usedIndexInPool.size());
    for (int k = 0; k < add && !m_usedTypeInPool.empty(); ++k) {
        const SongCardKind kind = m_usedTypeInPool.back();
        const int added = AddAfterLast(kind);
        if (added >= 0)
            engine::Log::Error(std::string("prefabType:") + SongCardKindName(kind) + ",value:" + std::to_string(added));
    }
}

// Despite its name it also sets the mark: a card whose song id matches songData is shown as
// playing, others are cleared, and cards without a play mark are skipped.
void ScrollViewExpand2::SetAllCardNoPlay(const ITableItem& songData) {
    ScrollViewExpand::SetAllCardNoPlay(songData);  // the rows and the header cards
    UIItemData* pool = PoolOf(SongCardKind::NormalSongCard);
    if (!pool) return;
    const int id = SongRowAccess::Instance().songId(songData);
    for (int index : m_usedIndexInPool) {
        if (index >= static_cast<int>(pool->itemList.size())) continue;
        auto* mark = dynamic_cast<ISongCardPlayMark*>(pool->itemList[index].get());
        if (!mark) continue;
        if (mark->CardSongId() == id) mark->SetIsPlay();
        else mark->SetNoPlay();
    }
}

}  // namespace game

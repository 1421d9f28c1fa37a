/*
 * Runs an endless horizontal carousel over a small pool of cards. A fill builds the pool, binds
 * the first rows and records the cards in use, left to right, in m_usedIndexInPool.
 * OnChangeContentX then turns the content's x into a step count, drops cards at one end of that
 * list and adds cards bound to the next rows at the other. The pool's minIndex and maxIndex hold
 * the rows just outside the window, before and after it. A settled drag or a tapped card ends in
 * OnSelected, and m_canDrag blocks the drag handlers while a tap's slide runs.
 */
#include "ui/ScrollViewAutoCentered.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// Returned by reference so that a caller can assign the maker. Until one is assigned it is empty,
// and a fill then logs an error and makes no cards.
ScrollViewAutoCentered::CardMaker& ScrollViewAutoCentered::CardFactory() {
    static CardMaker maker;
    return maker;
}

void ScrollViewAutoCentered::Awake() {
    m_rts = engine::ui::RectOf(GetGameObject());
    // The scroll view moves the content after this component's Update: stepping again on its
    // move report keeps the frame being drawn filled.
    if (m_scrollView)
        m_valueChangedSubscription =
            engine::ui::UIEventSubscription(m_scrollView->onValueChanged, [this](engine::Vec2) { OnChangeContentX(); });
}

// The handler captures this, so the subscription has to end before the component does.
void ScrollViewAutoCentered::OnDestroy() {
    m_valueChangedSubscription.Reset();
}

// Null before the first fill and after ClearItems, which empties the map but keeps m_prefabType.
UIItemData* ScrollViewAutoCentered::Pool() {
    if (!m_prefabType) return nullptr;
    auto it = m_uiItemPool.find(*m_prefabType);
    return it == m_uiItemPool.end() ? nullptr : &it->second;
}

// The pointer is borrowed from the pool and dies with it, so it must not be kept across a fill or
// ClearItems.
UIScrollViewItem* ScrollViewAutoCentered::Card(int poolIndex) {
    UIItemData* pool = Pool();
    if (!pool || poolIndex < 0 || poolIndex >= static_cast<int>(pool->itemList.size())) return nullptr;
    return pool->itemList[static_cast<size_t>(poolIndex)].get();
}

// Meant for a row at most one step outside the range: with 5 rows, -1 becomes 4 and 5 becomes 0.
// Larger jumps need the modulo in ShiftUsedCards, since 7 would also become 0 here.
int ScrollViewAutoCentered::Wrap(int row) const {
    if (row < 0) return m_dataCount - 1;
    if (row >= m_dataCount) return 0;
    return row;
}

// A row out of range leaves the card showing what it had before.
void ScrollViewAutoCentered::Bind(UIScrollViewItem& card, int row) {
    if (row < 0 || row >= static_cast<int>(m_currentItems.size())) return;
    card.SetTableItem(m_currentItems[static_cast<size_t>(row)]);
}

float ScrollViewAutoCentered::CardWidth(UIScrollViewItem& card) {
    engine::ui::RectTransform* rect = card.rectTransform();
    return rect ? rect->SizeDelta().x : m_itemWidth;
}

void ScrollViewAutoCentered::Place(UIScrollViewItem& card, float x) {
    if (engine::ui::RectTransform* rect = card.rectTransform()) rect->SetAnchoredPosition({x, m_spaceBottom});
}

float ScrollViewAutoCentered::CardX(int poolIndex) {
    UIScrollViewItem* card = Card(poolIndex);
    engine::ui::RectTransform* rect = card ? card->rectTransform() : nullptr;
    return rect ? rect->AnchoredPosition().x : 0.f;
}

// The first non-zero width is kept for later fills too. It is taken after the card was resized, so
// it equals m_itemWidth, and the default pitch is 220 + 10 = 230.
void ScrollViewAutoCentered::SetPrefanWidth(engine::ui::RectTransform* rect) {
    if (m_prefabWidth == 0.f && rect) m_prefabWidth = rect->SizeDelta().x;
}

// The callback stays installed: a later fill through the other overload keeps using it.
void ScrollViewAutoCentered::CreateScrollItems(const Rows& tableItems, std::type_index type,
                                               std::function<void(const ITableItem&)> callback) {
    m_autoCenteredCallback = std::move(callback);
    engine::Log::Error("m_dataCount:" + std::to_string(tableItems.size()));
    CreateScrollItems(tableItems, type);
}

void ScrollViewAutoCentered::CreateScrollItems(const Rows& tableItems, std::type_index type) {
    if (engine::ui::RectTransform* content = m_content.Get()) content->SetAnchoredPosition({0.f, 0.f});
    // Goes together with resetting the content to x = 0. A stale count here would make the next
    // update recycle cards that have not moved.
    m_lastOffsetTimes = 0;
    m_prefabType = type;
    m_dataCount = static_cast<int>(tableItems.size());
    m_currentItems.clear();
    // The old cards go with their pool; a selection or slide of theirs must not outlive them.
    StopSnap();
    m_lastSelectCard = nullptr;
    m_canDrag = true;
    for (auto& [key, pool] : m_uiItemPool) pool.DestroyAllItems();
    m_uiItemPool.clear();
    m_usedIndexInPool.clear();
    LoadAndCreateUIItem(type);
    // The rows must be in place before CreateItems, because Bind ignores a row outside
    // m_currentItems.
    m_currentItems = tableItems;
    CreateItems();
}

void ScrollViewAutoCentered::LoadAndCreateUIItem(std::type_index type) {
    if (m_uiItemPool.count(type)) return;
    UIItemData& pool = m_uiItemPool[type];
    // An empty window: the row before it is -1 and the row after it is 0. CreateItems then raises
    // maxIndex once per card shown.
    pool.minIndex = -1;
    pool.maxIndex = 0;
    const CardMaker& maker = CardFactory();
    engine::ui::RectTransform* content = m_content.Get();
    if (!maker || !content) {
        engine::Log::Error("ScrollViewAutoCentered: no card maker or content; the carousel stays empty");
        return;
    }
    for (int i = 0; i < m_poolCount; ++i) {
        std::unique_ptr<UIScrollViewItem> card = maker(content);
        if (!card || !card->SelfObject()) {
            engine::Log::Error("ScrollViewAutoCentered: a card could not be made; the pool has " + std::to_string(i));
            break;
        }
        // The size is set before the width is measured and the card is placed, as both of those
        // read it back.
        if (engine::ui::RectTransform* rect = card->rectTransform()) rect->SetSizeDelta({m_itemWidth, m_itemHeight});
        // A card that does not implement CarouselCard still scrolls, but a tap on it is not
        // reported here.
        if (auto* clickable = dynamic_cast<CarouselCard*>(card.get()))
            clickable->SetClickCallback([this](UIScrollViewItem& c) { ItemClickCallback(c); });
        SetPrefanWidth(card->rectTransform());
        card->SetActive(false);
        // Slots follow one another at the pitch: with the defaults the cards stand at 0, 230, 460
        // and so on, hidden until CreateItems binds them.
        Place(*card, (CardWidth(*card) + m_spaceX) * static_cast<float>(i));
        pool.itemList.push_back(std::move(card));
    }
}

void ScrollViewAutoCentered::CreateItems() {
    UIItemData* pool = Pool();
    if (!pool) return;
    // With 5 rows and 13 cards, 5 are used and the rest stay hidden as spares. With 20 rows, 13
    // are used and the window ends with minIndex -1 and maxIndex 13.
    const int count = std::min(m_dataCount, static_cast<int>(pool->itemList.size()));
    for (int i = 0; i < count; ++i) {
        UIScrollViewItem& card = *pool->itemList[static_cast<size_t>(i)];
        Bind(card, i);
        card.SetActive(true);
        pool->maxIndex += 1;
        m_usedIndexInPool.push_back(i);
    }
}

void ScrollViewAutoCentered::OnChangeContentX() {
    engine::ui::RectTransform* content = m_content.Get();
    UIItemData* pool = Pool();
    if (!content || !pool || pool->itemList.empty() || m_dataCount == 0) return;
    const float pitch = m_prefabWidth + m_spaceX;
    // Rounding up makes a step to the left count once a full pitch has passed, and a step to the
    // right as soon as the content passes zero. At pitch 230, x = -500 gives -2 and x = 100 gives
    // 1.
    const double ratio = std::ceil(static_cast<double>(content->AnchoredPosition().x) / pitch);
    const int steps = std::isfinite(ratio) && std::fabs(ratio) < INT_MAX ? static_cast<int>(ratio) : INT_MIN;
    const int d = steps - m_lastOffsetTimes;
    if (d == 0) return;
    m_lastOffsetTimes = steps;
    const int last = static_cast<int>(pool->itemList.size()) - 1;
    // A jump of as many cards as are in use or more: walking card by card would move each
    // card once and leave the row short of the view, so the whole row moves by the jump.
    if (std::abs(d) >= static_cast<int>(m_usedIndexInPool.size())) {
        // The cards travel against the content: when it has gone left by 15 steps, d is -15 and
        // the row moves 15 slots to the right.
        ShiftUsedCards(-d);
        return;
    }
    const int moves = std::abs(d);
    // The content went left. Cards leave at the front first, so that with the whole pool in use
    // the card taken next is one that has just been released.
    if (d < 0) {
        for (int i = 0; i < moves; ++i) {
            if (UIScrollViewItem* card = Card(m_usedIndexInPool.front())) card->SetActive(false);
            m_usedIndexInPool.pop_front();
            pool->minIndex = Wrap(pool->minIndex + 1);
        }
        for (int i = 0; i < moves; ++i) {
            const int lastUsed = m_usedIndexInPool.empty() ? -1 : m_usedIndexInPool.back();
            const int next = lastUsed >= last ? 0 : lastUsed + 1;
            const float x = lastUsed >= 0 ? CardX(lastUsed) : -(m_prefabWidth + m_spaceX);
            m_usedIndexInPool.push_back(next);
            // maxIndex may stand one past the last row after the previous step. With 20 rows, 20
            // wraps to 0 here, so row 0 follows row 19.
            pool->maxIndex = Wrap(pool->maxIndex);
            UIScrollViewItem* card = Card(next);
            if (!card) continue;
            Bind(*card, pool->maxIndex);
            pool->maxIndex += 1;
            card->SetActive(true);
            Place(*card, x + CardWidth(*card) + m_spaceX);
        }
    } else {
        // The content went right, so the same exchange runs in mirror image: cards leave at the
        // back and enter at the front.
        for (int i = 0; i < moves; ++i) {
            const int removed = m_usedIndexInPool.back();
            m_usedIndexInPool.pop_back();
            // The card that left the view is the one to hide.
            if (UIScrollViewItem* card = Card(removed)) card->SetActive(false);
        }
        for (int i = 0; i < moves; ++i) {
            const int firstUsed = m_usedIndexInPool.empty() ? last + 1 : m_usedIndexInPool.front();
            const int next = firstUsed == 0 ? last : firstUsed - 1;
            // Either index may have been left at -1 or at the row count by an earlier step; both
            // are resolved here, before use. With 20 rows and minIndex -1, the card entering on
            // the left shows row 19.
            pool->minIndex = Wrap(pool->minIndex);
            pool->maxIndex = Wrap(pool->maxIndex);
            UIScrollViewItem* card = Card(next);
            if (!card) continue;
            Bind(*card, pool->minIndex);
            pool->minIndex -= 1;
            pool->maxIndex -= 1;
            const float x = m_usedIndexInPool.empty() ? CardWidth(*card) + m_spaceX : CardX(firstUsed);
            m_usedIndexInPool.push_front(next);
            card->SetActive(true);
            Place(*card, x - (CardWidth(*card) + m_spaceX));
        }
    }
}

// Moves the whole used row by a signed number of slots and binds it afresh. With 20 rows, 13
// cards, minIndex -1 and cards = 15, the first row becomes 15, the cards show 15 to 19 and then 0
// to 7, and the window closes with minIndex 14 and maxIndex 8.
void ScrollViewAutoCentered::ShiftUsedCards(int cards) {
    UIItemData* pool = Pool();
    if (!pool || m_usedIndexInPool.empty() || m_dataCount <= 0) return;
    // The % operator keeps the sign of its left side, so n is added and reduced again: -3 with 20
    // rows gives 17. The sums use long long to stay clear of int overflow.
    const auto mod = [n = m_dataCount](long long row) { return static_cast<int>(((row % n) + n) % n); };
    const float pitch = m_prefabWidth + m_spaceX;
    const int first = mod(static_cast<long long>(pool->minIndex) + 1 + cards);
    int k = 0;
    for (int index : m_usedIndexInPool) {
        if (UIScrollViewItem* card = Card(index)) {
            const float x = CardX(index) + static_cast<float>(cards) * pitch;
            Bind(*card, mod(static_cast<long long>(first) + k));
            Place(*card, x);
        }
        ++k;
    }
    pool->minIndex = mod(static_cast<long long>(first) - 1);
    pool->maxIndex = mod(static_cast<long long>(first) + k);
}

// Undoes the enlargement of the selected card, so the cards have equal widths again while they are
// recycled.
void ScrollViewAutoCentered::OnBeginDrag(engine::ui::PointerEventData&) {
    if (!m_canDrag) return;
    for (int index : m_usedIndexInPool)
        if (UIScrollViewItem* card = Card(index))
            if (engine::ui::RectTransform* rect = card->rectTransform()) rect->SetSizeDelta({m_itemWidth, m_itemHeight});
}

// Clears the handle as well, so a repeated call has nothing to stop.
void ScrollViewAutoCentered::StopSnap() {
    if (m_dragCor.IsValid()) StopRoutine(m_dragCor);
    m_dragCor = {};
}

void ScrollViewAutoCentered::OnDrag(engine::ui::PointerEventData&) {
    if (m_canDrag) StopSnap();
}

// A new drag end replaces a pending snap, so one snap at most is waiting.
void ScrollViewAutoCentered::OnEndDrag(engine::ui::PointerEventData&) {
    if (!m_canDrag) return;
    StopSnap();
    m_dragCor = StartRoutine(_DelaySelectCenterItem());
}

// Waits a frame, then until the speed has dropped to kSettledSpeed, then m_waitSeconds more. A
// drag during these waits stops the routine through StopSnap.
engine::Routine ScrollViewAutoCentered::_DelaySelectCenterItem() {
    co_await engine::NextFrame();
    while (m_scrollView && std::fabs(m_scrollView->Velocity().x) > kSettledSpeed) co_await engine::NextFrame();
    co_await engine::Seconds(m_waitSeconds);
    if (engine::ui::ScrollRect* view = m_scrollView.Get()) view->SetVelocity({0.f, 0.f});
    // No waits remain, so the handle is dropped and a later StopSnap does not act on this routine.
    m_dragCor = {};
    engine::ui::RectTransform* content = m_content.Get();
    engine::ui::RectTransform* viewport = m_viewport.Get();
    if (!content || !viewport || m_usedIndexInPool.empty()) co_return;
    const float contentX = content->AnchoredPosition().x;
    // The viewport's middle in the content's coordinates. A 1000 wide view with the content at
    // -700 gives 500 + 700 = 1200; of the cards at 1150 and 1380 the first is nearer, and the
    // content moves to -700 - (1150 - 1200) = -650, which puts that card in the middle.
    const float middle = viewport->GetRect().width * 0.5f - contentX;
    int chosen = m_usedIndexInPool.front();
    for (int index : m_usedIndexInPool)
        if (std::fabs(CardX(index) - middle) < std::fabs(CardX(chosen) - middle)) chosen = index;
    content->SetAnchoredPosition({contentX - (CardX(chosen) - middle), content->AnchoredPosition().y});
    if (UIScrollViewItem* card = Card(chosen)) OnSelected(*card);
}

void ScrollViewAutoCentered::ItemClickCallback(UIScrollViewItem& card) {
    engine::ui::RectTransform* content = m_content.Get();
    engine::ui::RectTransform* viewport = m_viewport.Get();
    engine::ui::RectTransform* rect = card.rectTransform();
    if (!content || !viewport || !rect) return;
    m_canDrag = false;
    const float contentX = content->AnchoredPosition().x;
    // The same centering sum as in the snap, but reached by a tween instead of a jump.
    const float target = contentX - (rect->AnchoredPosition().x - (viewport->GetRect().width * 0.5f - contentX));
    // The slide finishes on the card it started for, unless a new fill replaced the cards.
    UIItemData* pool = Pool();
    // Stays -1 if the card is not in the pool; Card then returns null and the slide ends without a
    // selection.
    int poolIndex = -1;
    for (size_t i = 0; pool && i < pool->itemList.size(); ++i)
        if (pool->itemList[i].get() == &card) poolIndex = static_cast<int>(i);
    engine::Ref<engine::GameObject> cardObject = card.SelfObject();
    engine::Tweens::AnchoredMove(content, {target, content->AnchoredPosition().y}, kSlideTime)
        .OnComplete([this, poolIndex, cardObject] {
            UIScrollViewItem* done = Card(poolIndex);
            // The index alone is not enough, since after a new fill it can name a different card.
            // The object is compared as well, and dragging is allowed again in either case.
            if (done && cardObject && done->SelfObject() == cardObject.Get()) OnSelected(*done);
            m_canDrag = true;
        });
}

// Searches the cards in use, so an item whose row is not bound at the moment ends in the error
// below.
void ScrollViewAutoCentered::SelectItem(int itemId) {
    for (int index : m_usedIndexInPool) {
        UIScrollViewItem* card = Card(index);
        if (card && card->TableItem() && card->TableItem()->Key() == itemId) {
            ItemClickCallback(*card);
            return;
        }
    }
    engine::Log::Error("itemId错误,itemId=" + std::to_string(itemId));
}

void ScrollViewAutoCentered::OnSelected(UIScrollViewItem& middleItem) {
    // The previous card is restored before the new one grows. Selecting the same card twice
    // therefore gives 220 * 1.15 = 253 again, not 253 * 1.15.
    if (m_lastSelectCard) {
        if (engine::ui::RectTransform* rect = m_lastSelectCard->rectTransform()) rect->SetSizeDelta({m_itemWidth, m_itemHeight});
        if (auto* card = dynamic_cast<CarouselCard*>(m_lastSelectCard)) card->UnSelected();
    }
    if (engine::ui::RectTransform* rect = middleItem.rectTransform()) rect->SetSizeDelta(rect->SizeDelta() * kSelectedScale);
    if (m_autoCenteredCallback && middleItem.TableItem()) m_autoCenteredCallback(*middleItem.TableItem());
    if (auto* card = dynamic_cast<CarouselCard*>(&middleItem)) {
        card->Selected();
        m_lastSelectCard = &middleItem;
    }
}

void ScrollViewAutoCentered::ClearItems() {
    StopSnap();
    // The pointer refers into the pool destroyed below, so it is dropped first.
    m_lastSelectCard = nullptr;
    m_canDrag = true;
    for (auto& [key, pool] : m_uiItemPool) pool.DestroyAllItems();
    // m_usedIndexInPool keeps its old numbers, but with the pool gone Card returns null for them,
    // and the next fill clears the list.
    m_uiItemPool.clear();
    if (engine::ui::RectTransform* content = m_content.Get()) content->SetAnchoredPosition({0.f, 0.f});
}

std::vector<UIScrollViewItem*> ScrollViewAutoCentered::UsedCards() const {
    std::vector<UIScrollViewItem*> out;
    // Card is not a const method; the cast serves a lookup that changes nothing.
    auto* self = const_cast<ScrollViewAutoCentered*>(this);
    for (int index : m_usedIndexInPool)
        if (UIScrollViewItem* card = self->Card(index)) out.push_back(card);
    return out;
}

}  // namespace game

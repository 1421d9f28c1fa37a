/*
 * Checks scroll lists that show many entries with a few recycled cell objects: a plain grid, one
 * with several cell templates and one with background groups. The fixture builds the view, its
 * cell template and the list; a test then sets layout fields, registers callbacks through InitList
 * or Init, and calls ShowList with a count. Scrolling makes the list fill entering cells and park
 * leaving ones, which tests read back from the entries. Entries and object names count from 0, but
 * the indexes in fill and click callbacks and in UpdateCell count from 1.
 */
#include <gtest/gtest.h>

#include <set>

#include "ListTestSupport.h"
#include "foundation/ObjectPool.h"
#include "ui/lists/CircularScrollView.h"

using namespace game::CircularScrollView;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// A circular list on a 400x600 view centred on the screen; its cell template is the
// content's first child, a hittable image.
template <class TList>
struct CircularFixture {
    uitest::CanvasEnv ui;
    uitest::CanvasEnv::ScrollView view;
    TList* list = nullptr;
    std::vector<int> filled;  // 1-based indexes in fill order
    std::vector<std::pair<GameObject*, int>> clicks;

    CircularFixture(e_Direction direction, Vec2 cellSize, Vec2 contentSize = {400, 600}) {
        bool vertical = direction == e_Direction::Vertical;
        view = ui.MakeScrollView({400, 600}, vertical, contentSize);
        // Without inertia the content stops where the drag ends, so offsets can be compared with
        // exact numbers.
        view.scroll->inertia = false;
        // Anchored at the content's top-left corner, so its size is its own.
        auto* cell = ui.ImageRect("Cell", cellSize, {0, 0}, view.content->GetGameObject());
        cell->SetAnchors({0, 1}, {0, 1});
        // The list is added while the view is not yet active, so its direction is set before it
        // first runs.
        list = view.Object()->template AddComponent<TList>();
        list->m_Direction = direction;
        view.Activate();
        ui.Frame();
    }
    void InitList() {
        // Both callbacks write into this fixture through `this`, so it must stay in place as long
        // as the list may call them.
        list->Init([this](GameObject*, int index) { filled.push_back(index); },
                   [this](GameObject* cell, int index) { clicks.emplace_back(cell, index); });
    }
    // Materialised cells by 0-based index, read back from the entries.
    std::set<int> Materialised() const {
        std::set<int> out;
        const auto& infos = list->CellInfos();
        for (size_t i = 0; i < infos.size(); ++i)
            if (infos[i].obj) out.insert(static_cast<int>(i));
        return out;
    }
    // Counts all children of the content but the template itself. Parked cells stay children and
    // are included; subtract ParkedCount to get those in use.
    int CellObjects() const {
        int n = 0;
        for (const auto& child : view.content->GetGameObject()->Children())
            n += child->Name() != "Cell" ? 1 : 0;
        return n;
    }
    // Every materialised object is active, named by its index and placed at its entry.
    void ExpectConsistent() const {
        const auto& infos = list->CellInfos();
        for (size_t i = 0; i < infos.size(); ++i) {
            GameObject* obj = infos[i].obj.Get();
            // Entries outside the view have no object and are skipped; only their computed
            // position exists.
            if (!obj) continue;
            EXPECT_TRUE(obj->ActiveSelf()) << i;
            EXPECT_EQ(obj->Name(), std::to_string(i));
            Vec2 anchored = engine::ui::RectOf(obj)->AnchoredPosition();
            EXPECT_NEAR(anchored.x, infos[i].pos.x, 1e-3) << i;
            EXPECT_NEAR(anchored.y, infos[i].pos.y, 1e-3) << i;
        }
    }
};

}  // namespace

TEST(UICircularScrollViewTest, GridPositionsLengthAndFirstIndex) {
    CircularFixture<UICircularScrollView> f(e_Direction::Vertical, {100, 100});
    f.list->m_Row = 3;
    f.list->m_Spacing = 10;
    f.InitList();
    f.list->ShowList(7);
    const auto& infos = f.list->CellInfos();
    ASSERT_EQ(infos.size(), 7u);
    // Cell and spacing make a pitch of 110. Index 4 in rows of three is row 1, column 1, so (110,
    // -110); index 6 opens row 2 at (0, -220). Y falls as the list goes down.
    EXPECT_EQ(infos[4].pos, Vec3(110, -110, 0));
    EXPECT_EQ(infos[6].pos, Vec3(0, -220, 0));
    EXPECT_FLOAT_EQ(f.view.content->SizeDelta().y, 600) << "330 long, so the view's height";
    EXPECT_EQ(f.Materialised().size(), 7u);
    ASSERT_FALSE(f.filled.empty());
    EXPECT_EQ(f.filled.front(), 1);
    EXPECT_EQ(f.list->MinIndex(), 0);
    EXPECT_EQ(f.list->MaxIndex(), 6);
    f.ExpectConsistent();
    // With the pivot at the top-left corner, an entry's position is that corner of its cell,
    // whatever the cell's size.
    EXPECT_EQ(engine::ui::RectOf(infos[0].obj.Get())->Pivot(), Vec2(0, 1));
}

TEST(UICircularScrollViewTest, DraggingOverTheCellsRecyclesThem) {
    CircularFixture<UICircularScrollView> f(e_Direction::Vertical, {400, 100});
    f.InitList();
    f.list->ShowList(50);
    EXPECT_FLOAT_EQ(f.view.content->SizeDelta().y, 5000);
    // Cells 0 to 5 fill the 600-high view. Cell 6 has its top edge exactly at 600, and a cell that
    // only touches the edge counts as visible.
    EXPECT_EQ(f.Materialised(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));

    // A finger drag on the cells (through their pointer hubs) moves the list up by 300.
    f.filled.clear();
    // The first move only passes the drag threshold.
    f.ui.DragBy({540, 900}, {0, 30}, 11);
    // Eleven moves of 30 end at 900 + 330 = 1230, but the first is used up by the threshold, which
    // leaves a scroll of 300.
    f.ui.Release({540, 1230});
    EXPECT_NEAR(f.view.content->AnchoredPosition().y, 300, 0.5);
    // The view now spans 300 to 900. Cell 2 ends at 300 and cell 9 begins at 900, so both touch an
    // edge and stay, making eight.
    EXPECT_EQ(f.Materialised(), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(f.filled, (std::vector<int>{8, 9, 10})) << "only the entering cells are filled";
    f.ExpectConsistent();
    int objects = f.CellObjects();

    // Far down the list the same few objects serve.
    f.view.scroll->SetVerticalNormalizedPosition(0.3f);
    // At 0.3 the offset is 0.7 x (5000 - 600) = 3080, so the whole set of visible cells is
    // exchanged in one jump; the jump to the end does so again.
    f.ui.Frame();
    f.view.scroll->SetVerticalNormalizedPosition(0.f);
    f.ui.Frame();
    EXPECT_EQ(*f.Materialised().rbegin(), 49);
    EXPECT_LE(f.CellObjects(), objects + 1);
    f.ExpectConsistent();
    EXPECT_TRUE(f.clicks.empty()) << "a drag is not a click";
}

TEST(UICircularScrollViewTest, ShowingAgainKeepsOrRebuilds) {
    CircularFixture<UICircularScrollView> f(e_Direction::Vertical, {400, 100});
    f.InitList();
    f.list->ShowList(20);
    f.view.content->SetAnchoredPosition({0, 250});
    // Called by hand so that the cells follow the new offset at once, without waiting for a frame.
    f.list->ScrollRectListener({0, 0});
    // A copy is needed, because the next showings change the list's own entries.
    auto before = f.list->CellInfos();

    // Same count: the scroll position and the kept objects stay.
    f.list->ShowList(20);
    EXPECT_FLOAT_EQ(f.view.content->AnchoredPosition().y, 250);
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i].obj) { EXPECT_EQ(f.list->CellInfos()[i].obj.Get(), before[i].obj.Get()) << i; }

    // A smaller count returns to the start and parks what lies beyond it.
    f.list->ShowList(4);
    EXPECT_FLOAT_EQ(f.view.content->AnchoredPosition().y, 0);
    EXPECT_EQ(f.Materialised(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.CellObjects() - static_cast<int>(f.list->ParkedCount()), 4) << "the rest are parked";

    // A larger count keeps the old entries' positions and computes only the new ones.
    f.list->m_Spacing = 20;
    f.list->ShowList(6);
    // Entry 3 keeps its place from the old pitch of 100, at -300, while the new entry 4 uses the
    // pitch of 120 and lands at -480.
    EXPECT_EQ(f.list->CellInfos()[3].pos, Vec3(0, -300, 0));
    EXPECT_EQ(f.list->CellInfos()[4].pos, Vec3(0, -480, 0));

    // A clearing showing recomputes everything.
    f.list->m_IsClearList = true;
    f.list->ShowList(6);
    // After clearing, entry 3 is placed with the new pitch as well: 3 x 120 = 360.
    EXPECT_EQ(f.list->CellInfos()[3].pos, Vec3(0, -360, 0));
    f.ExpectConsistent();
    EXPECT_EQ(f.Materialised().size(), 6u) << "cell 5's top touches the view's bottom";
}

TEST(UICircularScrollViewTest, ArrowsEmptyListsAndSelection) {
    CircularFixture<UICircularScrollView> f(e_Direction::Vertical, {400, 100});
    GameObject* first = f.ui.Rect("FirstArrow", {10, 10})->GetGameObject();
    GameObject* end = f.ui.Rect("EndArrow", {10, 10})->GetGameObject();
    GameObject* marker = f.ui.Rect("Marker", {10, 10})->GetGameObject();
    f.list->m_PointingFirstArrow = first;
    f.list->m_PointingEndArrow = end;
    f.list->m_SelectFlag = marker;
    f.list->needAutoSetSelectFlag = true;
    f.list->selectFlagOffset = {5, -5};
    f.InitList();

    // An empty list still gives the content the height of the view, shows no cell and hides both
    // arrows.
    f.list->ShowList(0);
    EXPECT_FLOAT_EQ(f.view.content->SizeDelta().y, 600);
    EXPECT_TRUE(f.Materialised().empty());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(end->ActiveSelf());

    f.list->m_Spacing = 1;  // 6 x 101 = 606: longer than the view by less than 10
    f.list->ShowList(6);
    // The overhang of 6 is too small to count as something to scroll to, so neither arrow appears.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(end->ActiveSelf());

    f.list->ShowList(30);
    EXPECT_FALSE(first->ActiveSelf()) << "at the top nothing lies before";
    EXPECT_TRUE(end->ActiveSelf());
    f.view.scroll->SetVerticalNormalizedPosition(0.f);
    f.ui.Frame();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(end->ActiveSelf());

    // A tap on the second visible cell reports it and moves the marker onto it.
    f.view.scroll->SetVerticalNormalizedPosition(1.f);
    f.ui.Frame();
    // The view is 600 high around 960, so its top is at 1260. A point 150 below it falls in the
    // second cell, which spans 101 to 201 with the spacing of 1.
    f.ui.Press({540, 1260 - 150});
    f.ui.Release({540, 1260 - 150});
    ASSERT_EQ(f.clicks.size(), 1u);
    EXPECT_EQ(f.clicks[0].second, 2);
    // The marker becomes a child of the tapped cell, and its position there is the configured
    // offset.
    EXPECT_EQ(marker->Parent(), f.clicks[0].first);
    EXPECT_EQ(engine::ui::RectOf(marker)->AnchoredPosition(), Vec2(5, -5));

    f.filled.clear();
    f.list->UpdateCell(3);
    // With 30 entries the index 31 is out of range and must be ignored, so only the fill for 3 is
    // recorded.
    f.list->UpdateCell(31);
    EXPECT_EQ(f.filled, std::vector<int>{3});
    // After disposal the list no longer calls the fill callback, so the update that follows leaves
    // the record unchanged.
    f.list->DisposeAll();
    f.list->UpdateList();
    EXPECT_EQ(f.filled, std::vector<int>{3});
}

TEST(UICircularScrollViewTest, HorizontalRowsAcrossTheAxis) {
    CircularFixture<UICircularScrollView> f(e_Direction::Horizontal, {100, 100}, {400, 600});
    f.list->m_Row = 2;
    f.list->m_Spacing = 10;
    f.InitList();
    f.list->ShowList(9);
    // In a horizontal list m_Row is the number of cells in one column: index 3 is column 1, row 1.
    EXPECT_EQ(f.list->CellInfos()[3].pos, Vec3(110, -110, 0));
    // Nine cells in pairs need five columns of 110. The fifth starts at 440, beyond the 400-wide
    // view, so only indexes 0 to 7 have objects.
    EXPECT_FLOAT_EQ(f.view.content->SizeDelta().x, 550);
    EXPECT_EQ(f.Materialised(), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(UICircularScrollViewPlusTest, TemplatesSizesAndKeptEntries) {
    CircularFixture<UICircularScrollViewPlus> f(e_Direction::Horizontal, {100, 100});
    auto* wide = f.ui.ImageRect("Wide", {150, 100}, {0, 0}, f.view.content->GetGameObject());
    // The order here gives the template numbers used by ShowList: 0 is 100 wide and 1 is 150 wide.
    // It must be set before InitList, after which the sizes are already known.
    f.list->m_CellGameObjects = {f.view.content->GetGameObject()->Child(0), wide->GetGameObject()};
    f.list->m_Spacing = 10;
    f.InitList();
    ASSERT_EQ(f.list->CellSizes().size(), 2u);
    f.list->ShowList(5, {0, 1, 1});
    const auto& infos = f.list->CellInfos();
    EXPECT_FLOAT_EQ(infos[0].pos.x, 0);
    EXPECT_FLOAT_EQ(infos[1].pos.x, 110);
    // Positions add up each cell's own width plus the spacing: 0, then 110, then 270 and 430 after
    // two wide cells of 150.
    EXPECT_FLOAT_EQ(infos[3].pos.x, 430);
    EXPECT_EQ(infos[3].prefabIndex, 0) << "padded with template 0";
    EXPECT_FLOAT_EQ(infos[4].pos.x + infos[4].size.x + 10, f.view.content->SizeDelta().x)
        << "the last cell ends at the content's length";

    // Kept entries keep their template even when the new list names another.
    f.list->ShowList(6, {1, 0, 0});
    // Entries 0 to 4 are kept from the first showing, so entry 1 stays wide. Only entry 5 is new,
    // and having no template named for it, it gets template 0.
    EXPECT_EQ(f.list->CellInfos()[1].prefabIndex, 1);
    EXPECT_FLOAT_EQ(f.list->CellInfos()[1].size.x, 150);
    EXPECT_EQ(f.list->CellInfos()[5].prefabIndex, 0);

    // An unknown template index falls back to template 0.
    f.list->m_IsClearList = true;
    f.list->ShowList(2, {7, 1});
    EXPECT_EQ(f.list->CellInfos()[0].prefabIndex, 0);
}

TEST(RandomGroupCircularScrollViewTest, GroupsOpenGapsAndFollowTheScroll) {
    CircularFixture<RandomGroupCircularScrollView> f(e_Direction::Vertical, {400, 100});
    auto* background = f.ui.Rect("GroupBackground", {10, 10});
    background->GetGameObject()->SetActive(false);
    f.list->groupTemplate = background->GetGameObject();
    f.list->m_Spacing = 10;
    // The given group becomes entry 0 of comGroups, which is why the built-in group of members 1
    // to 3 is found at index 1 below.
    f.list->Init([](GameObject*, int) {}, nullptr, {ComGroup{.startMemberId = 12, .endMemberId = 13, .spacing = 30, .obj = {}}});
    ASSERT_EQ(f.list->comGroups.size(), 3u) << "the two fixed groups follow the given one";
    // Gaps: 20 before 1, 20 after 3, 50 before 5, 50 after 9, 30 before 12.
    EXPECT_FLOAT_EQ(GetExtraGroupSize(f.list->comGroups, 1), 20);
    EXPECT_FLOAT_EQ(GetExtraGroupSize(f.list->comGroups, 4), 40);
    // The extra size is the sum of the gaps before an entry: 40 for the first group, 100 for the
    // second and the 30 that opens before 12.
    EXPECT_FLOAT_EQ(GetExtraGroupSize(f.list->comGroups, 12), 40 + 100 + 30);

    f.list->ShowList(20);
    const auto& infos = f.list->CellInfos();
    // Member numbers here match the entries counted from 0: entry 1 is pushed down by the gap of
    // 20, and entry 0 lies before the group.
    EXPECT_FLOAT_EQ(infos[1].pos.y, -(110 + 20));
    EXPECT_FLOAT_EQ(f.view.content->SizeDelta().y, 110 * 20 + GetExtraGroupSize(f.list->comGroups, 20));
    const ComGroup& first = f.list->comGroups[1];  // members 1..3
    EXPECT_EQ(first.pos, Vec2(0, infos[1].pos.y + 20));
    // Three cells at a pitch of 110, less the last spacing, plus a gap of 20 at each end give 360.
    // The background therefore starts at -110, 20 above its first cell.
    EXPECT_EQ(first.size, Vec2(400, 110 * 3 - 10 + 40));
    ASSERT_TRUE(first.obj);
    EXPECT_LT(first.obj->GetTransform()->GetSiblingIndex(), infos[0].obj->GetTransform()->GetSiblingIndex())
        << "behind the cells";
    EXPECT_EQ(engine::ui::RectOf(first.obj.Get())->SizeDelta(), first.size);
    // Entry 12 starts at 12 x 110 + 170 = 1490, far below the 600-high view, so its group gets no
    // background object yet.
    EXPECT_FALSE(f.list->comGroups[0].obj) << "members 12..13 lie out of view";

    f.view.content->SetAnchoredPosition({0, 1500});
    f.list->ScrollRectListener({0, 0});
    EXPECT_TRUE(f.list->comGroups[0].obj) << "scrolled into view";
    EXPECT_FALSE(f.list->comGroups[1].obj);
    // A background that leaves the view goes back to the pool under its template, so it can be
    // found there after the scroll.
    EXPECT_GE(game::ObjectPool::CountPooled(background->GetGameObject()), 1);
}

TEST(UICircularScrollViewTest, ADestroyedListLeavesItsScrollRectAndCellsHarmless) {
    CircularFixture<UICircularScrollView> f(e_Direction::Vertical, {400, 100});
    f.InitList();
    f.list->ShowList(20);
    // Only the list component is destroyed; the scroll rect and its object live on. The scroll and
    // the tap that follow must find no callback into the list that is gone.
    GameObject::Destroy(f.list);
    f.ui.Frame();
    f.view.scroll->SetVerticalNormalizedPosition(0.5f);
    f.ui.Frame();
    f.ui.Press({540, 1200});
    f.ui.Release({540, 1200});
    EXPECT_TRUE(f.clicks.empty());
    // The first showing fills at most the seven cells 0 to 6, so any more would mean that the
    // scroll after destruction still filled cells.
    EXPECT_TRUE(f.filled.size() <= 7u);
}

/*
 * Drives the circular list components on a simulated canvas and checks layout, callbacks and cell
 * reuse against hand-computed numbers. A shared fixture builds a scroll view holding one labelled
 * cell. The list tests add a component to the view object, set its fields, activate the view and
 * run a frame before they call Init and ShowList; taps, drags or direct calls then change the
 * list. Header, cell and page numbers reported to callbacks count from 1 while the info arrays
 * count from 0, so asserts often pair n with n + 1. The last two tests differ: demo components
 * fill the lists, or JSON templates set the fields.
 */
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "engine/ui/Text.h"
#include "foundation/LogCapture.h"
#include "engine/core/Templates.h"
#include "ui/lists/CircularScrollVariants.h"
#include "ui/lists/InfiniteScroll.h"

using namespace game::CircularScrollView;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectOf;

namespace {

// A 400x600 view centred on the screen (top edge at screen y 1260, left edge at x 340).
struct VariantEnv {
    uitest::CanvasEnv ui;
    uitest::CanvasEnv::ScrollView view;
    GameObject* cellTemplate = nullptr;

    // Inertia is off so that content moves only while it is dragged or when a list moves it, which
    // keeps the expected positions exact. The centring test turns it back on because it needs a
    // fling.
    VariantEnv(bool vertical, Vec2 viewSize, Vec2 cellSize) {
        view = ui.MakeScrollView(viewSize, vertical, viewSize);
        view.scroll->inertia = false;
        cellTemplate = Corner(ui.ImageRect("Cell", cellSize, {0, 0}, view.content->GetGameObject()));
        AddLabel(cellTemplate, "Text1");
    }
    // With anchors and pivot in the top left corner, the anchored position is the plain offset
    // from the parent's corner. Downward offsets are negative: (0, -70) lies 70 below the top.
    static GameObject* Corner(engine::ui::RectTransform* rect) {
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({0, 0});
        return rect->GetGameObject();
    }
    static void AddLabel(GameObject* parent, const char* name) {
        auto* label = uitest::UIFrameworkEnv::MakeRect(parent, name, {50, 20});
        label->GetGameObject()->AddComponent<engine::ui::Text>();
    }
    static std::string Label(GameObject* obj, const char* name = "Text1") {
        engine::Transform* t = obj ? obj->GetTransform()->Find(name) : nullptr;
        auto* text = t ? t->GetGameObject()->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    // Press and release share one point, so the event system sees a click and not a drag.
    void Tap(Vec2 p) {
        ui.Press(p);
        ui.Release(p);
    }
};

// One recorded fill or click. For a header's own fill, child is null and childIndex is -1; for a
// child, both numbers count from 1.
struct Call {
    GameObject* header;
    GameObject* child;
    int headerIndex, childIndex;
};

}  // namespace

TEST(ExpandCircularScrollViewTest, HeadersExpandAndCollapseTheirChildGrids) {
    VariantEnv env(true, {400, 600}, {100, 100});
    // The header needs a Button to react to taps, and a child called "background", whose height
    // the test later reads to see how far the open block reaches.
    auto* header = VariantEnv::Corner(env.ui.ImageRect("Button", {400, 50}, {0, 0}, env.view.content->GetGameObject()));
    header->AddComponent<engine::ui::Button>();
    VariantEnv::Corner(env.ui.Rect("background", {400, 50}, {0, 0}, header));
    auto* list = env.view.Object()->AddComponent<ExpandCircularScrollView>();
    list->m_Direction = e_Direction::Vertical;
    list->m_CellGameObject = env.cellTemplate;
    list->m_Row = 4;
    list->m_Spacing = 10;
    list->m_BackgroundMargin = 6;
    env.view.Activate();
    env.ui.Frame();
    std::vector<Call> fills, clicks;
    std::vector<std::pair<int, bool>> toggles;
    list->Init([&](GameObject* h, GameObject* c, int i, int j) { fills.push_back({h, c, i, j}); },
               [&](GameObject* h, GameObject* c, int i, int j) { clicks.push_back({h, c, i, j}); },
               [&](int index, bool expanded, GameObject*) { toggles.emplace_back(index, expanded); });

    // Each part between the bars is the child count of one header, so "0|2" gives two headers, the
    // first without children. All start closed, hence a content height of two headers of 50, each
    // with a spacing of 10.
    list->ShowList(std::string("0|2"));
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 2 * (10 + 50));
    // Held by reference, so the asserts after the tap read the list's changed state without
    // fetching it again.
    const auto& infos = list->ExpandInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].cellCount, 0);
    // Two children fit in one row of four columns, so the grid takes 100 + 10 = 110. This is known
    // while the header is still closed.
    EXPECT_FLOAT_EQ(infos[1].size, 110);
    // Spacing 10, the first header's 50 and another spacing of 10 put the second header at 70.
    EXPECT_EQ(RectOf(infos[1].button.Get())->AnchoredPosition(), Vec2(0, -70));
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].child, nullptr);
    EXPECT_EQ(fills[1].headerIndex, 2);
    EXPECT_EQ(fills[1].childIndex, -1);

    // Tapping header 1 (screen y 1190..1140) opens it below itself.
    fills.clear();
    env.Tap({540, 1165});
    ASSERT_EQ(toggles.size(), 1u);
    EXPECT_EQ(toggles[0], std::make_pair(2, true));
    // The closed height of 120 plus the child grid of 110.
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 230);
    ASSERT_TRUE(infos[1].cellInfos[1].obj);
    // The header starts at 70 and is 50 high; with a spacing of 10 the first child begins at 130.
    EXPECT_EQ(infos[1].cellInfos[0].pos, Vec3(0, -130, 0));
    // Object names use the zero-based header and child, unlike the callback numbers: this is child
    // 2 of header 2.
    EXPECT_EQ(infos[1].cellInfos[1].obj->Name(), "1-1");
    // The background grows to cover the grid, the header and m_BackgroundMargin, 166 in all.
    EXPECT_EQ(RectOf(infos[1].button->GetTransform()->Find("background")->GetGameObject())->SizeDelta(),
              Vec2(400, 110 + 50 + 6));
    ASSERT_EQ(fills.size(), 3u) << "two children and the header";
    // The children are filled before their header, so the first record is child 1 and the header's
    // own comes last.
    EXPECT_EQ(fills[0].childIndex, 1);
    EXPECT_EQ(fills[0].headerIndex, 2);

    // A child reports its header and place.
    env.Tap({390, 1080});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].header, infos[1].button.Get());
    EXPECT_EQ(clicks[0].headerIndex, 2);
    EXPECT_EQ(clicks[0].childIndex, 1);

    // Showing again with as many parts keeps the open state.
    list->ShowList(std::string("0|2"));
    EXPECT_TRUE(list->ExpandInfos()[1].isExpand);
    EXPECT_TRUE(list->ExpandInfos()[1].cellInfos[0].obj);

    // Closing returns the content to its former length and parks the children.
    GameObject* child = list->ExpandInfos()[1].cellInfos[0].obj.Get();
    // Takes the header number counted from 1, so 2 closes infos[1].
    list->OnClickExpand(2);
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 120);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_EQ(RectOf(list->ExpandInfos()[1].button->GetTransform()->Find("background")->GetGameObject())->SizeDelta(),
              Vec2(400, 50));

    // The capture begins right before the bad input, so that output of the earlier steps can't
    // satisfy the check. The "x" part still yields a header, with no children.
    game::LogCapture log;
    list->ShowList(std::string("1|x|3"));
    EXPECT_EQ(list->ExpandInfos()[1].cellCount, 0);
    EXPECT_FALSE(log.Lines().empty()) << "an unreadable count is reported";
}

TEST(ExpandTipsCircularScrollViewTest, ThePanelOpensBelowTheClickedRow) {
    VariantEnv env(true, {400, 600}, {100, 100});
    auto* tips = env.ui.Rect("Tips", {10, 80}, {0, 0}, env.view.content->GetGameObject())->GetGameObject();
    auto* list = env.view.Object()->AddComponent<ExpandTipsCircularScrollView>();
    list->m_Direction = e_Direction::Vertical;
    list->m_CellGameObject = env.cellTemplate;
    list->m_Row = 4;
    list->m_ExpandTips = tips;
    list->m_TipsSpacing = 5;
    env.view.Activate();
    env.ui.Frame();
    std::vector<int> clicks;
    list->Init([](GameObject*, int) {}, [&](GameObject*, int index) { clicks.push_back(index); });
    // 30 cells in rows of 4 need 8 rows. At 100 each and with no spacing set, the closed content
    // is 800 high.
    list->ShowList(30);
    EXPECT_FALSE(tips->ActiveSelf());
    EXPECT_FLOAT_EQ(RectOf(tips)->SizeDelta().x, 400) << "as wide as the content";

    // Cell 5 (row 1, column 1) through the event system: one report, panel below row 1.
    env.Tap({490, 1110});
    EXPECT_EQ(clicks, std::vector<int>{6});
    EXPECT_TRUE(list->IsExpanded());
    EXPECT_TRUE(tips->ActiveSelf());
    // Rows 0 and 1 end at 200, and m_TipsSpacing adds 5 above the panel.
    EXPECT_FLOAT_EQ(tips->GetTransform()->LocalPosition().y, -(5 + 100 * 2));
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 800 + 80 + 5);
    // Cell 8 opens row 2, which starts at 200 while the panel is closed. The open panel pushes it
    // down by its height of 80 and a further 10, to 290.
    EXPECT_FLOAT_EQ(list->CellInfos()[8].pos.y, -(200 + 0 + 80 + 10));
    EXPECT_FLOAT_EQ(list->CellInfos()[4].pos.y, -100) << "rows above the panel stay";

    // Another cell while open moves the panel; the same cell again closes it.
    GameObject* other = list->CellInfos()[9].obj.Get();
    ASSERT_NE(other, nullptr);
    // Cell 9 is in row 2, so the panel moves below the third row, to 300 + 5.
    list->OnClickCell(other);
    EXPECT_TRUE(list->IsExpanded());
    EXPECT_FLOAT_EQ(tips->GetTransform()->LocalPosition().y, -(5 + 100 * 3));
    // The object is looked up again and not taken from other, because the new layout may have
    // bound cell 9 to a different object.
    list->OnClickCell(list->CellInfos()[9].obj.Get());
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_FALSE(tips->ActiveSelf());
    EXPECT_FLOAT_EQ(env.view.content->SizeDelta().y, 800);

    list->OnClickCell(list->CellInfos()[1].obj.Get());
    ASSERT_TRUE(list->IsExpanded());
    // Showing the list anew must also drop an open panel, or its gap would carry over into the
    // fresh layout.
    list->ShowList(30);
    EXPECT_FALSE(list->IsExpanded());
    EXPECT_FALSE(tips->ActiveSelf());
}

TEST(FlipPageCircularScrollViewTest, PagesSnapStepAndReport) {
    VariantEnv env(false, {400, 600}, {400, 600});
    // This object isn't passed to the list by the test. Its name equals that of the list's
    // m_ObjNavigation field, so keep the two in step.
    auto* nav = env.ui.Rect("m_ObjNavigation", {200, 20}, {0, -250}, env.view.Object())->GetGameObject();
    (void)nav;
    auto* list = env.view.Object()->AddComponent<FlipPageCircularScrollView>();
    list->m_Direction = e_Direction::Horizontal;
    list->m_IsOpenNavIcon = true;
    list->m_IconSpacing = 30;
    env.view.Activate();
    env.ui.Frame();
    std::vector<int> pages;
    // Has to be set before ShowList, because page 1 is already reported by the time that call
    // returns.
    list->m_FuncOnClickCallBack = [&](int page) { pages.push_back(page); };
    list->Init([](GameObject*, int) {});
    list->ShowList(10);
    ASSERT_EQ(list->PageValues().size(), 10u);
    // Page values are normalized scroll positions. Ten pages leave nine steps between 0 and 1, so
    // page index i sits at i / 9.
    EXPECT_FLOAT_EQ(list->PageValues()[1], 1.f / 9.f);
    EXPECT_FLOAT_EQ(list->PageValues()[9], 1.f);
    EXPECT_EQ(pages, std::vector<int>{1});
    ASSERT_EQ(list->NavigationIcons().size(), 10u);
    EXPECT_EQ(list->NavigationIcons()[3]->GetGameObject()->Name(), "icon3");
    // Icons are placed around the middle by index minus half the count: icon 3 of 10 is at 30 * (3
    // - 5) = -60.
    EXPECT_FLOAT_EQ(list->NavigationIcons()[3]->GetGameObject()->GetTransform()->LocalPosition().x, 30 * (3 - 5));

    // Takes a page number counted from 1, so 3 means index 2. The scrollable width is 10 * 400 -
    // 400 = 3600, and 2 / 9 of it is 800, the offset checked below.
    list->SetToPageIndex(3);
    EXPECT_FLOAT_EQ(list->TargetPos(), 2.f / 9.f);
    EXPECT_EQ(pages.back(), 3);
    env.ui.Frame(120);
    EXPECT_NEAR(env.view.scroll->HorizontalNormalizedPosition(), 2.f / 9.f, 1e-3);
    EXPECT_NEAR(env.view.content->AnchoredPosition().x, -800, 1);

    // A short drag to the left passes the page's value: exactly one page on.
    env.ui.DragBy({540, 960}, {-15, 0}, 4);
    env.ui.Release({480, 960});
    EXPECT_EQ(list->NowIndex(), 3);
    EXPECT_EQ(pages.back(), 4);
    env.ui.Frame(120);
    EXPECT_NEAR(env.view.content->AnchoredPosition().x, -1200, 1);

    // Snapping to the nearest page instead.
    list->m_IsMaxRange = true;
    // Five moves of 200 carry the content from 1200 to around 2000 or a little beyond, which is
    // page index 5 or more. Stepping a single page would stop at 4.
    env.ui.DragBy({540, 960}, {-200, 0}, 5);
    env.ui.Release({-460, 960});
    EXPECT_GE(list->NowIndex(), 5);
    EXPECT_EQ(pages.back(), list->NowIndex() + 1);

    // Showing again starts a fresh page list.
    list->ShowList(4);
    // Four values and not fourteen: the old pages must not remain in front of the new ones.
    EXPECT_EQ(list->PageValues().size(), 4u);
}

TEST(UICircularScrollViewAutoCenteredTest, CentresEnlargesAndReportsTheNearestCellOnce) {
    VariantEnv env(false, {400, 200}, {100, 100});
    env.view.scroll->inertia = true;
    // Centring the first cell needs the content at x 150, to the right of its normal start. A
    // clamped or elastic scroll view would pull it back.
    env.view.scroll->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    auto* list = env.view.Object()->AddComponent<UICircularScrollViewAutoCentered>();
    list->m_Direction = e_Direction::Horizontal;
    env.view.Activate();
    env.ui.Frame();
    std::vector<std::pair<GameObject*, int>> centred;
    list->Init([](GameObject*, int) {});
    list->SetAutoCenteredFunc([&](GameObject* cell, int index) { centred.emplace_back(cell, index); });
    list->ShowList(10);
    ASSERT_EQ(list->PageValues().size(), 10u);
    // A page value here is the content x that brings a cell to the middle. Cell 2 has its centre
    // at 250 and the view's middle is at 200, so the value is -50.
    EXPECT_FLOAT_EQ(list->PageValues()[2], 150 - 200);

    env.ui.Frame(30);
    // The count also guards against a report on each frame while the cell rests in the middle.
    ASSERT_EQ(centred.size(), 1u) << "the first cell centres at rest";
    EXPECT_EQ(centred[0].second, 1);
    EXPECT_FLOAT_EQ(env.view.content->AnchoredPosition().x, 150);

    // A fling to the left: once it slows below 50 per second the nearest cell centres.
    centred.clear();
    env.ui.DragBy({540, 960}, {-40, 0}, 8);
    env.ui.Release({220, 960});
    env.ui.Frame(240);
    ASSERT_EQ(centred.size(), 1u);
    int target = list->TargetIndex();
    EXPECT_EQ(centred[0].second, target + 1);
    EXPECT_TRUE(list->IsCentred());
    EXPECT_FLOAT_EQ(env.view.content->AnchoredPosition().x, list->PageValues()[static_cast<size_t>(target)]);
    GameObject* cell = list->CellInfos()[static_cast<size_t>(target)].obj.Get();
    ASSERT_NE(cell, nullptr);
    // The centred cell is enlarged to 1.2; SetIndex below has to undo this.
    EXPECT_FLOAT_EQ(cell->GetTransform()->LocalScale().x, 1.2f);
    EXPECT_GT(target, 0);

    // Far past the last cell the list runs on: the view is never empty.
    env.ui.DragBy({540, 960}, {-150, 0}, 10);
    for (int i = 0; i < 60; ++i) {
        env.ui.Frame();
        int shown = 0;
        for (const auto& info : list->CellInfos()) shown += info.obj ? 1 : 0;
        ASSERT_GE(shown, 3) << "frame " << i;
    }
    env.ui.Release({-960, 960});

    // Choosing a cell restores the enlarged one and moves there.
    env.ui.Frame(240);
    int before = list->TargetIndex();
    GameObject* enlarged = list->CellInfos()[static_cast<size_t>(before)].obj.Get();
    // SetIndex counts from 0 and the callback from 1. The modulo handles the last cell: from index
    // 9 it goes to 0, which is reported as 1.
    list->SetIndex((before + 1) % 10);
    // The old cell may have no object at this point. If it has one, its scale must be back to 1 at
    // once, before another frame runs.
    if (enlarged) { EXPECT_FLOAT_EQ(enlarged->GetTransform()->LocalScale().x, 1.f); }
    env.ui.Frame(120);
    EXPECT_EQ(centred.back().second, (before + 1) % 10 + 1);
}

TEST(CircularDemoTest, DemonstrationsFillTheirLists) {
    VariantEnv env(true, {400, 600}, {400, 100});
    auto* tips = env.ui.Rect("Tips", {10, 80}, {0, 0}, env.view.content->GetGameObject())->GetGameObject();
    VariantEnv::AddLabel(tips, "Text");
    auto* tipsList = env.view.Object()->AddComponent<ExpandTipsCircularScrollView>();
    tipsList->m_Direction = e_Direction::Vertical;
    tipsList->m_CellGameObject = env.cellTemplate;
    tipsList->m_ExpandTips = tips;

    auto multiView = env.ui.MakeScrollView({400, 600}, true, {400, 600});
    GameObject* multiCell = VariantEnv::Corner(env.ui.ImageRect("Cell", {400, 100}, {0, 0}, multiView.content->GetGameObject()));
    VariantEnv::AddLabel(multiCell, "Text1");
    auto* multi = multiView.Object()->AddComponent<UICircularScrollViewPlus>();
    multi->m_Direction = e_Direction::Vertical;

    auto* demoObject = env.ui.Rect("Demo", {10, 10})->GetGameObject();
    // Kept inactive until both components are added and their lists assigned. It is switched on
    // after the two views, so the demos find lists that are already active.
    demoObject->SetActive(false);
    auto* other = demoObject->AddComponent<TestOtherScrollTypeDemo>();
    other->tipsList = tipsList;
    auto* demo = demoObject->AddComponent<TestScrollDemo>();
    demo->multiList = multi;
    env.view.Activate();
    multiView.Activate();
    demoObject->SetActive(true);
    env.ui.Frame(2);

    ASSERT_FALSE(multi->CellInfos().empty());
    EXPECT_EQ(multi->CellInfos().size(), 50u);
    EXPECT_EQ(VariantEnv::Label(multi->CellInfos()[0].obj.Get()), "1");
    ASSERT_EQ(tipsList->CellInfos().size(), 30u);
    EXPECT_EQ(VariantEnv::Label(tipsList->CellInfos()[2].obj.Get()), "Click Me : 3");
    // Clicking the third cell must reach the demo's click handler, which writes the number 3 into
    // the panel's label.
    tipsList->OnClickCell(tipsList->CellInfos()[2].obj.Get());
    EXPECT_EQ(VariantEnv::Label(tips, "Text"), "我是3号");
}

TEST(CircularTemplateTest, ListsReadTheirFieldsFromTemplates) {
    uitest::CanvasEnv ui;
    // Object fields are given as paths from the template's root, such as "Content/Cell", and the
    // enum as a number. "Nav" is used for two fields to show that both resolve to the same object.
    ui.env.AddTemplate("UI/Test/PageList", R"({"name":"PageList","active":false,"components":[
        {"type":"RectTransform","sizeDelta":[400,600]},{"type":"Image"},
        {"type":"ScrollRect","content":"Content","vertical":false},
        {"type":"FlipPageCircularScrollView","m_Direction":0,"m_Row":2,"m_Spacing":4,"m_CellGameObject":"Content/Cell",
         "m_OnePageCount":2,"m_IsMaxRange":true,"m_SelectIcon":"dot_on","m_ObjNavigation":"Nav","m_PointingEndArrow":"Nav"}],
      "children":[
        {"name":"Content","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[400,600]}],
         "children":[{"name":"Cell","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"sizeDelta":[100,100]}]}]},
        {"name":"Nav","components":[{"type":"RectTransform"}]}]})");
    ui.env.AddTemplate("UI/Test/Infinite", R"({"name":"Infinite","components":[
        {"type":"RectTransform","sizeDelta":[400,600]},{"type":"ScrollRect","content":"Content"},
        {"type":"InfiniteScroll","Prefab":"Row","Type":1,"ItemSpacing":6,"extendCount":3,"TopPullLabel":"More","IsPullLeft":false,"LabelOffset":40}],
      "children":[{"name":"Content","components":[{"type":"RectTransform"}]},{"name":"Row","active":false,"components":[{"type":"RectTransform"}]}]})");
    // The root is inactive and no list is shown, so the values below come from the template alone.
    GameObject* pages = engine::Templates::Instantiate("UI/Test/PageList", ui.canvas->GetTransform());
    ASSERT_NE(pages, nullptr);
    auto* page = pages->GetComponent<FlipPageCircularScrollView>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_Direction, e_Direction::Horizontal);
    EXPECT_EQ(page->m_Row, 2);
    EXPECT_FLOAT_EQ(page->m_Spacing, 4);
    EXPECT_EQ(page->m_OnePageCount, 2);
    EXPECT_TRUE(page->m_IsMaxRange);
    EXPECT_EQ(page->m_SelectIcon, "dot_on");
    EXPECT_EQ(page->m_CellGameObject->Name(), "Cell");
    EXPECT_EQ(page->m_ObjNavigation.Get(), page->m_PointingEndArrow.Get());

    GameObject* infinite = engine::Templates::Instantiate("UI/Test/Infinite", ui.canvas->GetTransform());
    ASSERT_NE(infinite, nullptr);
    auto* scroll = infinite->GetComponent<game::InfiniteScroll>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Type, 1);
    EXPECT_EQ(scroll->ItemSpacing, 6);
    EXPECT_EQ(scroll->extendCount, 3);
    EXPECT_EQ(scroll->TopPullLabel, "More");
    EXPECT_FALSE(scroll->IsPullLeft);
    EXPECT_FLOAT_EQ(scroll->LabelOffset, 40);
    EXPECT_EQ(scroll->Prefab->Name(), "Row");
    // Type 1 makes the list horizontal. The left label exists even though IsPullLeft is false, so
    // that switch doesn't decide whether labels are created.
    ASSERT_NE(scroll->LeftLabel(), nullptr) << "a horizontal list has side labels";
    EXPECT_EQ(scroll->TopLabel(), nullptr);
}

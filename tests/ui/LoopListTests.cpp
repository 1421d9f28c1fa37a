/*
 * Drives a scroll list that keeps cells for the models in view, and checks its layout, scrolling,
 * cell reuse and error reports against numbers worked out by hand. A test registers a cell
 * template, fills LoopModels and calls RefreshView, then compares the content size, the model
 * rects and the cells in CurrentCells. RowModel carries a height, and RowCell hands it to the
 * layout through a LayoutElement. Registration has to come before the refresh, and frames have to
 * run before a scroll or a smooth move shows its effect. The vertical tests share one fixture,
 * while the grid and template tests build their own canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ListTestSupport.h"
#include "engine/core/Templates.h"
#include "engine/ui/Layout.h"
#include "foundation/LogCapture.h"
#include "ui/lists/LoopLayoutGroups.h"
#include "ui/lists/LoopList.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;

namespace {

// Height and type live in the model, so a row out of view still takes up its space; the type
// selects the registered template its cell is made from.
struct RowModel : BaseLoopModel {
    explicit RowModel(float h, CellEnum type = CellEnum::Test) : height(h), type(type) {}
    CellEnum CellType() const override { return type; }
    float height;
    CellEnum type;
};

// Sizes itself from its model through a layout element, and counts what happens to it.
class RowCell : public BaseCell {
public:
    // Runs again when a cell is bound to another model, so the LayoutElement is looked up first
    // and added just once per cell. The cast holds because the models in these tests are all
    // RowModel. The width of 300 is a preference that the group may override.
    void BuildData(BaseLoopModel& model) override {
        auto* element = GetGameObject()->GetComponent<engine::ui::LayoutElement>();
        if (!element) element = GetGameObject()->AddComponent<engine::ui::LayoutElement>();
        element->preferredHeight = static_cast<RowModel&>(model).height;
        element->preferredWidth = 300;
        ++builds;
    }
    void OnReset() override { ++resets; }
    // Counts per cell object, not per row: a cell reused for another model carries its totals
    // along.
    int builds = 0;
    int resets = 0;
};

// Gives the models ascending indexes in the order of the heights, all of type CellEnum::Test.
LoopModelList Rows(std::vector<float> heights) {
    LoopModelList models;
    for (float h : heights) models.push_back(std::make_shared<RowModel>(h));
    return models;
}

// A 400x600 vertical list whose content is laid out by a vertical loop group and sized
// by a content size fitter.
struct VerticalLoopTest : ::testing::Test {
    uitest::CanvasEnv ui;
    uitest::CanvasEnv::ScrollView view;
    VerticalLoopLayoutGroup* group = nullptr;
    ScrollRectLoop* list = nullptr;
    GameObject* cellTemplate = nullptr;

    // The group controls child sizes but does not expand heights, so each row gets exactly its
    // model's height and expected offsets are plain sums. Without inertia and with clamped
    // movement, the content stays where a drag leaves it, which the drag test's figure of 50
    // relies on. The group, fitter and list are added before Activate; the template stays inactive
    // so that it is not drawn as a row itself.
    VerticalLoopTest() {
        view = ui.MakeScrollView({400, 600}, true, {400, 0});
        view.scroll->inertia = false;
        view.scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
        group = view.content->GetGameObject()->AddComponent<VerticalLoopLayoutGroup>();
        group->childControlHeight = true;
        group->childControlWidth = true;
        group->childForceExpandHeight = false;
        auto* fitter = view.content->GetGameObject()->AddComponent<engine::ui::ContentSizeFitter>();
        fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
        list = view.Object()->AddComponent<ScrollRectLoop>();
        view.Activate();
        cellTemplate = ui.Rect("RowTemplate", {300, 80})->GetGameObject();
        cellTemplate->SetActive(false);
        list->RegisterCell<RowCell>(CellEnum::Test, cellTemplate);
        ui.Frame();
    }
    // CurrentCells can hold empty entries, which are skipped. Keying by RenderIndex sorts the
    // result, so ShownIndexes comes out ascending whatever order the list keeps its cells in. Two
    // cells with the same index would collapse into one entry.
    std::map<int, RowCell*> Shown() {
        std::map<int, RowCell*> out;
        for (const auto& cell : list->CurrentCells())
            if (cell) out[cell->RenderIndex] = static_cast<RowCell*>(cell.Get());
        return out;
    }
    std::vector<int> ShownIndexes() {
        std::vector<int> out;
        for (const auto& [index, cell] : Shown()) out.push_back(index);
        return out;
    }
};

}  // namespace

// Three rows need 50 + 60 + 70 plus two gaps of 10, so the content is 200 high. Row 2 starts at 50
// + 10 + 60 + 10 = 130. The width becomes the content's 400, not the 300 that the cell prefers.
TEST_F(VerticalLoopTest, LaysOutModelsWithTheToolkitArithmetic) {
    group->spacing = 10;
    list->LoopModels = Rows({50, 60, 70});
    list->RefreshView();
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 200);
    const float offsets[] = {0, 60, 130};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(list->LoopModels[i]->GetOffset(1), offsets[i]) << i;
        EXPECT_FLOAT_EQ(list->LoopModels[i]->GetCellRect().height, 50.f + 10.f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(list->LoopModels[i]->GetSize(0), 400) << "controlled width fills the content";
    }
    // Every model is in view; each shown cell sits at its model's rect.
    ASSERT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2}));
    for (auto [index, cell] : Shown()) {
        auto* rect = engine::ui::RectOf(cell->GetGameObject());
        // Model offsets grow downward from the content's top, while anchored positions are
        // negative below it and refer to the pivot. Row 1, at offset 60 and 60 high, would be at
        // -60 with a pivot of 1 and at -90 with a pivot of 0.5.
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -offsets[index] - rect->SizeDelta().y * (1 - rect->Pivot().y));
        EXPECT_FLOAT_EQ(rect->SizeDelta().y, 50.f + 10.f * static_cast<float>(index));
    }
    // The group and the fitter stay off between calculations.
    EXPECT_FALSE(group->Enabled());
    EXPECT_FALSE(view.content->GetGameObject()->GetComponent<engine::ui::ContentSizeFitter>()->Enabled());

    // Padding alone for an empty list; nothing rendered, nothing logged.
    LogCapture log;
    // The last two values are the vertical ones: 7 + 5 = 12 remains as the content height once the
    // models are gone.
    group->padding = {0, 0, 7, 5};
    list->LoopModels.clear();
    list->RefreshView();
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 12);
    EXPECT_TRUE(list->CurrentCells().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(VerticalLoopTest, ForceExpandSharesTheSurplusEqually) {
    // The fitter must let go of the height here. Left on PreferredSize it would size the content
    // to the rows, and there would be no surplus to share.
    view.content->GetGameObject()->GetComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::Unconstrained;
    view.content->SetSizeDelta({400, 500});
    group->childForceExpandHeight = true;
    group->spacing = 10;
    list->LoopModels = Rows({50, 60, 70});
    list->RefreshView();
    // Rows and gaps take 200 of the 500, so each row grows by 100 to 150, 160 and 170. They start
    // at 0, 160 and 330, and the last one ends at 500.
    float share = (500.f - 200.f) / 3.f;
    float y = 0;
    for (int i = 0; i < 3; ++i) {
        float h = 50.f + 10.f * static_cast<float>(i) + share;
        EXPECT_NEAR(list->LoopModels[i]->GetOffset(1), y, 1e-3) << i;
        EXPECT_NEAR(list->LoopModels[i]->GetSize(1), h, 1e-3) << i;
        y += h + 10;
    }
}

TEST_F(VerticalLoopTest, ScrollingMaterialisesOnlyTheModelsEnteringTheView) {
    list->LoopModels = Rows(std::vector<float>(20, 100));
    list->RefreshView();
    ASSERT_FLOAT_EQ(view.content->SizeDelta().y, 2000);
    ASSERT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    auto before = Shown();
    // Build counts are copied before the drag because the cells are live objects whose counters
    // keep running; comparing them later shows whether a cell that stayed in view was bound again.
    std::map<int, int> builds;
    for (auto [index, cell] : before) builds[index] = cell->builds;

    // A finger drag of 60 up through the event system; the first 10 only pass the drag
    // threshold, so the view moves by half a row.
    ui.DragBy({540, 900}, {0, 10}, 6);
    ui.Release({540, 960});
    // The view now spans 50 to 650, so row 0 is still half visible and row 6, starting at 600, has
    // come in: seven cells instead of six.
    EXPECT_NEAR(view.content->AnchoredPosition().y, 50, 0.5);
    EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    auto after = Shown();
    EXPECT_EQ(after.size(), before.size() + 1) << "one cell taken for the model that entered";
    for (auto [index, cell] : before) {
        EXPECT_EQ(after[index], cell) << index;
        EXPECT_EQ(cell->builds, builds[index]) << "untouched cell " << index;
    }

    // Scrolling on parks the cells that left: OnReset ran, inactive in the pool container.
    view.scroll->SetVerticalNormalizedPosition(0.f);
    ui.Frame();
    EXPECT_EQ(ShownIndexes(), (std::vector<int>{14, 15, 16, 17, 18, 19}));
    // Seven left and six entered: the one left over waits in the pool container.
    GameObject* container = list->Pool().Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "ObjectPoolContainer");
    EXPECT_EQ(container->Parent(), view.Object()) << "the container is the content's sibling";
    ASSERT_EQ(list->Pool().ParkedCount(CellEnum::Test), 1u);
    ASSERT_EQ(container->ChildCount(), 1u);
    auto* parkedCell = container->Child(0)->GetComponent<RowCell>();
    ASSERT_NE(parkedCell, nullptr);
    EXPECT_GE(parkedCell->resets, 1);
    EXPECT_FALSE(parkedCell->GetGameObject()->ActiveSelf());

    // A refresh rebuilds every visible cell afresh.
    std::map<int, int> buildsNow;
    for (auto [index, cell] : Shown()) buildsNow[index] = cell->builds;
    list->RefreshView();
    for (auto [index, cell] : Shown()) EXPECT_GT(cell->builds, 0) << index;
    EXPECT_EQ(ShownIndexes().size(), 6u);
}

TEST_F(VerticalLoopTest, ScrollToIndexAtOnceAndSmoothly) {
    list->LoopModels = Rows(std::vector<float>(20, 100));
    list->RefreshView();
    // Row 10 starts at 1000 and the content can travel 2000 - 600 = 1400. The normalized position
    // counts from the bottom, hence the 1 minus the fraction.
    list->ScrollToIndex(10);
    EXPECT_FLOAT_EQ(view.scroll->VerticalNormalizedPosition(), 1.f - 1000.f / 1400.f);
    // This variant stops at 700 instead of 1000, which leaves the top of row 10 at 300, halfway
    // down the view.
    list->ScrollToIndex2(10);
    EXPECT_NEAR(view.scroll->VerticalNormalizedPosition(), 1.f - 700.f / 1400.f, 1e-5);

    // Going back to the top first puts the position at 1, so a value below 1 midway proves that
    // the smooth move has started.
    list->ScrollToIndex(0);
    list->ScrollToIndex(12, true, 0.5f);
    ui.Frame(10);
    EXPECT_TRUE(list->IsSmoothMoving());
    float midway = view.scroll->VerticalNormalizedPosition();
    EXPECT_LT(midway, 1.f);
    ui.Frame(25);
    EXPECT_FALSE(list->IsSmoothMoving());
    EXPECT_NEAR(view.scroll->VerticalNormalizedPosition(), 1.f - 1200.f / 1400.f, 1e-5);
    EXPECT_NEAR(view.content->AnchoredPosition().y, 1200, 0.01);
    ui.Frame();
    auto shown = ShownIndexes();
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), 12) != shown.end());
    // With the view at 1200 row 12 is the first in view. Row 11 ends exactly on that edge, so it
    // is tolerated as well.
    EXPECT_GE(shown.front(), 11);

    // A drag started during a smooth move stops it.
    list->ScrollToIndex(0, true, 0.5f);
    ui.Frame(5);
    ASSERT_TRUE(list->IsSmoothMoving());
    // Three steps of 10 exceed the drag threshold of 10, so this counts as a drag and not as a
    // press.
    ui.DragBy({540, 900}, {0, 10}, 3);
    EXPECT_FALSE(list->IsSmoothMoving());
    ui.Release({540, 930});

    LogCapture log;
    // Twenty rows have indexes 0 to 19, so 20 is the first one out of range.
    list->ScrollToIndex(20);
    EXPECT_FALSE(log.Lines().empty()) << "an index past the list is reported";
}

TEST_F(VerticalLoopTest, CellTypesWithoutATemplateOrABaseCellAreReported) {
    LogCapture log;
    auto models = Rows({100, 100});
    // Type 7 has no registered template. The refresh logs that and still shows the two rows before
    // it.
    models.push_back(std::make_shared<RowModel>(100, static_cast<CellEnum>(7)));
    list->LoopModels = models;
    list->RefreshView();
    EXPECT_TRUE(log.Contains("没有声明枚举类型为7的预制"));
    EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1}));

    GameObject* other = ui.Rect("OtherTemplate", {100, 100})->GetGameObject();
    // Registering by component name succeeds even though Image is no BaseCell; the mismatch
    // surfaces when GetObject is asked for a cell, which then logs it and returns null.
    EXPECT_TRUE(list->RegisterCell(static_cast<CellEnum>(8), other, "Image"));
    EXPECT_FALSE(list->RegisterCell<RowCell>(static_cast<CellEnum>(8), other)) << "a type registers once";
    log.Clear();
    EXPECT_EQ(list->GetObject(static_cast<CellEnum>(8)), nullptr);
    EXPECT_TRUE(log.Contains("所获取的cell类型非继承自BaseCell"));
    // A frame runs before the children are checked, so the look at the content comes after that
    // frame's work and not in the middle of the failed request.
    ui.Frame();
    for (const auto& child : view.content->GetGameObject()->Children())
        EXPECT_NE(child->GetComponent<RowCell>(), nullptr) << "no stray cell objects under the content";
}

TEST(LoopGridLayoutTest, GridPlacementByConstraintAndCorner) {
    uitest::CanvasEnv ui;
    auto view = ui.MakeScrollView({400, 300}, true, {340, 0});
    auto* grid = view.content->GetGameObject()->AddComponent<LoopGridLayout>();
    auto* fitter = view.content->GetGameObject()->AddComponent<engine::ui::ContentSizeFitter>();
    fitter->verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* list = view.Object()->AddComponent<ScrollRectLoop>();
    view.Activate();
    GameObject* cellTemplate = ui.Rect("GridTemplate", {50, 50})->GetGameObject();
    cellTemplate->SetActive(false);
    list->RegisterCell<RowCell>(CellEnum::Test, cellTemplate);

    grid->set_constraint(LoopGridLayout::Constraint::FixedColumnCount);
    grid->set_constraintCount(3);
    grid->set_spacing({10, 10});
    list->LoopModels = Rows(std::vector<float>(7, 100));
    list->RefreshView();
    // Seven cells in three columns make three rows: 3 * 100 + 2 * 10 = 320.
    EXPECT_FLOAT_EQ(view.content->SizeDelta().y, 320);
    // Index 4 is column 1 of row 1, and one step is 100 + 10, so it lands at 110 both ways. Index
    // 6 opens row 2 at 220.
    EXPECT_FLOAT_EQ(list->LoopModels[4]->GetCellRect().x, 110);
    EXPECT_FLOAT_EQ(list->LoopModels[4]->GetCellRect().y, 110);
    EXPECT_EQ(list->LoopModels[6]->GetCellRect(), (engine::ui::Rect{0, 220, 100, 100}));
    EXPECT_EQ(engine::ui::RectOf(cellTemplate)->SizeDelta(), Vec2(100, 100)) << "templates take the cell size";
    // Cells shown where their models are.
    for (const auto& cell : list->CurrentCells()) {
        auto* rect = engine::ui::RectOf(cell->GetGameObject());
        const auto& r = list->LoopModels[static_cast<size_t>(cell->RenderIndex)]->GetCellRect();
        EXPECT_FLOAT_EQ(rect->OffsetMin().x, r.x);
        EXPECT_FLOAT_EQ(rect->OffsetMax().y, -r.y);
    }

    grid->set_constraintCount(2);
    // Filling starts at the lower right: with two columns and five models, model 0 takes the right
    // column (110) of the bottom row (220), and model 4 ends up alone in the top row, again on the
    // right.
    grid->set_startCorner(LoopGridLayout::Corner::LowerRight);
    list->LoopModels = Rows(std::vector<float>(5, 100));
    list->RefreshView();
    EXPECT_FLOAT_EQ(list->LoopModels[0]->GetCellRect().x, 110);
    EXPECT_FLOAT_EQ(list->LoopModels[0]->GetCellRect().y, 220);
    EXPECT_FLOAT_EQ(list->LoopModels[4]->GetCellRect().x, 110);
    EXPECT_FLOAT_EQ(list->LoopModels[4]->GetCellRect().y, 0);

    // A count of zero is raised to 1, so the grid keeps at least one column.
    grid->set_constraintCount(0);
    EXPECT_EQ(grid->constraintCount(), 1);
}

TEST(LoopTemplateTest, LoopListsComeFromTemplates) {
    uitest::CanvasEnv ui;
    // The same parts as the fixture's, but read from JSON by type name. The root starts inactive
    // and is switched on after it has been created.
    ui.env.AddTemplate("UI/Test/LoopList", R"({"name":"LoopList","active":false,"components":[
        {"type":"RectTransform","sizeDelta":[400,600]},{"type":"Image"},
        {"type":"ScrollRect","content":"Content","horizontal":false},{"type":"ScrollRectLoop"}],
      "children":[{"name":"Content","components":[
        {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"sizeDelta":[400,0]},
        {"type":"VerticalLoopLayoutGroup","spacing":4,"childControlHeight":true,"padding":[0,0,2,2]},
        {"type":"ContentSizeFitter","verticalFit":"PreferredSize"}]}]})");
    GameObject* go = engine::Templates::Instantiate("UI/Test/LoopList", ui.canvas->GetTransform());
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    auto* list = go->GetComponent<ScrollRectLoop>();
    ASSERT_NE(list, nullptr);
    GameObject* cellTemplate = ui.Rect("RowTemplate", {300, 80})->GetGameObject();
    cellTemplate->SetActive(false);
    list->RegisterCell<RowCell>(CellEnum::Test, cellTemplate);
    list->LoopModels = Rows({10, 20});
    list->RefreshView();
    // 10 + 20 for the rows, 4 for the gap and 2 + 2 for the padding give 38.
    EXPECT_FLOAT_EQ(engine::ui::RectOf(go->GetTransform()->Find("Content")->GetGameObject())->SizeDelta().y, 38);
    EXPECT_EQ(list->CurrentCells().size(), 2u);
}

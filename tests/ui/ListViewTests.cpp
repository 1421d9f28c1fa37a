#include <gtest/gtest.h>

#include <set>

#include "UIFrameworkEnv.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "ui/InfinityList.h"
#include "ui/ScrollViewExpand.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

struct Row : ITableItem {
    explicit Row(int k) : key(k) {}
    int Key() const override { return key; }
    int key;
};

class TestCard : public UIScrollViewItem {
public:
    std::string PrefabName() const override { return "UI/Test/Card"; }
    int Shown() const { return TableItem() ? TableItem()->Key() : -1; }
};

CardRows MakeRows(int n) {
    CardRows rows;
    for (int i = 0; i < n; ++i) rows.push_back(std::make_shared<Row>(i));
    return rows;
}

// A scroll view 1,600 high with cards 200 high and a gap of 10.
struct SongListTest : ::testing::Test {
    UIFrameworkEnv env{false};
    ScrollViewExpand* list = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;

    SongListTest() {
        env.AddTemplate("UI/Test/Card", uitest::RectTemplate("Card", 1000, 200));
        for (auto kind : {SongCardKind::NormalSongCard, SongCardKind::DIYSongCard})
            SongCardFactory::Instance().Set(kind, [](engine::GameObject* parent, float) {
                return UIItem::Create<TestCard>(parent->GetTransform());
            });
        auto* view = UIFrameworkEnv::MakeRect(nullptr, "SongScrollView", {1080, 1600});
        view->GetGameObject()->SetActive(false);
        scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
        auto* viewport = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Viewport", {0, 0}, {0, 0}, {1, 1});
        content = UIFrameworkEnv::MakeRect(viewport->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll->content = content;
        scroll->viewport = viewport;
        list = view->GetGameObject()->AddComponent<ScrollViewExpand>();
        list->m_content = content;
        list->m_scrollView = scroll;
        list->m_viewport = viewport;
        view->GetGameObject()->SetActive(true);
    }
    const UIItemData& Pool(SongCardKind kind = SongCardKind::NormalSongCard) { return *list->Pool(kind); }
    int VisibleCards(SongCardKind kind = SongCardKind::NormalSongCard) {
        int n = 0;
        for (const auto& card : Pool(kind).itemList) n += card->SelfObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        scroll->SetVelocity({0, 1});
        list->OnChangeContentY();
    }
    // Every tracked card shows the row its place stands for.
    void ExpectTrackedCardsConsistent() {
        const float step = 210;
        for (int index : list->UsedIndexInPool()) {
            auto* card = static_cast<TestCard*>(Pool().itemList[index].get());
            const int row = static_cast<int>(std::lround(-card->rectTransform()->AnchoredPosition().y / step));
            EXPECT_EQ(card->Shown(), row) << "card " << index;
        }
    }
};

}  // namespace

TEST_F(SongListTest, FillShowsEnoughCardsToCoverTheViewPlusThreeRows) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {MakeRows(30)});
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 6300.f);
    EXPECT_EQ(Pool().itemList.size(), 12u);
    EXPECT_EQ(VisibleCards(), 11);
    EXPECT_EQ(Pool().maxIndex, 11);
    EXPECT_EQ(Pool().minIndex, -1);
    EXPECT_EQ(list->UsedIndexInPool().size(), 11u);
    ExpectTrackedCardsConsistent();

    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::Hot, {MakeRows(5)});
    EXPECT_EQ(VisibleCards(), 5);
    EXPECT_EQ(list->CardsCreated(), 24) << "a new fill builds a new pool";
}

TEST_F(SongListTest, ScrollingRecyclesWithoutCreatingCards) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {MakeRows(30)});
    const int created = list->CardsCreated();
    ScrollTo(215);  // one row down: one card leaves at the top, none is added yet
    EXPECT_EQ(list->UsedIndexInPool().size(), 10u);
    EXPECT_EQ(Pool().minIndex, 0);
    for (int row = 2; row <= 12; ++row) ScrollTo(row * 210.f + 5);
    ExpectTrackedCardsConsistent();
    for (int row = 11; row >= 0; --row) ScrollTo(row * 210.f + 5);
    ExpectTrackedCardsConsistent();
    EXPECT_EQ(list->CardsCreated(), created);
}

TEST_F(SongListTest, AJumpPastEveryTrackedCardRebindsFromTheNewRow) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {MakeRows(100)});
    ScrollTo(60 * 210.f + 5);
    EXPECT_EQ(Pool().minIndex, 59);
    ExpectTrackedCardsConsistent();
    ASSERT_FALSE(list->UsedIndexInPool().empty());
    auto* first = static_cast<TestCard*>(Pool().itemList[list->UsedIndexInPool().front()].get());
    EXPECT_EQ(first->Shown(), 60);
    ScrollTo(3 * 210.f);
    ExpectTrackedCardsConsistent();
}

TEST_F(SongListTest, UserSongCardsAreRecycledToTheEndOfTheList) {
    list->CreateScrollItems({SongCardKind::DIYSongCard}, SongListType::AllSong, {MakeRows(20)});
    std::set<int> seen;
    for (int row = 0; row <= 14; ++row) {
        ScrollTo(row * 210.f + 5);
        for (const auto& card : Pool(SongCardKind::DIYSongCard).itemList)
            if (card->SelfObject()->ActiveSelf()) seen.insert(static_cast<TestCard*>(card.get())->Shown());
    }
    EXPECT_TRUE(seen.contains(19)) << "the last match is reachable";
}

TEST_F(SongListTest, NoScrollWithoutVelocityOrMeasuredPitch) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {MakeRows(30)});
    content->SetAnchoredPosition({0, 1000});
    scroll->SetVelocity({0, 0});
    list->OnChangeContentY();
    EXPECT_EQ(Pool().minIndex, -1);
}

namespace {
// A 600-high view with cells 100 high and a gap of 20.
struct GridListTest : ::testing::Test {
    UIFrameworkEnv env{false};
    DynamicInfinityListRenderer* grid = nullptr;
    engine::ui::RectTransform* content = nullptr;
    int renders = 0;

    DynamicInfinityListRenderer* Make(int columns, int rows) {
        auto* view = UIFrameworkEnv::MakeRect(nullptr, "View", {600, 600});
        view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
        content = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Content", {600, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        auto* cell = UIFrameworkEnv::MakeRect(content->GetGameObject(), "CellTemplate", {100, 100});
        cell->GetGameObject()->SetActive(false);
        grid = content->GetGameObject()->AddComponent<DynamicInfinityListRenderer>();
        grid->CellSize = {100, 100};
        grid->SpacingSize = {20, 20};
        grid->ColumnCount = columns;
        grid->RenderGO = cell->GetGameObject();
        grid->InitRendererList(nullptr, nullptr);
        grid->m_Render = [this](const ListData&, engine::GameObject*) { ++renders; };
        std::vector<ListData> data;
        for (int i = 0; i < rows; ++i) data.emplace_back(i);
        grid->SetDataProvider(std::move(data));
        return grid;
    }
    int ShownCells() const {
        int n = 0;
        for (const auto& c : grid->Cells()) n += c->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(GridListTest, CellCountCoversTheViewPlusOneRow) {
    EXPECT_EQ(Make(1, 10)->RendererCount(), 6);
}

TEST_F(GridListTest, ThreeColumnsAndFewRows) {
    Make(3, 5);
    EXPECT_EQ(grid->RendererCount(), 18);
    env.Frames(1);
    EXPECT_EQ(ShownCells(), 5);
    EXPECT_EQ(renders, 5);
}

TEST_F(GridListTest, LocateClampsAndLogsOutOfRangeIndexes) {
    Make(1, 1004);
    grid->LocateRenderItemAtIndex2(1003, 0, nullptr, nullptr);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 120000.f);
    for (int bad : {-1, 1004}) {
        engine::LogCapture log;
        grid->LocateRenderItemAtIndex2(bad, 0, nullptr, nullptr);
        EXPECT_TRUE(log.Contains("Locate Index Error " + std::to_string(bad)));
    }
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 120000.f) << "clamped into the data";
}

TEST_F(GridListTest, EasedLocateCallsBackOnceAndCanBeReplaced) {
    Make(1, 100);
    int ends = 0, rows = 0;
    grid->LocateRenderItemAtIndex2(5, 0, [&] { ++ends; }, nullptr);
    EXPECT_EQ(ends, 1) << "delay 0 jumps at once";
    grid->LocateRenderItemAtIndex2(60, 3.5f, [&] { ++ends; }, nullptr);
    grid->LocateRenderItemAtIndex2(40, 2.f, [&] { ends += 10; }, [&] { ++rows; });
    int64_t lastFrame = -1, sameFrame = 0;
    for (int i = 0; i < 240; ++i) {
        const int before = rows;
        env.Frames(1);
        if (rows - before > 1) ++sameFrame;
        (void)lastFrame;
    }
    EXPECT_EQ(ends, 11) << "the replaced locate never calls back";
    EXPECT_EQ(sameFrame, 0);
    EXPECT_GT(rows, 0);
    EXPECT_LE(rows, 41);
}

TEST_F(GridListTest, MoreVisibleRectanglesThanCellsLogsOnce) {
    Make(1, 50);
    // A view taller than the one the cells were counted for.
    auto* view = engine::ui::RectOf(content->GetGameObject()->Parent());
    (void)view;
    grid->CellSize = {100, 100};
    engine::LogCapture log;
    grid->SetDataProvider({});
    std::vector<ListData> data;
    for (int i = 0; i < 50; ++i) data.emplace_back(i);
    grid->SpacingSize = {20, -60};  // rectangles now overlap more than the cell count
    grid->SetDataProvider(std::move(data));
    env.Frames(3);
    EXPECT_EQ(log.Count(engine::LogChannel::Error), 1u);
    EXPECT_EQ(ShownCells(), grid->RendererCount());
}

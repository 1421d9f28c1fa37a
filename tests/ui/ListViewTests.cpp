/*
 * Checks the pooled song list, its drag-to-grow behaviour and the grid renderer by moving them and
 * reading back pools, positions and callbacks. Each fixture builds its view in a fresh engine
 * environment, and a test then fills the list, moves its content and compares what is shown with
 * the row that belongs at each place. Song list tests mostly call the scroll handler directly,
 * while grid tests have to run a frame before cells are bound. Card makers and song row access are
 * shared by the whole process, so fixtures install their own before filling a list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "UIFrameworkEnv.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "ui/InfinityList.h"
#include "ui/ScrollViewExpand.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

using Row = uitest::KeyRow;

// A song card that shows its row's key and records its play mark.
class TestCard : public UIScrollViewItem, public ISongCardPlayMark {
public:
    // Must match the name under which the fixture registers its template.
    std::string PrefabName() const override { return "UI/Test/Card"; }
    // The key comes from the row bound at that moment, so a card moved without being bound again
    // shows the wrong number. It is -1 without a row.
    int Shown() const { return TableItem() ? TableItem()->Key() : -1; }
    int CardSongId() const override { return Shown(); }
    void SetIsPlay() override { playing = true; }
    void SetNoPlay() override { playing = false; }
    void SetHot() override { hot = true; }
    // Empty until the list marks the card, which lets a test tell a card that was never touched
    // from one that was told it is not playing.
    std::optional<bool> playing;
    bool hot = false;
};

// Keys run from 0 to n - 1, so in a single list a row's key is also its position.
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

    // Makers for both kinds are registered before any test fills the list. Nothing is filled here,
    // so each test chooses its own kind and number of rows.
    SongListTest() {
        env.AddTemplate("UI/Test/Card", uitest::RectTemplate("Card", 1000, 200));
        for (auto kind : {SongCardKind::NormalSongCard, SongCardKind::DIYSongCard})
            SongCardFactory::Instance().Set(kind, [](engine::GameObject* parent, float) {
                return UIItem::Create<TestCard>(parent->GetTransform());
            });
        const auto view = uitest::MakeSongCardView<ScrollViewExpand>("SongScrollView", {1080, 1600});
        list = view.list;
        scroll = view.scroll;
        content = view.content;
        view.Activate();
    }
    // The reference belongs to the pool of the current fill. Another CreateScrollItems builds a
    // new pool, so fetch it again afterwards. The kind must be one the list has a pool for.
    const UIItemData& Pool(SongCardKind kind = SongCardKind::NormalSongCard) { return *list->Pool(kind); }
    int VisibleCards(SongCardKind kind = SongCardKind::NormalSongCard) {
        int n = 0;
        for (const auto& card : Pool(kind).itemList) n += card->SelfObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Runs the scroll handler at once, without a frame, so the content stays exactly at y. The
    // speed of 1 is there because the handler does nothing at zero speed; the tests use it for
    // moves up as well as down.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        scroll->SetVelocity({0, 1});
        list->OnChangeContentY();
    }
    // Every tracked card shows the row its place stands for.
    void ExpectTrackedCardsConsistent() {
        // Card height 200 plus the gap of 10.
        const float step = 210;
        for (int index : list->UsedIndexInPool()) {
            auto* card = static_cast<TestCard*>(Pool().itemList[index].get());
            // Rounding absorbs float error: a card at y -630 stands for row 3. This holds only
            // when the list starts at the top of the content; below a header list the places are
            // shifted by the header rows.
            const int row = static_cast<int>(std::lround(-card->rectTransform()->AnchoredPosition().y / step));
            EXPECT_EQ(card->Shown(), row) << "card " << index;
        }
    }
};

}  // namespace

// A view of 1600 over a pitch of 210 needs 8 rows, and three more make 11 shown out of a pool of
// 12. minIndex and maxIndex are the rows just outside the tracked ones, so rows 0 to 10 give -1
// and 11. The content is 30 * 210 = 6300 high.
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
    // The pool has 12 cards even for 5 rows, and none are taken over from the first fill, hence 12
    // + 12.
    EXPECT_EQ(list->CardsCreated(), 24) << "a new fill builds a new pool";
}

TEST_F(SongListTest, ScrollingRecyclesWithoutCreatingCards) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {MakeRows(30)});
    const int created = list->CardsCreated();
    // Row 0 with its gap ends at 210, so at 215 it has left the view and becomes the row just
    // above the tracked ones, which moves minIndex from -1 to 0.
    ScrollTo(215);  // one row down: one card leaves at the top, none is added yet
    EXPECT_EQ(list->UsedIndexInPool().size(), 10u);
    EXPECT_EQ(Pool().minIndex, 0);
    // The extra 5 keeps each stop clear of a row boundary, where rounding could decide which row
    // counts as first. Moving one row at a time takes the ordinary recycling path, unlike the long
    // jump in the next test.
    for (int row = 2; row <= 12; ++row) ScrollTo(row * 210.f + 5);
    ExpectTrackedCardsConsistent();
    for (int row = 11; row >= 0; --row) ScrollTo(row * 210.f + 5);
    ExpectTrackedCardsConsistent();
    EXPECT_EQ(list->CardsCreated(), created);
}

// The jump of 60 rows is far beyond the 11 tracked, so no card can keep its row. At 12605 row 60
// is the first in view, which puts minIndex at 59.
TEST_F(SongListTest, AJumpPastEveryTrackedCardRebindsFromTheNewRow) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {MakeRows(100)});
    ScrollTo(60 * 210.f + 5);
    EXPECT_EQ(Pool().minIndex, 59);
    ExpectTrackedCardsConsistent();
    ASSERT_FALSE(list->UsedIndexInPool().empty());
    // The tracked indexes run from the top of the view down, so the front one is the card for the
    // first row in view.
    auto* first = static_cast<TestCard*>(Pool().itemList[list->UsedIndexInPool().front()].get());
    EXPECT_EQ(first->Shown(), 60);
    // The way back is also longer than the tracked range, so rebinding is checked upwards too.
    ScrollTo(3 * 210.f);
    ExpectTrackedCardsConsistent();
}

TEST_F(SongListTest, UserSongCardsAreRecycledToTheEndOfTheList) {
    list->CreateScrollItems({SongCardKind::DIYSongCard}, SongListType::AllSong, {MakeRows(20)});
    // Collects the keys from all stops. The last stop, 14 * 210 + 5 = 2945, lies beyond the 4200 -
    // 1600 = 2600 the content can travel, so row 19 has to turn up by then.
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
    // At 1000 row 4 would be the first in view and minIndex would move to 3. It has to stay at -1,
    // because the handler ignores a position change that comes without speed.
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

    // Builds a new view and grid on each call and points grid and content at them, while renders
    // keeps counting across calls. Sizes and columns are set before InitRendererList, which gets
    // none of them as arguments, and the data goes in last so that the render callback already
    // counts the first binds.
    DynamicInfinityListRenderer* Make(int columns, int rows) {
        auto* view = UIFrameworkEnv::MakeRect(nullptr, "View", {600, 600});
        view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
        content = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Content", {600, 0}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        auto* cell = UIFrameworkEnv::MakeRect(content->GetGameObject(), "CellTemplate", {100, 100});
        // The template is only a model for the cells and must not show up in the list itself.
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

// The pitch is 100 + 20, so the view of 600 holds 5 rows, and one spare row makes 6.
TEST_F(GridListTest, CellCountCoversTheViewPlusOneRow) {
    EXPECT_EQ(Make(1, 10)->RendererCount(), 6);
}

// Six rows of three columns make 18 cells, however little data there is. Only the 5 cells with
// data are shown, and each is rendered once.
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
    // Row 1003 starts at 1003 * 120 = 120360, but the list stops at 120000, so a row near the end
    // is not brought right to the top.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 120000.f);
    for (int bad : {-1, 1004}) {
        // A new capture on each pass, so a message logged for the previous index cannot satisfy
        // this one.
        engine::LogCapture log;
        grid->LocateRenderItemAtIndex2(bad, 0, nullptr, nullptr);
        EXPECT_TRUE(log.Contains("Locate Index Error " + std::to_string(bad)));
    }
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 120000.f) << "clamped into the data";
}

TEST_F(GridListTest, LocatingAnIndexOutsideTheDataMovesNothingAndCallsNothingBack) {
    Make(1, 100);
    // Moves away from the start first, so that a bad locate which reset the list to 0 would be
    // noticed.
    grid->LocateRenderItemAtIndex2(50, 0, nullptr, nullptr);
    const float before = content->AnchoredPosition().y;
    ASSERT_GT(before, 0.f);
    for (int bad : {-1, 100, 5000}) {
        engine::LogCapture log;
        int ends = 0;
        grid->LocateRenderItemAtIndex2(bad, 0, [&] { ++ends; }, nullptr);
        grid->LocateRenderItemAtIndex3(bad, 1.f, 35.f, [&] { ++ends; }, nullptr);
        grid->LocateRenderItemAtIndex(bad, 0.5f);
        // Two of the three calls ask for a timed move, so frames have to pass before an unchanged
        // position proves that no move was started.
        env.Frames(90);
        // One error from each of the three locate variants.
        EXPECT_EQ(log.Count(engine::LogChannel::Error), 3u) << bad;
        EXPECT_TRUE(log.Contains("Locate Index Error " + std::to_string(bad)));
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, before) << bad;
        EXPECT_EQ(ends, 0) << bad;
    }
}

TEST_F(GridListTest, EasedLocateCallsBackOnceAndCanBeReplaced) {
    Make(1, 100);
    int ends = 0, rows = 0;
    grid->LocateRenderItemAtIndex2(5, 0, [&] { ++ends; }, nullptr);
    EXPECT_EQ(ends, 1) << "delay 0 jumps at once";
    // The callbacks add different amounts so that the total tells them apart: 1 for the jump and
    // 10 for the second eased locate make 11. Had the replaced one also called back, it would be
    // 12.
    grid->LocateRenderItemAtIndex2(60, 3.5f, [&] { ++ends; }, nullptr);
    grid->LocateRenderItemAtIndex2(40, 2.f, [&] { ends += 10; }, [&] { ++rows; });
    int64_t lastFrame = -1, sameFrame = 0;
    for (int i = 0; i < 240; ++i) {
        // Compares the count around each single frame, so two row callbacks within one frame are
        // caught even when the total stays within its limit.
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
    // The pitch drops to 100 - 60 = 40, so rows 0 to 14 overlap the view and 15 rectangles compete
    // for the 6 cells counted at the old pitch. The error must come once and not on each of the
    // three frames, and all cells stay in use.
    grid->SpacingSize = {20, -60};  // rectangles now overlap more than the cell count
    grid->SetDataProvider(std::move(data));
    env.Frames(3);
    EXPECT_EQ(log.Count(engine::LogChannel::Error), 1u);
    EXPECT_EQ(ShownCells(), grid->RendererCount());
}

namespace {

// A song row that keeps what the list writes into it.
struct SongRow : Row {
    using Row::Row;
    // Empty until the list records a kind, so a row that the fill skipped can be told from one it
    // handled.
    std::optional<SongCardKind> cardType;
    // Starts as true, so a false found later must have been written by the list.
    bool isPlay = true;
};

// The song list over song rows, with a maker for every card kind.
struct SongRowListTest : SongListTest {
    // Copied while members are initialised, before the constructor body replaces the hooks; the
    // destructor puts the copy back so that later tests do not see these.
    SongRowAccess savedAccess = SongRowAccess::Instance();
    // Does not own the cards. A pointer is good only while its card lives, so do not follow one
    // after the list has been cleared.
    std::vector<TestCard*> dailyCards;  // every daily card made, header cards included
    SongRowListTest() {
        for (auto kind : {SongCardKind::DIYSongLoadCard, SongCardKind::FavoritesCard})
            SongCardFactory::Instance().Set(kind, [](engine::GameObject* parent, float) {
                return UIItem::Create<TestCard>(parent->GetTransform());
            });
        SongCardFactory::Instance().Set(SongCardKind::DailySongCard, [this](engine::GameObject* parent, float) {
            auto card = UIItem::Create<TestCard>(parent->GetTransform());
            dailyCards.push_back(card.get());
            return card;
        });
        auto& access = SongRowAccess::Instance();
        // Tells real song rows from plain ones by their run-time type. The two setters below cast
        // without checking and rely on this test having passed.
        access.isSongRow = [](const ITableItem& row) { return dynamic_cast<const SongRow*>(&row) != nullptr; };
        access.setCardType = [](ITableItem& row, SongCardKind kind) { static_cast<SongRow&>(row).cardType = kind; };
        access.setIsPlay = [](ITableItem& row, bool on) { static_cast<SongRow&>(row).isPlay = on; };
    }
    ~SongRowListTest() override { SongRowAccess::Instance() = savedAccess; }

    // Keys run from first, so lists given separate ranges can be told apart by the key a card
    // shows.
    static CardRows Songs(int first, int n) {
        CardRows rows;
        for (int i = 0; i < n; ++i) rows.push_back(std::make_shared<SongRow>(first + i));
        return rows;
    }
    // Casts without a check, so use it only on rows made by Songs.
    static std::optional<SongCardKind> KindOf(const std::shared_ptr<ITableItem>& row) {
        return static_cast<SongRow&>(*row).cardType;
    }
    // i is a place in the pool, not a row number; the two differ once cards have been recycled.
    TestCard& Card(SongCardKind kind, size_t i) { return static_cast<TestCard&>(*Pool(kind).itemList[i]); }
};

}  // namespace

TEST_F(SongRowListTest, EveryRowRecordsTheKindOfItsListAndCardsStackByList) {
    using K = SongCardKind;
    // Each column has one entry per kind, in the same order as kinds. The favourites and load
    // kinds get a single card however many rows they have: 3 favourites still show 1.
    struct Case {
        std::vector<K> kinds;
        std::vector<int> counts;
        std::vector<size_t> poolSizes;
        std::vector<int> shown;  // cards shown per kind after the fill
    } cases[] = {
        {{K::NormalSongCard}, {30}, {12}, {11}},
        {{K::NormalSongCard}, {5}, {12}, {5}},
        {{K::DIYSongCard}, {20}, {12}, {11}},
        {{K::DailySongCard}, {3}, {12}, {3}},
        {{K::FavoritesCard, K::NormalSongCard}, {1, 20}, {1, 12}, {1, 11}},
        {{K::DIYSongLoadCard, K::DIYSongCard}, {1, 4}, {1, 12}, {1, 4}},
        {{K::FavoritesCard}, {3}, {1}, {1}},
    };
    for (const auto& c : cases) {
        std::vector<CardRows> lists;
        int first = 0;
        // Keys continue from one list to the next, so counts of 1 and 20 give key 0 and then keys
        // 1 to 20. That is why the first card of a list is expected to show the running total.
        for (int n : c.counts) lists.push_back(Songs(first, n)), first += n;
        list->CreateScrollItems(c.kinds, SongListType::AllSong, lists);
        int total = 0, lastCount = 0;
        for (size_t k = 0; k < c.kinds.size(); ++k) {
            const std::string what = std::string(SongCardKindName(c.kinds[k])) + " #" + std::to_string(k);
            for (const auto& row : lists[k]) EXPECT_EQ(KindOf(row), c.kinds[k]) << what;
            const UIItemData& pool = Pool(c.kinds[k]);
            ASSERT_EQ(pool.itemList.size(), c.poolSizes[k]) << what;
            EXPECT_EQ(VisibleCards(c.kinds[k]), c.shown[k]) << what;
            // Hidden cards are checked too, as the whole pool is laid out by the fill. With one
            // favourites row above, song card 0 sits at -210 and card 11 at -2520.
            for (size_t i = 0; i < pool.itemList.size(); ++i)
                EXPECT_FLOAT_EQ(Card(c.kinds[k], i).rectTransform()->AnchoredPosition().y,
                                -(static_cast<float>(i) + lastCount) * 210.f)
                    << what << " card " << i;
            // Shown cards carry the list's rows in order.
            for (int i = 0; i < c.shown[k]; ++i) EXPECT_EQ(Card(c.kinds[k], i).Shown(), total + i) << what;
            // Holds only the count of the list just above, which is the full offset as long as a
            // case has at most two lists.
            lastCount = c.counts[k];
            total += c.counts[k];
        }
        EXPECT_EQ(list->DataCount(), total);
        EXPECT_FLOAT_EQ(content->SizeDelta().y, 210.f * total);
    }
}

TEST_F(SongRowListTest, HotAndAllSongListsAreBuiltAlike) {
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::Hot, {Songs(0, 30)});
    // Compares the keys in tracked order, so both which rows are shown and how they are arranged
    // must agree.
    std::vector<int> hot;
    for (int index : list->UsedIndexInPool()) hot.push_back(Card(SongCardKind::NormalSongCard, index).Shown());
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {Songs(0, 30)});
    std::vector<int> all;
    for (int index : list->UsedIndexInPool()) all.push_back(Card(SongCardKind::NormalSongCard, index).Shown());
    EXPECT_EQ(hot, all);
}

TEST_F(SongRowListTest, RowsAfterAHeaderListRecycleFromTheirOwnRows) {
    CardRows favourites = Songs(100, 1), songs = Songs(0, 40);
    list->CreateScrollItems({SongCardKind::FavoritesCard, SongCardKind::NormalSongCard}, SongListType::AllSong,
                            {favourites, songs});
    // The favourites card takes the first pitch; the song rows start one pitch lower.
    for (int row = 1; row <= 20; ++row) ScrollTo((row + 1) * 210.f + 5);
    for (int index : list->UsedIndexInPool()) {
        TestCard& card = Card(SongCardKind::NormalSongCard, index);
        // Counted from the top of the content, so place 0 is the favourites card and the song row
        // is one less than the place.
        const int place = static_cast<int>(std::lround(-card.rectTransform()->AnchoredPosition().y / 210.f));
        EXPECT_EQ(card.Shown(), place - 1) << "card " << index;
    }
    // The last stop, 21 * 210 + 5 = 4415, has place 21 at the top, which is song row 20. minIndex
    // is therefore counted in song rows, without the header.
    EXPECT_EQ(Pool(SongCardKind::NormalSongCard).minIndex, 19);
}

TEST_F(SongRowListTest, BadRowsAndUnknownKindsAreLogged) {
    // An empty maker makes the first kind fail, and the checks on the second kind show that the
    // fill carries on after it.
    SongCardFactory::Instance().Set(SongCardKind::FavoritesCard, nullptr);
    engine::LogCapture log;
    CardRows rows = Songs(0, 3);
    // Inserted in the middle so that a good row follows the bad one; its key of 50 cannot be
    // mistaken for the neighbours 0 to 2.
    rows.insert(rows.begin() + 1, std::make_shared<Row>(50));  // not a song row
    list->CreateScrollItems({SongCardKind::FavoritesCard, SongCardKind::NormalSongCard}, SongListType::AllSong,
                            {Songs(90, 1), rows});
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "创建卡片错误, 类型: FavoritesCard"));
    EXPECT_TRUE(Pool(SongCardKind::FavoritesCard).itemList.empty());
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "songData为空！"));
    EXPECT_EQ(Card(SongCardKind::NormalSongCard, 1).Shown(), 50) << "the row is still listed and bound";
}

TEST_F(SongRowListTest, PlayMarksFollowThePreviewedSong) {
    CardRows rows = Songs(0, 30);
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {rows});
    // A separate object with the same key, so the match has to go by song id and not by which row
    // object it is.
    SongRow previewed(4);
    list->SetAllCardNoPlay(previewed);
    // Covers all 30 rows, including those without a card, so a card bound to one later can take
    // the right mark from its row.
    for (const auto& row : rows) EXPECT_EQ(static_cast<SongRow&>(*row).isPlay, row->Key() == 4) << row->Key();
    for (int index : list->UsedIndexInPool()) {
        TestCard& card = Card(SongCardKind::NormalSongCard, index);
        EXPECT_EQ(card.playing, std::optional<bool>(card.Shown() == 4)) << card.Shown();
    }
    // The fill tracks cards 0 to 10, so card 11 is the spare one in the pool of 12.
    EXPECT_FALSE(Card(SongCardKind::NormalSongCard, 11).playing.has_value()) << "untracked cards are left alone";
}

// Header cards live outside the pools: they hang under the view, and the viewport's top edge comes
// down by 2 * 210 = 420 to make room for them.
TEST_F(SongRowListTest, HeaderCardsSitAboveTheListAndSurviveAFill) {
    list->CreateNoContentItems(Songs(200, 2));
    ASSERT_EQ(dailyCards.size(), 2u);
    EXPECT_FLOAT_EQ(list->m_viewport->OffsetMax().y, -(200.f + 10.f) * 2) << "room for two header cards";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(dailyCards[i]->hot);
        EXPECT_EQ(dailyCards[i]->Shown(), 200 + static_cast<int>(i));
        EXPECT_EQ(dailyCards[i]->SelfObject()->Parent(), list->GetGameObject()) << "under the view, not the content";
    }
    list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {Songs(0, 30)});
    EXPECT_TRUE(dailyCards[0]->SelfObject()) << "a fill keeps the header cards";

    // No header card has this key, so neither may be marked, not even as not playing.
    list->SetNoContentItemPlayBtn(SongRow(999));
    EXPECT_FALSE(dailyCards[0]->playing.has_value());
    EXPECT_FALSE(dailyCards[1]->playing.has_value());
    // Marks only the matching card and leaves the other untouched. SetAllCardNoPlay below differs
    // in that it also switches the others off.
    list->SetNoContentItemPlayBtn(SongRow(201));
    EXPECT_EQ(dailyCards[1]->playing, std::optional<bool>(true));
    EXPECT_FALSE(dailyCards[0]->playing.has_value());
    list->SetAllCardNoPlay(SongRow(201));
    EXPECT_EQ(dailyCards[0]->playing, std::optional<bool>(false));
    EXPECT_EQ(dailyCards[1]->playing, std::optional<bool>(true)) << "the previewed header card keeps playing";

    // The Ref becomes empty when the object is destroyed, so it can be tested after the clear,
    // which the plain pointer in dailyCards cannot.
    engine::Ref<engine::GameObject> header = dailyCards[0]->SelfObject();
    list->ClearAllItems();
    env.Frames(1);
    EXPECT_FALSE(header);
}

TEST_F(GridListTest, RefreshRendersEveryVisibleCellAgainAtTheNextFrame) {
    Make(1, 10);
    env.Frames(1);
    ASSERT_EQ(ShownCells(), 5);  // rows 0-4 overlap the 600-high view; row 5 only touches it
    ASSERT_EQ(renders, 5);
    // The cells are hidden straight away but bound only in the next frame, so the count is 0 in
    // between. Five more renders then bring the total to 10, and a frame without a refresh adds
    // none.
    grid->RefreshDataProvider();
    EXPECT_EQ(ShownCells(), 0) << "a refresh frees every cell at once";
    env.Frames(1);
    EXPECT_EQ(ShownCells(), 5);
    EXPECT_EQ(renders, 10);
    env.Frames(1);
    EXPECT_EQ(renders, 10) << "bound cells are not rendered again";
}

TEST_F(GridListTest, RefreshBeforeAnyDataIsAnError) {
    UIFrameworkEnv::MakeRect(nullptr, "View", {600, 600});
    // This grid has had neither InitRendererList nor data, so the refresh has nothing to work on
    // and must log an error and return.
    auto* bare = UIFrameworkEnv::MakeRect(nullptr, "Content", {600, 0})->GetGameObject()->AddComponent<DynamicInfinityListRenderer>();
    engine::LogCapture log;
    bare->RefreshDataProvider();
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "dataProviders 为空！请先使用SetDataProvider "));
}

TEST_F(GridListTest, EasedLocateRowCallbackKeepsItsGap) {
    // At 60 frames a second the gap of 0.05 s spans 3 frames and at 240 it spans 12, so a gap
    // counted in frames instead of time would fail at one of the two.
    for (float step : {1.f / 60.f, 1.f / 240.f}) {
        Make(1, 100);
        std::vector<float> ticks;
        grid->LocateRenderItemAtIndex2(40, 2.f, nullptr, [&] { ticks.push_back(engine::Time::GameTime()); });
        // About 2.2 s of frames, a little more than the 2 s move, so the end of the move is
        // included at both frame lengths.
        env.Frames(static_cast<int>(2.2f / step), step);
        // Makes sure there are several ticks to compare; with fewer than two the loop below would
        // check nothing.
        ASSERT_GT(ticks.size(), 3u) << step;
        for (size_t i = 1; i < ticks.size(); ++i) {
            // The small allowance covers rounding in the float game time.
            EXPECT_GE(ticks[i] - ticks[i - 1], 0.05f - 1e-4f) << "tick " << i << " at step " << step;
            EXPECT_GT(ticks[i], ticks[i - 1]) << "at most one per frame";
        }
        // 40 rows of travel: never more ticks than rows passed.
        EXPECT_LE(ticks.size(), 40u);
    }
}

namespace {
// A tall 1080x2400 screen: the list fills the lower half (1,200) under a 300-high header
// strip, so 300 units are free above the list at rest.
struct DragExpandTest : ::testing::Test {
    UIFrameworkEnv env{false};
    ScrollViewExpand* list = nullptr;
    engine::ui::RectTransform* view = nullptr;
    engine::ui::RectTransform* header = nullptr;
    engine::ui::RectTransform* badge = nullptr;

    // The screen size is set first, and the view stays inactive until its fields are filled in, so
    // that the list wakes with its content, viewport and moving parts in place. The view's anchors
    // span the lower half of the screen with the pivot at the bottom, so extra height goes
    // upwards.
    DragExpandTest() {
        env.engine->GetInput().SetScreen(1080, 2400, 160.f);
        auto* screen = UIFrameworkEnv::MakeRect(nullptr, "Screen", {1080, 2400});
        view = UIFrameworkEnv::MakeRect(screen->GetGameObject(), "SongScrollView", {0, 0}, {0, 0}, {1, 0.5f}, {0.5f, 0});
        header = UIFrameworkEnv::MakeRect(screen->GetGameObject(), "Header", {1080, 300}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                          {0.5f, 0});
        badge = UIFrameworkEnv::MakeRect(screen->GetGameObject(), "Badge", {100, 100});
        view->GetGameObject()->SetActive(false);
        auto* scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
        auto* viewport = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Viewport", {0, 0}, {0, 0}, {1, 1});
        auto* content = UIFrameworkEnv::MakeRect(viewport->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll->content = content;
        scroll->viewport = viewport;
        list = view->GetGameObject()->AddComponent<ScrollViewExpand>();
        list->m_content = content;
        list->m_scrollView = scroll;
        list->m_viewport = viewport;
        list->m_canMove = true;
        list->m_moveRts = header;
        list->AdditionMoveRtsList = {badge};
        view->GetGameObject()->SetActive(true);
    }
    // The anchors already give the rest height, so the size delta is 0 at rest and otherwise
    // exactly what dragging has added.
    float Growth() const { return view->SizeDelta().y; }
    // The header is set through m_moveRts and the badge through the additional list; both start at
    // 0 and have to rise by the same amount as the list grows.
    void ExpectMovingAt(float y) const {
        EXPECT_FLOAT_EQ(header->AnchoredPosition().y, y);
        EXPECT_FLOAT_EQ(badge->AnchoredPosition().y, y);
    }
};
}  // namespace

TEST_F(DragExpandTest, GrowsUntilTheTallScreensTopMarginRemains) {
    EXPECT_FLOAT_EQ(list->m_moveOffsetTop, 180);
    // The third pull of 50 gets only the 20 left below the limit of 120, and the fourth changes
    // nothing.
    for (float expected : {50.f, 100.f, 120.f, 120.f}) {
        list->DragContent(50);
        EXPECT_FLOAT_EQ(Growth(), expected);
        ExpectMovingAt(expected);
    }
    EXPECT_EQ(list->m_DragState, DragState::Up);
}

TEST_F(DragExpandTest, ShrinksWhenPulledDownAndFollowsTheFingerBackUp) {
    list->DragContent(100);
    list->DragContent(-30);
    EXPECT_FLOAT_EQ(Growth(), 70);
    ExpectMovingAt(70);
    EXPECT_EQ(list->m_DragState, DragState::Down);
    list->DragContent(-30);
    EXPECT_FLOAT_EQ(Growth(), 40);
    // Turning back up within the same drag continues from where the list is.
    list->DragContent(10);
    EXPECT_FLOAT_EQ(Growth(), 50);
    ExpectMovingAt(50);
    // From 50 a pull of -60 would end at -10. The whole step is refused instead of being cut to
    // fit, so the list stays at 50 and does not shrink to 0.
    list->DragContent(-60);
    EXPECT_FLOAT_EQ(Growth(), 50) << "no shrink below the rest height";
    // While the content is scrolled away from its top, pulling down scrolls it instead.
    list->Content()->SetAnchoredPosition({0, 500});
    list->DragContent(-30);
    EXPECT_FLOAT_EQ(Growth(), 50);
    list->DragContent(10);
    EXPECT_FLOAT_EQ(Growth(), 60);
}

// The last delta only decides whether to reset and is not added to the height. 100 - 40 is still
// above 0, so the list stays at 100; 100 - 150 is below, so the height, the moving parts and
// deltaMove all return to 0.
TEST_F(DragExpandTest, EndOfDragBelowTheRestHeightResets) {
    list->DragContent(100);
    engine::ui::PointerEventData data;
    data.delta = {0, -40};
    list->OnEndDrag(data);
    EXPECT_FLOAT_EQ(Growth(), 100) << "still above the rest height";
    EXPECT_FLOAT_EQ(list->deltaMove, 100);
    data.delta = {0, -150};
    list->OnEndDrag(data);
    EXPECT_FLOAT_EQ(Growth(), 0);
    ExpectMovingAt(0);
    EXPECT_FLOAT_EQ(list->deltaMove, 0);
}

// Pulls in both directions are tried, since growing and shrinking follow different conditions.
TEST_F(DragExpandTest, DragsChangeNothingWhenSwitchedOff) {
    list->m_canMove = false;
    list->DragContent(100);
    list->DragContent(-30);
    EXPECT_FLOAT_EQ(Growth(), 0);
    ExpectMovingAt(0);
}

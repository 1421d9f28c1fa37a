/*
 * Checks a scroll list that mixes several kinds of song card, first when it creates a card for
 * each row and then when it recycles a limited pool of cards per kind. SongCardFactory supplies
 * the cards, so each test registers a creator for both kinds before the list is filled. MixedPool
 * wires up such a list; its FillAndBind loads the rows, creates the pools and binds the first
 * cards, and ScrollTo then drives one recycling step. The list writes its steps to the Error log
 * channel, and the tests compare those lines along with the tracked indexes and row keys.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UIFrameworkEnv.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollViewExpand2.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

using Row = uitest::KeyRow;

// One class serves both kinds: the template path passed to Create decides whether a card is 200 or
// 100 high.
struct Card : UIScrollViewItem, ISongCardPlayMark {
    explicit Card(std::string prefab) : prefab(std::move(prefab)) {}
    std::string PrefabName() const override { return prefab; }
    // A card without a bound row answers -1, so it can be asked before its first binding.
    int CardSongId() const override { return TableItem() ? TableItem()->Key() : -1; }
    void SetIsPlay() override { playing = true; }
    void SetNoPlay() override { playing = false; }
    std::string prefab;
    // Empty until the list sends a mark, which keeps a card that was never told apart from one
    // told that it is not playing.
    std::optional<bool> playing;
};

// Keys run on from first, so a key tells which row a card is bound to: MakeRows(10, 3) gives 10,
// 11 and 12.
CardRows MakeRows(int first, int n) {
    CardRows rows;
    for (int i = 0; i < n; ++i) rows.push_back(std::make_shared<Row>(first + i));
    return rows;
}

// Every row gets a card of its own list's kind, one under the other, and a new fill
// replaces the cards of the last one.
TEST(MixedCardList, EachRowGetsACardOfItsListsKindInOrder) {
    UIFrameworkEnv env{false};
    env.AddTemplate("UI/Test/Tall", uitest::RectTemplate("Tall", 1000, 200));
    env.AddTemplate("UI/Test/Short", uitest::RectTemplate("Short", 1000, 100));
    SongCardFactory::Instance().Set(SongCardKind::NormalSongCard, [](engine::GameObject* parent, float ratio) {
        EXPECT_EQ(ratio, 1.f) << "mixed lists never scale their cards";
        return UIItem::Create<Card>(parent->GetTransform(), {}, std::string("UI/Test/Tall"));
    });
    SongCardFactory::Instance().Set(SongCardKind::FavoritesCard, [](engine::GameObject* parent, float) {
        return UIItem::Create<Card>(parent->GetTransform(), {}, std::string("UI/Test/Short"));
    });
    auto* view = UIFrameworkEnv::MakeRect(nullptr, "List", {1080, 1600});
    // The object stays inactive until the list has its content and scroll view, so both references
    // are set by the time it is activated.
    view->GetGameObject()->SetActive(false);
    auto* scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
    auto* content = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->content = content;
    auto* list = view->GetGameObject()->AddComponent<ScrollViewExpand2>();
    list->m_content = content;
    list->m_scrollView = scroll;
    // The ratio of 2 is set on purpose: the creator above expects to receive 1 all the same, and
    // the card in row 1 keeps its height of 200.
    list->SetHeightRatio(2.f);
    view->GetGameObject()->SetActive(true);

    // Kinds and row lists are matched by position: one favourites row with key 0, then three
    // normal rows with keys 10 to 12. For i from 1 to 3 the expected key is therefore 9 + i.
    list->CreateScrollItems({SongCardKind::FavoritesCard, SongCardKind::NormalSongCard}, true,
                            {MakeRows(0, 1), MakeRows(10, 3)});
    ASSERT_EQ(list->Items().size(), 4u);
    const float ys[] = {0, -210, -420, -630};  // the row index times its own card pitch
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(list->Items()[i]->rectTransform()->AnchoredPosition().y, ys[i]) << i;
        EXPECT_EQ(list->Items()[i]->TableItem()->Key(), i == 0 ? 0 : 9 + static_cast<int>(i));
    }
    EXPECT_FLOAT_EQ(content->SizeDelta().y, 210.f * 4) << "the last list's card pitch times the rows";
    EXPECT_EQ(list->Items()[1]->rectTransform()->SizeDelta().y, 200.f);

    // The content is moved away from the top so that the refill can be seen to reset it to 0.
    content->SetAnchoredPosition({0, 300});
    // Taken before the refill, this reference tests false once the card's object has been
    // destroyed; a frame runs before it is checked.
    engine::Ref<engine::GameObject> old = list->Items()[0]->SelfObject();
    list->CreateScrollItems({SongCardKind::NormalSongCard}, false, {MakeRows(20, 2)});
    env.Frames(1);
    EXPECT_EQ(list->Items().size(), 2u);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.f);
    EXPECT_FALSE(old) << "the last fill's cards are gone";

    // A kind with no rows is valid input and leaves the list without items.
    list->CreateScrollItems({SongCardKind::NormalSongCard}, true, {CardRows{}});
    EXPECT_TRUE(list->Items().empty());
}

// A mixed list 1,600 high under a viewport: favourites cards 100 high, normal cards 200 high
// (their pools created first, so the row pitch is 210), gap 10. Row 0 is the favourite (key 0),
// rows 1 to 30 the normal songs (keys 10 to 39).
struct MixedPool {
    UIFrameworkEnv env{false};
    ScrollViewExpand2* list = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;

    MixedPool() {
        env.AddTemplate("UI/Test/Tall", uitest::RectTemplate("Tall", 1000, 200));
        env.AddTemplate("UI/Test/Short", uitest::RectTemplate("Short", 1000, 100));
        SongCardFactory::Instance().Set(SongCardKind::NormalSongCard, [](engine::GameObject* parent, float) {
            return UIItem::Create<Card>(parent->GetTransform(), {}, std::string("UI/Test/Tall"));
        });
        SongCardFactory::Instance().Set(SongCardKind::FavoritesCard, [](engine::GameObject* parent, float) {
            return UIItem::Create<Card>(parent->GetTransform(), {}, std::string("UI/Test/Short"));
        });
        const auto view = uitest::MakeSongCardView<ScrollViewExpand2>("List", {1080, 1600});
        list = view.list;
        scroll = view.scroll;
        content = view.content;
        view.Activate();
    }
    // The order matters: the rows go in first, then a pool per kind, then the bindings. The last
    // argument of LoadAndCreateUIItem and CreateItems is the number of rows ahead of that kind, 1
    // for the normal songs because the favourite comes first. Favourites are bound before normal
    // cards, so the tracked queue starts with row 0.
    void FillAndBind(int normalRows = 30) {
        list->CreateScrollItems({SongCardKind::FavoritesCard, SongCardKind::NormalSongCard}, true,
                                {MakeRows(0, 1), MakeRows(10, normalRows)});
        list->LoadAndCreateUIItem(SongCardKind::NormalSongCard, 1);
        list->LoadAndCreateUIItem(SongCardKind::FavoritesCard, 0);
        list->CreateItems(SongCardKind::FavoritesCard, 1, 0);
        list->CreateItems(SongCardKind::NormalSongCard, normalRows, 1);
    }
    // The velocity has to be non-zero because OnChangeContentY ignores a list at rest. The
    // position is set first, since the step works out its row offset from it.
    void ScrollTo(float y) {
        content->SetAnchoredPosition({0, y});
        scroll->SetVelocity({0, 1});
        list->OnChangeContentY();
    }
    // The index counts cards within the normal pool, not rows. After FillAndBind card i sits in
    // row i + 1 and shows key 10 + i.
    UIScrollViewItem& NormalCard(int index) { return *list->Pool(SongCardKind::NormalSongCard)->itemList[index]; }
    // Keeps the Error lines in the order they were written, so a test can compare a whole step
    // exactly, including what must not be logged.
    static std::vector<std::string> Trace(const engine::LogCapture& log) {
        std::vector<std::string> lines;
        for (const auto& [channel, text] : log.Lines())
            if (channel == engine::LogChannel::Error) lines.push_back(text);
        return lines;
    }
};

// Gives each test a freshly built list. The test below uses MixedPool directly instead, because it
// needs a new one for every case.
struct MixedPoolTest : ::testing::Test, MixedPool {};

// Pool creation logs its call, keeps the cards unscaled in place; the first binding tracks
// every card with its kind and stops two rows past the view.
TEST(MixedCardList, FirstBindingTracksEveryKindAndStopsTwoRowsPastTheView) {
    struct Case { int normalRows; size_t normalShown; };
    // Thirty rows are more than get bound, five are fewer, and eleven are one more than the ten
    // that are bound. Row 10, the last one bound, starts at 2100, beyond the 1600 of the view.
    for (const Case c : {Case{30, 10}, Case{5, 5}, Case{11, 10}}) {
        SCOPED_TRACE(c.normalRows);
        MixedPool t;
        engine::LogCapture log;
        t.FillAndBind(c.normalRows);
        EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "lastCount:1,type:NormalSongCard"));
        EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "lastCount:0,type:FavoritesCard"));
        const UIItemData& normal = *t.list->Pool(SongCardKind::NormalSongCard);
        const UIItemData& favourite = *t.list->Pool(SongCardKind::FavoritesCard);
        // The normal pool holds twelve cards in all three cases, even with five rows, so its size
        // does not follow the row count here.
        ASSERT_EQ(normal.itemList.size(), 12u);
        ASSERT_EQ(favourite.itemList.size(), 1u);
        // Card 3 has the favourite and three normal cards above it, so it sits in row 4 at -840.
        EXPECT_FLOAT_EQ(normal.itemList[3]->rectTransform()->AnchoredPosition().y, -4 * 210.f);
        EXPECT_FLOAT_EQ(normal.itemList[3]->rectTransform()->SizeDelta().x, 1000.f) << "pool cards are not resized";
        EXPECT_EQ(normal.Count, c.normalRows);
        EXPECT_EQ(favourite.minIndex, 0);
        // For the normal kind this is the index of the last card that scrolled out at the top,
        // with -1 for none. maxIndex is the next card to bind: 10 once cards 0 to 9 are in use.
        EXPECT_EQ(normal.minIndex, -1);
        EXPECT_EQ(normal.maxIndex, static_cast<int>(c.normalShown));
        // Indexes and kinds are held in two queues that must keep the same length, since an index
        // means nothing without the kind of pool it belongs to.
        ASSERT_EQ(t.list->UsedIndexInPool().size(), 1 + c.normalShown);
        ASSERT_EQ(t.list->UsedTypeInPool().size(), 1 + c.normalShown);
        EXPECT_EQ(t.list->UsedTypeInPool().front(), SongCardKind::FavoritesCard);
        EXPECT_EQ(t.list->UsedTypeInPool().back(), SongCardKind::NormalSongCard);
        EXPECT_EQ(normal.itemList[c.normalShown - 1]->TableItem()->Key(), 9 + static_cast<int>(c.normalShown));
    }
}

// Scrolling down hides the top cards with their kinds, skips a top-up where a removed card's
// kind differs from the last tracked one, and binds the rows that follow the last card shown;
// scrolling back up rebinds the row above the first card. Every step writes its trace lines.
TEST_F(MixedPoolTest, RecyclingMovesCardsPerKindAndTracesEachStep) {
    FillAndBind();
    engine::LogCapture log;
    ScrollTo(3 * 210.f);
    // Three rows leave at the top, which cuts the eleven tracked cards to eight. The first
    // replacement is skipped because the favourite's kind differs from the last tracked card's;
    // the other two bind pool cards 10 and 11. Card 10 goes to row 11, at -11 * 210 = -2310.
    const std::vector<std::string> down = {
        "隐藏，prefabType:FavoritesCard,value:0,lastY:0",
        "隐藏，prefabType:NormalSongCard,value:0,lastY:-210",
        "隐藏，prefabType:NormalSongCard,value:1,lastY:-420",
        "offset1:3,m_usedIndexInPool.Count:8,m_usedTypeInPool.Count:8",
        "offset2:3",
        "不创建，",
        "prefabType:NormalSongCard",
        "创建,prefabType:NormalSongCard,value:10,lastY:-2310",
        "prefabType:NormalSongCard",
        "创建,prefabType:NormalSongCard,value:11,lastY:-2520",
    };
    EXPECT_EQ(Trace(log), down);
    EXPECT_EQ(list->RemoveItemList(),
              (std::vector<SongCardKind>{SongCardKind::FavoritesCard, SongCardKind::NormalSongCard, SongCardKind::NormalSongCard}));
    // Ten cards remain instead of eleven because of the skipped replacement. The favourite's index
    // 0 and the normal cards 0 and 1 have left the front.
    EXPECT_EQ(list->UsedIndexInPool(), (std::deque<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(list->Pool(SongCardKind::FavoritesCard)->minIndex, 0) << "single cards are not counted out";
    EXPECT_EQ(list->Pool(SongCardKind::NormalSongCard)->minIndex, 1);
    EXPECT_EQ(NormalCard(9).TableItem()->Key(), 19);
    EXPECT_EQ(NormalCard(10).TableItem()->Key(), 20) << "the row after the last shown, never a repeat";
    EXPECT_EQ(NormalCard(11).TableItem()->Key(), 21);
    EXPECT_FALSE(NormalCard(0).SelfObject()->ActiveSelf());

    log.Clear();
    ScrollTo(2 * 210.f);
    // The first tracked card is 2, so the one to bring back is card 1, the value that minIndex
    // holds. Binding it moves minIndex down to 0, and card 11 is dropped at the other end to keep
    // ten tracked.
    const std::vector<std::string> up = {"first:2", "prefabType:NormalSongCard, m_uiItemPool[prefabType].minIndex:1"};
    EXPECT_EQ(Trace(log), up);
    EXPECT_EQ(list->UsedIndexInPool(), (std::deque<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(NormalCard(1).TableItem()->Key(), 11);
    EXPECT_FLOAT_EQ(NormalCard(1).rectTransform()->AnchoredPosition().y, -2 * 210.f);
    EXPECT_TRUE(NormalCard(1).SelfObject()->ActiveSelf());
    EXPECT_FALSE(NormalCard(11).SelfObject()->ActiveSelf());
    EXPECT_EQ(list->Pool(SongCardKind::NormalSongCard)->minIndex, 0);

    log.Clear();
    ScrollTo(2 * 210.f);
    EXPECT_TRUE(Trace(log).empty()) << "an unchanged row offset does nothing";
    // Here the row offset does change, from 2 to 5, so the zero velocity alone is what stops the
    // step.
    content->SetAnchoredPosition({0, 5 * 210.f});
    scroll->SetVelocity({0, 0});
    list->OnChangeContentY();
    EXPECT_TRUE(Trace(log).empty()) << "a list at rest does nothing";
}

// The scroll-down-only step needs no velocity and logs each card it adds.
TEST_F(MixedPoolTest, ScrollDownOnlyStepAddsAndTraces) {
    FillAndBind();
    engine::LogCapture log;
    content->SetAnchoredPosition({0, 3 * 210.f});
    scroll->SetVelocity({0, 0});
    list->OnChangeContentY2();
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "prefabType:NormalSongCard,value:10"));
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "prefabType:NormalSongCard,value:11"));
    // The tracked count stays at eleven after three rows, where OnChangeContentY ends up with ten.
    EXPECT_EQ(list->UsedIndexInPool().size(), 11u);
    EXPECT_EQ(NormalCard(10).TableItem()->Key(), 20);
    log.Clear();
    content->SetAnchoredPosition({0, 210.f});
    list->OnChangeContentY2();
    EXPECT_TRUE(Trace(log).empty()) << "scrolling up only moves the row offset";
    EXPECT_EQ(list->UsedIndexInPool().size(), 11u);
}

// Play marks go to the tracked cards of the normal pool; other kinds' cards keep theirs.
TEST_F(MixedPoolTest, PlayMarksReachTheTrackedNormalCards) {
    FillAndBind();
    // Despite its name, the call also sets a mark: the tracked card whose song id matches key 12,
    // pool card 2, is told that it is playing, and the other tracked normal cards that they are
    // not.
    list->SetAllCardNoPlay(Row(12));
    auto playing = [](UIScrollViewItem& card) { return static_cast<Card&>(card).playing; };
    EXPECT_EQ(playing(NormalCard(2)), std::optional<bool>(true));
    EXPECT_EQ(playing(NormalCard(0)), std::optional<bool>(false));
    // The first binding uses cards 0 to 9, so card 10 exists in the pool but has not been bound
    // yet.
    EXPECT_EQ(playing(NormalCard(10)), std::nullopt) << "an untracked card is left alone";
    EXPECT_EQ(playing(*list->Pool(SongCardKind::FavoritesCard)->itemList[0]), std::nullopt);
}

}  // namespace

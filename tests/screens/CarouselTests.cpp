#include <gtest/gtest.h>

#include <typeindex>

#include "RunWindowsWorld.h"
#include "data/ActorTables.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/ActorItemCard.h"
#include "ui/ScrollViewAutoCentered.h"
#include "ui/UIRoot.h"

using namespace game;

namespace {

struct CarouselTest : ::testing::Test {
    runwindows::RunWindowsWorld world;
    ScrollViewAutoCentered* carousel = nullptr;
    ScrollViewAutoCentered::Rows rows;
    int centred = 0;

    void SetUp() override {
        UIRoot* root = UIRoot::Instance();
        ASSERT_NE(root, nullptr);
        engine::GameObject* go = engine::Templates::Instantiate("UI/Parts/ActorCarousel", root->MainCanvas()->GetTransform());
        ASSERT_NE(go, nullptr) << world.LogTail(5);
        carousel = go->GetComponent<ScrollViewAutoCentered>();
        const auto& all = ActorDataManager::Instance().GetAllItem();
        ASSERT_GE(all.size(), 5u);
        for (size_t i = 0; i < 5; ++i) rows.push_back(all[i]);
        carousel->CreateScrollItems(rows, typeid(ActorData), [this](const ITableItem&) { ++centred; });
        world.Frames(1);
    }
    engine::ui::RectTransform* Content() { return carousel->m_content.Get(); }
    void MoveContentTo(float x) {
        Content()->SetAnchoredPosition({x, 0.f});
        world.Frames(1);
    }
    static float X(UIScrollViewItem* card) { return card->rectTransform()->AnchoredPosition().x; }
    static float Width(UIScrollViewItem* card) { return card->rectTransform()->SizeDelta().x; }
    static int Key(UIScrollViewItem* card) { return card->TableItem()->Key(); }
    void EndDrag() {
        engine::ui::PointerEventData e;
        carousel->OnEndDrag(e);
        world.Steps(1.f);
    }
};

TEST_F(CarouselTest, FillLaysTheRowsOutOneCardPitchApart) {
    const auto cards = carousel->UsedCards();
    ASSERT_EQ(cards.size(), 5u);
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_FLOAT_EQ(X(cards[i]), 230.f * static_cast<float>(i));
        EXPECT_EQ(Key(cards[i]), rows[i]->Key());
        EXPECT_TRUE(cards[i]->SelfObject()->ActiveSelf());
    }
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(10);
}

// One pitch to the left hides the leftmost card and shows a free one at the right with the
// row after the last (wrapping to the first); back again undoes it.
TEST_F(CarouselTest, MovingByACardPitchRecyclesACardAtTheOtherEnd) {
    UIScrollViewItem* leftmost = carousel->UsedCards().front();
    MoveContentTo(-231.f);
    auto cards = carousel->UsedCards();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_FALSE(leftmost->SelfObject()->ActiveSelf());
    EXPECT_EQ(Key(cards.back()), rows[0]->Key());
    EXPECT_FLOAT_EQ(X(cards.back()), 1150.f);
    EXPECT_EQ(Key(cards.front()), rows[1]->Key());
    MoveContentTo(0.f);
    cards = carousel->UsedCards();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(Key(cards.front()), rows[0]->Key());
    EXPECT_FLOAT_EQ(X(cards.front()), 0.f);
    EXPECT_EQ(Key(cards.back()), rows[4]->Key());
}

// The middle of the 1000-pixel view lies halfway between the second and third cards: the
// left one is centred, selected and drawn 1.15 times larger.
TEST_F(CarouselTest, SnapAfterADragCentresTheNearestCardLeftFirst) {
    MoveContentTo(155.f);
    EndDrag();
    auto* chosen = dynamic_cast<ActorItemCard*>(carousel->SelectedCard());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(Key(chosen), rows[1]->Key());
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().x, 500.f - 230.f);
    EXPECT_NEAR(Width(chosen), 220.f * 1.15f, 0.01f);
    EXPECT_TRUE(chosen->CheckMarkShown());
    EXPECT_EQ(centred, 1);

    // Selecting it again keeps 1.15, not 1.15 squared.
    carousel->SelectItem(rows[1]->Key());
    EXPECT_FALSE(carousel->CanDrag());
    world.Steps(0.7f);
    EXPECT_TRUE(carousel->CanDrag());
    EXPECT_NEAR(Width(chosen), 220.f * 1.15f, 0.01f);

    // A new drag shrinks every card back; the mark stays until the next selection.
    engine::ui::PointerEventData e;
    carousel->OnBeginDrag(e);
    for (UIScrollViewItem* card : carousel->UsedCards()) EXPECT_FLOAT_EQ(Width(card), 220.f);
    EXPECT_TRUE(chosen->CheckMarkShown());
}

TEST_F(CarouselTest, TapSlidesTheCardToTheMiddleAndAnUnknownKeyMovesNothing) {
    UIScrollViewItem* fourth = carousel->UsedCards()[3];
    auto* card = dynamic_cast<ActorItemCard*>(fourth);
    ASSERT_NE(card, nullptr);
    card->OnClickSelf();
    world.Steps(0.7f);
    EXPECT_EQ(carousel->SelectedCard(), fourth);
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().x, 500.f - 690.f);
    const float before = Content()->AnchoredPosition().x;
    carousel->SelectItem(-77);
    world.Steps(0.7f);
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().x, before);
    EXPECT_TRUE(carousel->CanDrag());
}

TEST_F(CarouselTest, CardShowsTheDiamondBonusOnlyWhenThereIsOne) {
    for (UIScrollViewItem* item : carousel->UsedCards()) {
        auto* card = dynamic_cast<ActorItemCard*>(item);
        ASSERT_NE(card, nullptr);
        engine::GameObject* root = card->SelfObject();
        const std::string text = FindChildByName(root, "DiamondTxt", true)->GetComponent<engine::ui::Text>()->GetText();
        const bool bonus = card->Actor()->DiamondAddPercent > 0.f;
        EXPECT_EQ(FindChildByName(root, "DiamondImg", true)->ActiveSelf(), bonus);
        EXPECT_EQ(text.empty(), !bonus);
        if (card->Actor()->Id == 3002) { EXPECT_EQ(text, "+ 2%"); }
        EXPECT_FALSE(card->CheckMarkShown());
    }
}

}  // namespace

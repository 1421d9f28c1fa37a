/*
 * Checks a wrapping row of cards that reuses its card objects as the content moves. The fixture
 * fills the carousel with five actor rows; tests then shift the content's anchored x, run frames
 * so that the carousel can react, and read back each used card's place and key. Cards are 220 wide
 * and 230 apart in a view of 1000, so a content x of 500 - 230 * k brings card k to the middle. A
 * negative content x moves the cards left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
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
        UIRoot* root = UIRoot::Find();
        ASSERT_NE(root, nullptr);
        engine::GameObject* go = engine::Templates::Instantiate("UI/Parts/ActorCarousel", root->MainCanvas()->GetTransform());
        ASSERT_NE(go, nullptr) << world.LogTail(5);
        carousel = go->GetComponent<ScrollViewAutoCentered>();
        const auto& all = ActorDataManager::Instance().GetAllItem();
        ASSERT_GE(all.size(), 5u);
        for (size_t i = 0; i < 5; ++i) rows.push_back(all[i]);
        // The callback only counts, so a test can tell how often a card was reported as centred.
        carousel->CreateScrollItems(rows, typeid(ActorData), [this](const ITableItem&) { ++centred; });
        world.Frames(1);
    }
    engine::ui::RectTransform* Content() { return carousel->m_content.Get(); }
    // The frame lets the carousel answer the new position before the caller reads its cards.
    void MoveContentTo(float x) {
        Content()->SetAnchoredPosition({x, 0.f});
        world.Frames(1);
    }
    static float X(UIScrollViewItem* card) { return card->rectTransform()->AnchoredPosition().x; }
    static float Width(UIScrollViewItem* card) { return card->rectTransform()->SizeDelta().x; }
    static int Key(UIScrollViewItem* card) { return card->TableItem()->Key(); }
    // Ends a drag without real pointer input, then runs the world until the snap has settled, so
    // callers see the final position.
    void EndDrag() {
        engine::ui::PointerEventData e;
        carousel->OnEndDrag(e);
        world.Steps(1.f);
    }
};

TEST_F(CarouselTest, FillLaysTheRowsOutOneCardPitchApart) {
    // The used cards come in order from left to right; other tests rely on this when they take
    // front() and back() as the two ends.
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
    // One pixel more than the pitch, so the first card has wholly left the view.
    MoveContentTo(-231.f);
    auto cards = carousel->UsedCards();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_FALSE(leftmost->SelfObject()->ActiveSelf());
    EXPECT_EQ(Key(cards.back()), rows[0]->Key());
    // Place 5 lies at 5 * 230 and shows row 5 % 5 = 0.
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
    // The view's middle is now at 500 - 155 = 345 in the content, 115 from both the card at 230
    // and the one at 460. The tie must go to the left card, which brings the content to 270.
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
    // Dragging is locked while a selection slides, even when the card is already in the middle,
    // and is free again within 0.7 s.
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
    // The fourth card lies at 3 * 230 = 690, so the content ends at -190.
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().x, 500.f - 690.f);
    const float before = Content()->AnchoredPosition().x;
    carousel->SelectItem(-77);
    world.Steps(0.7f);
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().x, before);
    // A key that matches no row must not leave dragging locked either.
    EXPECT_TRUE(carousel->CanDrag());
}

TEST_F(CarouselTest, CardShowsTheDiamondBonusOnlyWhenThereIsOne) {
    for (UIScrollViewItem* item : carousel->UsedCards()) {
        auto* card = dynamic_cast<ActorItemCard*>(item);
        ASSERT_NE(card, nullptr);
        engine::GameObject* root = card->SelfObject();
        const std::string text = FindChildByName(root, "DiamondTxt", true)->GetComponent<engine::ui::Text>()->GetText();
        // The image and the text must agree: without a bonus the image is hidden and the text is
        // empty.
        const bool bonus = card->Actor()->DiamondAddPercent > 0.f;
        EXPECT_EQ(FindChildByName(root, "DiamondImg", true)->ActiveSelf(), bonus);
        EXPECT_EQ(text.empty(), !bonus);
        if (card->Actor()->Id == 3002) { EXPECT_EQ(text, "+ 2%"); }
        EXPECT_FALSE(card->CheckMarkShown());
    }
}


// Whatever the jumps, flings and frame lengths, after every frame every card place in the
// 1000-pixel view shows a card, and the card at place k shows row k (wrapped).
TEST_F(CarouselTest, EveryPlaceInViewHasItsCardAfterEveryFrame) {
    const auto& all = ActorDataManager::Instance().GetAllItem();
    ScrollViewAutoCentered::Rows everyRow(all.begin(), all.end());
    // A card is in view while its place falls within 220 + 1000 = 1220 pixels, or 5.3 pitches. At
    // most six places show at once, so with seven rows no row appears twice in view.
    ASSERT_GE(everyRow.size(), 7u) << "more rows than places in view";
    carousel->CreateScrollItems(everyRow, typeid(ActorData), nullptr);
    world.Frames(1);
    const int n = static_cast<int>(everyRow.size());
    const float pitch = 230.f;
    // Lists the places in view that lack their card; an empty string means there are none.
    auto missing = [&] {
        // The content moves against the view: at a content x of -500 the view's left edge is at
        // 500.
        const float left = -Content()->AnchoredPosition().x;
        std::ostringstream out;
        // The first place whose right edge lies beyond the view's left edge. With left at 0 this
        // is floor(-0.96) + 1 = 0; with left at 220, card 0 has just gone and it is 1. floor keeps
        // this right for negative positions, where a plain cast would round towards zero.
        const long first = std::lround(std::floor((left - 220.f) / pitch)) + 1;
        for (long k = first; static_cast<float>(k) * pitch < left + 1000.f; ++k) {
            // In C++ the remainder keeps the sign of k, hence the second step: for k = -1 and n =
            // 7 it goes from -1 to 6, the last row.
            const int row = static_cast<int>(((k % n) + n) % n);
            bool found = false;
            // The one-pixel tolerance allows for float rounding far from the origin and is much
            // too small to match a neighbour 230 away.
            for (UIScrollViewItem* card : carousel->UsedCards())
                found = found || (card->SelfObject()->ActiveSelf() && std::fabs(X(card) - static_cast<float>(k) * pitch) < 1.f &&
                                  Key(card) == everyRow[static_cast<size_t>(row)]->Key());
            if (!found) out << k << ' ';
        }
        return out.str();
    };
    // The fixed seed lets a failing run be repeated, and the trail names the actions that led to
    // it.
    std::mt19937 random(5170);
    std::ostringstream trail;
    for (int action = 0; action < 200; ++action) {
        const int kind = std::uniform_int_distribution<int>(0, 2)(random);
        const float now = Content()->AnchoredPosition().x;
        if (kind == 0) {
            const int cards = std::uniform_int_distribution<int>(-40, 40)(random);
            Content()->SetAnchoredPosition({now + static_cast<float>(cards) * pitch + std::uniform_real_distribution<float>(-200.f, 200.f)(random), 0.f});
            trail << " jump " << cards;
        } else if (kind == 1) {
            // At the extremes a frame of a third of a second covers 10000 pixels, ten views at
            // once.
            const float speed = std::uniform_real_distribution<float>(-30000.f, 30000.f)(random);
            carousel->m_scrollView->SetVelocity({speed, 0.f});
            trail << " fling " << speed;
        } else {
            Content()->SetAnchoredPosition({now + std::uniform_real_distribution<float>(-300.f, 300.f)(random), 0.f});
            trail << " nudge";
        }
        for (int frame = std::uniform_int_distribution<int>(1, 20)(random); frame > 0; --frame) {
            // About one frame in three takes the longest step; the others vary from a millisecond
            // up.
            const float dt = std::uniform_int_distribution<int>(0, 2)(random) == 0
                                 ? 1.f / 3.f
                                 : std::uniform_real_distribution<float>(0.001f, 1.f / 3.f)(random);
            world.engine->Step(dt);
            // Checked after each step, because a gap that lasts a single frame counts as a
            // failure.
            const std::string gaps = missing();
            ASSERT_TRUE(gaps.empty()) << trail.str() << " at x " << Content()->AnchoredPosition().x << ": places without card " << gaps;
        }
    }
}

TEST_F(CarouselTest, AOneFrameJumpOfTwentyCardsKeepsTheViewFilled) {
    // The view's left edge moves to 4610, just inside place 20, which starts at 4600.
    MoveContentTo(-20.f * 230.f - 10.f);
    int shownInView = 0;
    const float left = -Content()->AnchoredPosition().x;
    for (UIScrollViewItem* card : carousel->UsedCards())
        if (card->SelfObject()->ActiveSelf() && X(card) + 220.f > left && X(card) < left + 1000.f) ++shownInView;
    // Places 20 to 24 reach into the view from 4610 to 5610, so this bound allows one of the five
    // to be absent.
    EXPECT_GE(shownInView, 4);
    // Row 20 of the five rows (wrapped) sits at the left edge of the view.
    ASSERT_FALSE(carousel->UsedCards().empty());
    EXPECT_EQ(Key(carousel->UsedCards().front()), rows[20 % 5]->Key());
}

}  // namespace

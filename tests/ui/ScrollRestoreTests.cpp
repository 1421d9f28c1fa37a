/*
 * Drives a real scroll list through the jump a window makes when it restores a saved position.
 * Each pass fills the list with the same thirty rows, writes the content's offset directly and
 * calls RecycleToContent, with no frame run in between. The active cards are then read back from
 * the pool and checked for place and for covering the view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UIFrameworkEnv.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollViewExpand.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

using Row = uitest::KeyRow;

struct Card : UIScrollViewItem {
    std::string PrefabName() const override { return "UI/Test/Card"; }
};

// A window that reopens on a saved scroll position moves the content itself: the cards
// must follow at once, also at the very bottom of a long list.
TEST(ScrollRestore, CardsFollowAContentMovedByCode) {
    UIFrameworkEnv env{false};
    env.AddTemplate("UI/Test/Card", uitest::RectTemplate("Card", 1000, 200));
    SongCardFactory::Instance().Set(SongCardKind::NormalSongCard,
                                    [](engine::GameObject* parent, float) { return UIItem::Create<Card>(parent->GetTransform()); });
    auto* view = UIFrameworkEnv::MakeRect(nullptr, "SongScrollView", {1080, 1600});
    // The object stays inactive until content, viewport and scroll rect are wired, so the list
    // does not wake with null pointers.
    view->GetGameObject()->SetActive(false);
    auto* scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
    auto* viewport = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Viewport", {0, 0}, {0, 0}, {1, 1});
    auto* content = UIFrameworkEnv::MakeRect(viewport->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->content = content;
    scroll->viewport = viewport;
    auto* list = view->GetGameObject()->AddComponent<ScrollViewExpand>();
    list->m_content = content;
    list->m_scrollView = scroll;
    list->m_viewport = viewport;
    view->GetGameObject()->SetActive(true);
    CardRows rows;
    for (int i = 0; i < 30; ++i) rows.push_back(std::make_shared<Row>(i));

    // Rows are 210 apart, so 30 rows take 6300 units; less the 1600 of the view, the lowest offset
    // is 4700.
    for (float y : {4700.f, 2105.f, 0.f}) {  // the bottom, the middle, back to the top
        list->CreateScrollItems({SongCardKind::NormalSongCard}, SongListType::AllSong, {rows});
        content->SetAnchoredPosition({0, y});
        list->RecycleToContent();
        // The cast rounds down to the first row still in view: 4700 gives 22, 2105 gives 10, 0
        // gives 0.
        const int top = static_cast<int>(y / 210.f);
        std::vector<int> shown;
        for (const auto& card : list->Pool(SongCardKind::NormalSongCard)->itemList) {
            if (!card->SelfObject()->ActiveSelf()) continue;
            const int row = card->TableItem()->Key();
            shown.push_back(row);
            EXPECT_FLOAT_EQ(card->rectTransform()->AnchoredPosition().y, -row * 210.f) << "card of row " << row;
        }
        // Pool order need not be row order, and front and back below are read as the lowest and
        // highest row.
        std::sort(shown.begin(), shown.end());
        ASSERT_FALSE(shown.empty()) << y;
        EXPECT_EQ(shown.front(), top) << y;
        // At offset 0 the view ends at 1600 and row 7 starts at 1470, so it must have a card; the
        // cap of 29 is the last row.
        EXPECT_GE(shown.back(), std::min(29, top + 7)) << "the rows in view have cards at " << y;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "UIFrameworkEnv.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollViewExpand2.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

using Row = uitest::KeyRow;

struct Card : UIScrollViewItem {
    explicit Card(std::string prefab) : prefab(std::move(prefab)) {}
    std::string PrefabName() const override { return prefab; }
    std::string prefab;
};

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
    view->GetGameObject()->SetActive(false);
    auto* scroll = view->GetGameObject()->AddComponent<engine::ui::ScrollRect>();
    auto* content = UIFrameworkEnv::MakeRect(view->GetGameObject(), "Content", {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->content = content;
    auto* list = view->GetGameObject()->AddComponent<ScrollViewExpand2>();
    list->m_content = content;
    list->m_scrollView = scroll;
    list->SetHeightRatio(2.f);
    view->GetGameObject()->SetActive(true);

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

    content->SetAnchoredPosition({0, 300});
    engine::Ref<engine::GameObject> old = list->Items()[0]->SelfObject();
    list->CreateScrollItems({SongCardKind::NormalSongCard}, false, {MakeRows(20, 2)});
    env.Frames(1);
    EXPECT_EQ(list->Items().size(), 2u);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.f);
    EXPECT_FALSE(old) << "the last fill's cards are gone";

    list->CreateScrollItems({SongCardKind::NormalSongCard}, true, {CardRows{}});
    EXPECT_TRUE(list->Items().empty());
}

}  // namespace

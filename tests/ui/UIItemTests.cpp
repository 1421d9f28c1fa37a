/*
 * Checks the life of a UI item: creation from a template or adoption of an existing object, lookup
 * of named children, sizing, showing, fading, data binding and closing. The probe items count
 * their hooks or record the rows they are given, so tests can tell how often the base class called
 * them. The fixture registers the panel template before a test body runs, and items created
 * without a parent land on the main canvas of the environment's UI root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIFrameworkEnv.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

using Row = uitest::KeyRow;

// An item over "Test/Panel" that counts its hooks.
class PanelItem : public UIItem {
public:
    std::string PrefabName() const override { return "Test/Panel"; }
    bool Initialize() override {
        ++initializes;
        // The failing path skips the base Initialize altogether, so the item stays uninitialised
        // and the next data write tries again.
        return initializeSucceeds ? UIItem::Initialize() : false;
    }
    // The comma operator counts the call and then yields true as the hook's result.
    bool OnUpdate() override { return ++updates, true; }
    bool OnShow() override { return ++shows, true; }
    bool OnHide() override { return ++hides, true; }
    bool OnClose() override { return ++closes, true; }

    bool initializeSucceeds = true;
    int initializes = 0, updates = 0, shows = 0, hides = 0, closes = 0;
};

// No template is registered under this path, so creating the item takes the failed-load branch.
class MissingItem : public UIItem {
public:
    std::string PrefabName() const override { return "Test/NoSuchPanel"; }
};

class CardItem : public UIScrollViewItem {
public:
    // A cleared row is recorded as -1, which keeps it apart from the keys the tests use.
    void OnSetTableItem() override { bound.push_back(TableItem() ? TableItem()->Key() : -1); }
    std::vector<int> bound;
};

// A panel whose hierarchy has an inactive branch:
// Panel / Header / Title, Panel / Body (inactive) / OkButton, Panel / Footer / OKBUTTON.
constexpr const char* kPanelChildren =
    R"([{"name":"Header","children":[{"name":"Title"}]},)"
    R"({"name":"Body","active":false,"children":[{"name":"OkButton"}]},)"
    R"({"name":"Footer","children":[{"name":"OKBUTTON"}]}])";

// The environment is a member, so it is complete before the constructor body adds the template,
// and each test gets a fresh one.
struct UIItemTest : ::testing::Test {
    UIFrameworkEnv env;
    UIItemTest() {
        env.AddTemplate("Test/Panel", uitest::RectTemplate("Panel", 400, 300, kPanelChildren));
        env.Frames(1);
    }
    // Relies on the UI root that the environment instantiates by default; without it Find would
    // have nothing to return.
    engine::GameObject* MainCanvas() const { return UIRoot::Find()->MainCanvas()->GetGameObject(); }
};

}  // namespace

TEST_F(UIItemTest, CreateBuildsFromTheTemplateOnceForAllItems) {
    // The prefab cache is static. It starts at zero here because the environment's destructor
    // destroys the cached instances after each test.
    ASSERT_EQ(UIItem::CachedPrefabCount(), 0u);
    auto first = UIItem::Create<PanelItem>(nullptr);
    auto second = UIItem::Create<PanelItem>(nullptr, "SecondPanel");
    // Two items from one path share a single cached prefab, so the count stays at 1.
    EXPECT_EQ(UIItem::CachedPrefabCount(), 1u);
    ASSERT_TRUE(first->SelfObject());
    EXPECT_EQ(first->SelfObject()->Name(), "Panel") << "named like the template, no copy suffix";
    EXPECT_EQ(second->SelfObject()->Name(), "SecondPanel");
    EXPECT_EQ(first->SelfObject()->Parent(), MainCanvas()) << "no parent: the main canvas";
    EXPECT_EQ(first->initializes, 1) << "the concrete item's Initialize runs";
    EXPECT_EQ(first->rectTransform()->SizeDelta(), engine::Vec2(400, 300));

    auto* holder = engine::GameObject::Create("Holder", MainCanvas()->GetTransform());
    auto third = UIItem::Create<PanelItem>(holder->GetTransform());
    EXPECT_EQ(third->SelfObject()->Parent(), holder);
}

TEST_F(UIItemTest, MissingTemplateLeavesTheItemWithoutObject) {
    // The capture has to exist before Create, since the error is logged during that call.
    engine::LogCapture log;
    auto item = UIItem::Create<MissingItem>(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Can not load prefab: Test/NoSuchPanel"));
    EXPECT_EQ(item->SelfObject(), nullptr);
    EXPECT_EQ(UIItem::CachedPrefabCount(), 0u) << "nothing cached for a failed load";
    // An item whose load failed has no object, yet callers may go on using it: showing, hiding and
    // sizing do nothing harmful and a lookup yields null.
    item->Show();
    item->Hide();
    item->SetSize({10, 10});
    EXPECT_EQ(item->Control("Title"), nullptr);
}

TEST_F(UIItemTest, AdoptKeepsAnObjectAlreadyUnderItsParent) {
    auto* window = engine::GameObject::Create("Window", MainCanvas()->GetTransform());
    auto* list = engine::GameObject::Create("List", window->GetTransform());
    // The row is a grandchild of the window. Adopt has to accept any depth below the given parent,
    // or it would tear the row out of its list.
    auto* nested = engine::GameObject::Create("Row", list->GetTransform());
    // Created at the top level and placed at (5, 6), so a move that kept the local instead of the
    // world position would show up below.
    auto* elsewhere = engine::GameObject::Create("Loose");
    elsewhere->GetTransform()->SetPosition({5, 6, 0});

    auto kept = UIItem::Adopt<PanelItem>(nested, window->GetTransform());
    EXPECT_EQ(nested->Parent(), list);
    auto moved = UIItem::Adopt<PanelItem>(elsewhere, window->GetTransform(), "Renamed");
    EXPECT_EQ(elsewhere->Parent(), window);
    EXPECT_EQ(elsewhere->Name(), "Renamed");
    EXPECT_NEAR(elsewhere->GetTransform()->Position().x, 5.f, 1e-3f) << "world placement kept";
    EXPECT_NEAR(elsewhere->GetTransform()->Position().y, 6.f, 1e-3f);
    auto* orphan = engine::GameObject::Create("Orphan");
    // A null parent means the main canvas here as well, just as in Create.
    auto rooted = UIItem::Adopt<PanelItem>(orphan, nullptr);
    EXPECT_EQ(orphan->Parent(), MainCanvas());

    engine::LogCapture log;
    // Adopting null still returns an item, but one without an object, and leaves a warning that
    // names the item's prefab path.
    auto none = UIItem::Adopt<PanelItem>(nullptr, window->GetTransform());
    EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "'In_self' is null, no SelfObject will be set for Test/Panel"));
    EXPECT_EQ(none->SelfObject(), nullptr);
}

// The panel has two children whose names differ only in case, one of them under an inactive
// branch. Which one a search returns therefore shows both the visiting order and whether inactive
// objects are skipped.
TEST_F(UIItemTest, ControlFindsNamesIgnoringCaseAndInactiveByDefault) {
    auto item = UIItem::Create<PanelItem>(nullptr);
    engine::GameObject* self = item->SelfObject();
    engine::GameObject* body = self->GetTransform()->Find("Body")->GetGameObject();
    engine::GameObject* footer = self->GetTransform()->Find("Footer")->GetGameObject();
    struct Case {
        const char* name;
        bool includeInactive;
        const char* expectedPath;  // under the panel; "" for the panel, nullptr for none
    } cases[] = {
        {"title", true, "Header/Title"},
        {"TITLE", false, "Header/Title"},
        {"panel", true, ""},              // the search root itself comes first
        {"okbutton", true, "Body/OkButton"},  // depth first: the inactive branch precedes Footer
        {"okbutton", false, "Footer/OKBUTTON"},
        {"body", false, nullptr},
        {"Missing", true, nullptr},
    };
    for (const auto& c : cases) {
        // Turns the table's path into an object: null stays null, an empty path is the panel
        // itself, and anything else is looked up by exact path.
        engine::GameObject* expected =
            !c.expectedPath ? nullptr
            : *c.expectedPath ? self->GetTransform()->Find(c.expectedPath)->GetGameObject()
                              : self;
        EXPECT_EQ(item->Control(c.name, c.includeInactive), expected) << c.name << " " << c.includeInactive;
    }
    EXPECT_EQ(item->Control("okbutton"), body->GetTransform()->Find("OkButton")->GetGameObject())
        << "the one-argument form includes inactive objects";
    // Passing another search root limits the search to that subtree, so the match under Body is
    // out of reach although it comes first in the panel.
    EXPECT_EQ(item->Control("okbutton", footer), footer->GetTransform()->Find("OKBUTTON")->GetGameObject());
    EXPECT_EQ(UIItem::Control("title", nullptr, true), nullptr);
}

TEST_F(UIItemTest, SizeSetsTheRectAndTheCardsLayoutElement) {
    auto plain = UIItem::Create<PanelItem>(nullptr);
    plain->SetSize({100, 50});
    EXPECT_EQ(plain->rectTransform()->SizeDelta(), engine::Vec2(100, 50));
    EXPECT_EQ(plain->SelfObject()->GetComponent<engine::ui::LayoutElement>(), nullptr)
        << "a plain item without layout element gets none";

    // A scroll item, unlike a plain one, counts as a layout element, so SetSize also has to give
    // its object a LayoutElement for the surrounding layout to read.
    auto card = UIItem::Adopt<CardItem>(
        UIFrameworkEnv::MakeRect(MainCanvas(), "Card", {300, 200})->GetGameObject(), nullptr);
    card->SetSize({100, 50});
    auto* element = card->SelfObject()->GetComponent<engine::ui::LayoutElement>();
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->preferredWidth, 100);
    EXPECT_FLOAT_EQ(element->preferredHeight, 50);
    EXPECT_EQ(card->Size(), engine::Vec2(100, 50));

    // A size within the vector tolerance of the stored one changes nothing.
    card->rectTransform()->SetSizeDelta({7, 7});
    // The rect now holds 7 by 7 while the item still remembers 100 by 50. SetSize compares with
    // the remembered size, so it returns without touching the rect.
    card->SetSize({100.000001f, 50});
    EXPECT_EQ(card->rectTransform()->SizeDelta(), engine::Vec2(7, 7));
}

TEST_F(UIItemTest, ShowHideAndFadeDriveTheGroupAlpha) {
    auto item = UIItem::Create<PanelItem>(nullptr);
    auto* group = item->_CanvasGroup();
    ASSERT_EQ(item->_CanvasGroup(), group) << "added once, then cached";
    // Starts from values that Show has to overwrite; a fresh group might already hold them and
    // hide a missing write.
    group->alpha = 0.4f;
    group->blocksRaycasts = false;
    item->Show();
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(item->SelfObject()->ActiveSelf());
    item->Hide();
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(item->SelfObject()->ActiveSelf());
    EXPECT_TRUE(item->NeedShow());
    EXPECT_TRUE(group->blocksRaycasts) << "hide leaves the ray-cast flag";
    EXPECT_EQ(item->shows, 1);
    EXPECT_EQ(item->hides, 1);

    item->Show();
    int faded = 0;
    // Fade stops touches at once but lowers the alpha over time and calls back at the end. After
    // 54 frames (0.9 s) it is still running, and after 66 (1.1 s) it has finished, with one
    // callback.
    item->Fade([&] { ++faded; });
    EXPECT_FALSE(group->blocksRaycasts) << "touches stop at once";
    env.Frames(54);  // 0.9 s
    EXPECT_GT(group->alpha, 0.f);
    EXPECT_EQ(faded, 0);
    env.Frames(12);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_EQ(faded, 1);
    EXPECT_TRUE(item->SelfObject()->ActiveSelf()) << "a faded item stays active";
}

TEST_F(UIItemTest, DataWritesAlwaysUpdateAndRetryAFailedInitialize) {
    auto item = UIItem::Create<PanelItem>(nullptr);
    item->SetData(int64_t{3});
    item->SetData(int64_t{3});
    EXPECT_EQ(item->updates, 2) << "the same value still updates";
    // Create already initialised the item, and writing data does not do so again.
    EXPECT_EQ(item->initializes, 1);
    EXPECT_EQ(std::get<int64_t>(item->Data()), 3);

    // Built directly instead of through Create, so the first write is also the first attempt to
    // initialise. Each write retries, and the update hook and the stored data go ahead in spite of
    // the failure.
    auto failing = std::make_unique<PanelItem>();
    failing->initializeSucceeds = false;
    failing->SetData(std::string("a"));
    failing->SetData(std::string("b"));
    EXPECT_EQ(failing->initializes, 2) << "an item that never initialises tries again on every write";
    EXPECT_EQ(failing->updates, 2);
    EXPECT_EQ(std::get<std::string>(failing->Data()), "b");
}

TEST_F(UIItemTest, CloseDestroysTheObjectOnce) {
    auto item = UIItem::Create<PanelItem>(nullptr);
    // The Ref does not keep the object alive; it turns false once the object is destroyed, which a
    // plain pointer could not tell.
    engine::Ref<engine::GameObject> object = item->SelfObject();
    item->Close();
    // The test lets a frame pass before looking, so destruction may be deferred to the end of the
    // frame.
    env.Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(item->closes, 1);
    item->Close();
    item->Show();
    EXPECT_EQ(item->closes, 2) << "a second close only runs the hook";
    // With its object gone the item ignores Show before the hook is reached.
    EXPECT_EQ(item->shows, 0);
}

TEST_F(UIItemTest, ListCardRebindsToEveryRowWritten) {
    auto card = UIItem::Adopt<CardItem>(UIFrameworkEnv::MakeRect(MainCanvas(), "Card", {300, 200})->GetGameObject(),
                                        nullptr);
    EXPECT_TRUE(card->IsLayoutElement());
    EXPECT_EQ(card->PrefabName(), "");
    auto a = std::make_shared<Row>(7), b = std::make_shared<Row>(9);
    card->SetTableItem(a);
    card->SetTableItem(a);
    card->SetTableItem(b);
    // Writing row 7 twice binds twice. The list may hand a card the same row after its contents
    // changed, so equal rows must not be skipped.
    EXPECT_EQ(card->bound, (std::vector<int>{7, 7, 9}));
    EXPECT_EQ(card->TableItem(), b);
    EXPECT_EQ(card->index, 0);
}

TEST_F(UIItemTest, GrayModeSwitchesTheRedChannel) {
    auto item = UIItem::Create<PanelItem>(nullptr);
    auto* title = item->Control("title");
    auto* ok = item->Control("okbutton");
    auto* text = title->AddComponent<engine::ui::Text>();
    auto* image = ok->AddComponent<engine::ui::Image>();
    text->SetColor({0.5f, 0.6f, 0.7f, 0.2f});
    image->SetColor({0.5f, 0.6f, 0.7f, 0.2f});
    // Gray mode is carried by the red channel: 0 means gray and 1 means normal. Green and blue are
    // kept, while alpha is forced to 1 from 0.2.
    UIItem::SetGray(item->SelfObject(), true);
    EXPECT_EQ(text->GetColor(), engine::Color(0, 0.6f, 0.7f, 1));
    EXPECT_EQ(image->GetColor(), engine::Color(0, 0.6f, 0.7f, 1)) << "inactive images too";
    UIItem::SetGray(item->SelfObject(), false);
    // Turning gray off writes red as 1 and does not bring back the 0.5 set above, so an original
    // red value is lost.
    EXPECT_EQ(image->GetColor(), engine::Color(1, 0.6f, 0.7f, 1));
    // A null object is accepted and ignored.
    UIItem::SetGray(nullptr, true);
}

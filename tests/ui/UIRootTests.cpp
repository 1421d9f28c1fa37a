/*
 * Checks the UI root: the shared items it creates once and keeps, the canvas scaling it picks for
 * tablets, and the layers it hands out. The shared items come from makers the fixture installs,
 * each building an item from a tiny template, so the root can be tested without the game's real
 * widgets. Duplicates are caught by counting children by name in the layer where an item belongs.
 */
#include <gtest/gtest.h>

#include <string>

#include "UIFrameworkEnv.h"
#include "engine/ui/Canvas.h"
#include "foundation/GoldFingerManager.h"
#include "ui/UIItem.h"
#include "ui/UIRoot.h"

using namespace game;
using uitest::UIFrameworkEnv;

namespace {

class TemplateItem : public UIItem {
public:
    // The template path is chosen at run time, so one class can stand in for each of the shared
    // items.
    explicit TemplateItem(std::string prefab) : prefab_(std::move(prefab)) {}
    std::string PrefabName() const override { return prefab_; }

private:
    std::string prefab_;
};

// Looks at direct children only, so an object placed deeper or in another layer counts as absent.
int ChildrenNamed(engine::Transform* parent, const std::string& name) {
    int n = 0;
    for (const auto& child : parent->GetGameObject()->Children()) n += child->Name() == name ? 1 : 0;
    return n;
}

struct CommonComponentTest : ::testing::Test {
    UIFrameworkEnv env;
    CommonComponentTest() {
        auto& makers = CommonComponentMakers::Instance();
        for (const char* name : {"UIKesh", "UIWIN", "UIResourceBar", "UIFps"})
            env.AddTemplate(name, uitest::RectTemplate(name, 100, 100));
        auto maker = [](const char* prefab) {
            // The path is captured by value because the outer lambda's parameter is gone when the
            // maker runs; the string literals it points to live as long as the program.
            return [prefab](engine::Transform* parent) -> std::unique_ptr<UIItem> {
                // The empty braces leave the object name at its default, and the last argument is
                // passed on to the item's constructor.
                return UIItem::Create<TemplateItem>(parent, {}, prefab);
            };
        };
        makers.kesh = maker("UIKesh");
        makers.win = maker("UIWIN");
        makers.resourceBar = maker("UIResourceBar");
        makers.fps = maker("UIFps");
        env.Frames(1);
    }
    UIRoot& Root() { return *UIRoot::Find(); }
    void ExpectOneOfEach() {
        engine::Transform* guide = Root().RootLayer(ECanvasLayer::Guide);
        EXPECT_EQ(ChildrenNamed(guide, "UIKesh"), 1);
        EXPECT_EQ(ChildrenNamed(guide, "UIWIN"), 1);
        EXPECT_EQ(ChildrenNamed(guide, "UIFps"), 1);
        EXPECT_EQ(ChildrenNamed(Root().SafeLayer(ECanvasLayer::Common), "UIResourceBar"), 1);
    }
};

}  // namespace

TEST_F(CommonComponentTest, CreatesTheSharedItemsInTheirLayers) {
    // Set to true first, so that the false read afterwards proves that creating the shared items
    // resets the setting.
    GoldFingerManager::GetOrCreate()->setShowFps(true);
    EXPECT_FALSE(Root().CommonComponentExists());
    Root().CreateCommonComponent();
    EXPECT_TRUE(Root().CommonComponentExists());
    ExpectOneOfEach();
    // The assertion stops the test here, because the lines below dereference both items.
    ASSERT_TRUE(Root().ResourceBar() && Root().Fps());
    EXPECT_TRUE(Root().ResourceBar()->SelfObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(Root().ResourceBar()->_CanvasGroup()->alpha, 1.f);
    EXPECT_FALSE(GoldFingerManager::GetOrCreate()->showFps());
    EXPECT_FALSE(Root().Fps()->SelfObject()->ActiveSelf()) << "the frame-rate display starts hidden";
}

TEST_F(CommonComponentTest, RunsOnceAcrossRepeatedCalls) {
    Root().CreateCommonComponent();
    UIItem* bar = Root().ResourceBar();
    // Every play-scene load starts a run controller that asks again.
    Root().CreateCommonComponent();
    // Destroying clears the flag but leaves the items in place: after the next create the bar is
    // the same pointer and each layer still holds exactly one of each.
    Root().DestroyCommonComponent();
    EXPECT_FALSE(Root().CommonComponentExists());
    Root().CreateCommonComponent();
    EXPECT_TRUE(Root().CommonComponentExists());
    // A frame gives any deferred destruction time to happen before the children are counted.
    env.Frames(1);
    ExpectOneOfEach();
    EXPECT_EQ(Root().ResourceBar(), bar);
    EXPECT_TRUE(bar->SelfObject());
}

// The choice follows width divided by height: 1080x1920 is 0.5625 and 1080x2400 is 0.45, both
// matched by width (0), while 1200x1920 is 0.625 and 1536x2048 is 0.75, both matched by height
// (1). The limit thus lies between 0.5625 and 0.625.
TEST(UIRootTest, TabletScreensScaleEveryCanvasByHeight) {
    struct Case {
        int width, height;
        float match;
    } cases[] = {{1080, 1920, 0.f}, {1080, 2400, 0.f}, {1536, 2048, 1.f}, {1200, 1920, 1.f}};
    for (const auto& c : cases) {
        // The root is left out so that the screen size can be set first and the root wakes on the
        // case's screen.
        UIFrameworkEnv env(false);
        env.engine->GetInput().SetScreen(c.width, c.height, 160.f);
        engine::Templates::Instantiate("UI/UIRoot");
        UIRoot* root = UIRoot::Find();
        ASSERT_NE(root, nullptr);
        for (auto layer : {ECanvasLayer::SubWindow, ECanvasLayer::Main, ECanvasLayer::Popup, ECanvasLayer::MessageBox,
                           ECanvasLayer::Guide, ECanvasLayer::Common}) {
            auto* scaler = root->CanvasOf(layer)->GetComponent<engine::ui::CanvasScaler>();
            ASSERT_NE(scaler, nullptr);
            EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match)
                << c.width << "x" << c.height << " layer " << static_cast<int>(layer);
        }
    }
}

TEST(UIRootTest, SafeLayerIsTheCanvasChildAndRootLayerTheCanvas) {
    UIFrameworkEnv env;
    UIRoot* root = UIRoot::Find();
    engine::Transform* canvas = root->RootLayer(ECanvasLayer::Guide);
    EXPECT_EQ(canvas, root->mGuideCanvas->GetTransform());
    engine::Transform* safe = root->SafeLayer(ECanvasLayer::Guide);
    ASSERT_NE(safe, nullptr);
    // The guide canvas itself is the root layer, and the safe layer is its direct child, so
    // content placed there stays within the safe area while full-screen content goes on the
    // canvas.
    EXPECT_EQ(safe->Parent(), canvas);
    EXPECT_EQ(safe->GetGameObject()->Name(), "SafeArea");
}

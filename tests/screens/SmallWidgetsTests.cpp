// The template widgets, the web links and the fade and throw components.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowsTestWorld.h"
#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/MessageDispatcher.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "foundation/Constants.h"
#include "platform/SystemBrowser.h"
#include "screens/FadeAndThrow.h"
#include "screens/SmallWidgets.h"
#include "screens/WebLinks.h"

using namespace game;

namespace {

// Fixture for the tests that may open links or need a running engine world. The lambda given to
// the browser records each address in opened instead of starting a program, and it captures this,
// so it must not outlive the fixture.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SystemBrowser::Instance().SetLauncher([this](const std::vector<std::string>& argv) {
            // Only the last argument is kept, because the address is the last part of the launch
            // command. Returning true reports the launch as done.
            opened.push_back(argv.back());
            return true;
        });
    }
    void TearDown() override {
        // The browser object and the WebLinks record are shared by the whole process. The recorder
        // has to go before opened is destroyed, and the reload keeps an AppInfo set by one test
        // out of the next.
        platform::SystemBrowser::Instance().UseDesktopOpener();
        WebLinks::Reload();
    }
    screenstest::WindowsTestWorld world;
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(WidgetsTest, MembersNeverSeeTheMembershipButton) {
    // A member when it is created.
    MyDataManager::SetIsVIP(true);
    // No frame runs between adding VipBtn and the check, so the button has to be hidden while the
    // component is being added.
    auto* early = engine::GameObject::Create("VipEarly");
    early->AddComponent<engine::ui::Button>();
    early->AddComponent<VipBtn>();
    EXPECT_FALSE(early->ActiveSelf());

    // Membership bought later.
    Prefs::SetFlag("IsVIP", false);
    auto* late = engine::GameObject::Create("VipLate");
    late->AddComponent<engine::ui::Button>();
    late->AddComponent<VipBtn>();
    world.Frames(1);
    EXPECT_TRUE(late->ActiveSelf());
    // Its click reports only while the song list is on screen, and there is none.
    late->GetComponent<VipBtn>()->OnClick();
    // The flag is written straight to Prefs and the message is sent by hand, so the hiding is tied
    // to VIPRefresh and not to the way membership is stored.
    Prefs::SetFlag("IsVIP", true);
    engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::VIPRefresh));
    world.Frames(1);
    EXPECT_FALSE(late->ActiveSelf());
    engine::GameObject::Destroy(late);
    world.Frames(1);
    // Destroyed buttons stopped listening: another refresh finds nobody.
    engine::Engine::Instance().Dispatcher().Send(std::string(EMessageType::VIPRefresh));
    // Nothing is expected after this send. The step holds if the message and the frame pass
    // without reaching the destroyed button.
    world.Frames(1);
}

TEST_F(WidgetsTest, TabLabelsFollowTheToggle) {
    auto* tab = engine::GameObject::Create("Tab");
    auto* toggle = tab->AddComponent<engine::ui::Toggle>();
    // The toggle starts off, so that SetIsOn(true) below is a real change and notifies its
    // listeners.
    toggle->SetIsOnWithoutNotify(false);
    auto* plain = engine::GameObject::Create("Plain", tab->GetTransform())->AddComponent<engine::ui::Text>();
    auto* selected = engine::GameObject::Create("Selected", tab->GetTransform())->AddComponent<engine::ui::Text>();
    auto* item = tab->AddComponent<TabItem>();
    // The item is wired by hand, before the first frame runs it.
    item->toggle = toggle;
    item->TabNameTxt = plain;
    item->SelectTabNameTxt = selected;
    world.Frames(1);
    toggle->SetIsOn(true);
    EXPECT_FALSE(plain->Enabled());
    EXPECT_TRUE(selected->Enabled());
    toggle->SetIsOn(false);
    EXPECT_TRUE(plain->Enabled());
    EXPECT_FALSE(selected->Enabled());
}

TEST_F(WidgetsTest, LinksAndUrlButtons) {
    // Only the store address and package id are filled in. The privacy and terms addresses stay
    // empty, which the two silent calls below depend on.
    AppInfo info;
    info.storeUrl = "https://play.example";
    info.packageId = "com.example.app";
    WebLinks::SetInfo(info);
    EXPECT_EQ(WebLinks::GetAppUrl(), "https://play.example/store/apps/details?id=com.example.app");
    WebLinks::Privacy();  // no address: nothing opens
    WebLinks::TermOfService();
    EXPECT_TRUE(opened.empty());

    auto* go = engine::GameObject::Create("Link");
    auto* button = go->AddComponent<engine::ui::Button>();
    go->AddComponent<URLButton>()->url = "https://example.com/help";
    world.Frames(1);
    button->onClick.Invoke();
    // A templated address that is not a web page is refused.
    go->GetComponent<URLButton>()->url = "file:///etc/passwd";
    button->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/help"});

    // With an empty record RateUs has nothing to open, so the count stays at 1, yet the rating is
    // still marked as done.
    WebLinks::SetInfo(AppInfo{});
    EXPECT_EQ(WebLinks::GetAppUrl(), "");
    WebLinks::RateUs();
    EXPECT_TRUE(MyDataManager::RateUsIsAlready());
    EXPECT_EQ(opened.size(), 1u);
}

TEST(AppInfoTest, MalformedOverridesKeepTheRecord) {
    AppInfo info;
    EXPECT_TRUE(info.ApplyJson(R"({"version": "2.0", "privacyUrl": "https://a.example"})", "test"));
    EXPECT_EQ(info.version, "2.0");
    EXPECT_FALSE(info.ApplyJson("{not json", "test"));
    // The version is a number where text is expected. The valid termsUrl beside it shows whether
    // fields are stored before all of them have been checked.
    EXPECT_FALSE(info.ApplyJson(R"({"version": 3, "termsUrl": "https://b.example"})", "test"));
    EXPECT_EQ(info.version, "2.0");
    EXPECT_EQ(info.termsUrl, "") << "a bad field leaves the whole record as it was";
    EXPECT_EQ(info.privacyUrl, "https://a.example");
}

TEST(TestSpeedTest, StartVelocityLandsOnTheTarget) {
    // Three units in 3 seconds give x = 1. Landing at the starting height needs 0 = 3y - 10 x 9 /
    // 2, so y = 15.
    const engine::Vec3 v = TestSpeed::StartVelocity({0, 0, 0}, {3, 0, 0}, 3.f, -10.f);
    EXPECT_FLOAT_EQ(v.x, 1.f);
    EXPECT_FLOAT_EQ(v.y, 15.f);
    EXPECT_FLOAT_EQ(v.z, 0.f);
}

TEST_F(WidgetsTest, ThrownBodyArrivesAfterItsTime) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    b->GetTransform()->SetPosition({3, 1, -2});
    auto* body = engine::GameObject::Create("Body");
    auto* speed = body->AddComponent<TestSpeed>();
    speed->pointA = a->GetTransform();
    speed->pointB = b->GetTransform();
    world.Frames(1);
    // B lies 1 above A, so 1/3 is added to the 15 that gravity of -10 needs over 3 seconds.
    EXPECT_FLOAT_EQ(speed->speed.y, 1.f / 3.f + 15.f);
    // The flight is measured from the component's own clock after the first frame. The 1e-4 margin
    // in the loop keeps a rounded sum just below 3 from costing one more step.
    const float start = speed->dTime;
    while (speed->dTime - start < 3.f - 1e-4f) world.Frames(1);
    const engine::Vec3 p = body->GetTransform()->Position();
    // The explicit steps drift by g x dt x t / 2 from the exact arc; 0.3 at 50 steps a second.
    EXPECT_NEAR(p.x, 3.f, 0.1f);
    // Gravity acts on the height alone, so only y needs a margin wider than the 0.3 drift.
    EXPECT_NEAR(p.y, 1.f, 0.4f);
    EXPECT_NEAR(p.z, -2.f, 0.1f);
}

TEST_F(WidgetsTest, FadeCollectsSharedMaterialsOnceAndFadesThem) {
    auto* model = engine::GameObject::Create("Model");
    auto shared = std::make_shared<engine::Material>();
    auto own = std::make_shared<engine::Material>();
    auto* first = engine::GameObject::Create("First", model->GetTransform())->AddComponent<engine::MeshRenderer>();
    first->SetSharedMaterials({shared, own});
    auto* second = engine::GameObject::Create("Second", model->GetTransform())->AddComponent<engine::MeshRenderer>();
    second->SetSharedMaterial(shared);
    auto* fader = engine::GameObject::Create("Fader")->AddComponent<TestFade>();
    fader->model = model;
    world.Frames(1);
    // Three material slots hold two different materials, so a second entry for shared would make
    // this 3. The assertion stops the test before materials[0] is read from an empty list.
    ASSERT_EQ(fader->materials.size(), 2u);
    EXPECT_EQ(fader->materials[0], shared);
    EXPECT_EQ(shared->GetInt("_SrcBlend"), 5);
    EXPECT_EQ(shared->GetInt("_DstBlend"), 10);
    // The fallback of 1 means that a property the fader never set cannot pass for the expected 0.
    EXPECT_EQ(shared->GetInt("_ZWrite", 1), 0);
    EXPECT_TRUE(shared->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(shared->IsKeywordEnabled("_ALPHATEST_ON"));

    fader->FadeOut();
    world.Steps(3.2f);
    EXPECT_NEAR(shared->MainColor().a, 0.f, 1e-3f);
    EXPECT_NEAR(own->MainColor().a, 0.f, 1e-3f);
    fader->FadeIn();
    // Half-way through the fade the bounds rule out both a model that is still invisible and one
    // that jumped to full, without fixing the exact curve.
    world.Steps(1.5f);
    EXPECT_GT(shared->MainColor().a, 0.2f);
    EXPECT_LT(shared->MainColor().a, 0.8f);
}

/*
 * Runs the shop window in a simulated world and checks its two tabs, its buttons, its purchases
 * and the model on show. A test sets locks and balance, selects an entry as a tap on its cell
 * would, then taps a button or calls the handler. Results are read from child visibility, from the
 * window's own counter, and from the equipment and balance in MyDataManager. The shop opens on the
 * skin tab, so car tests call TabCarFunc() first. Models arrive through the resource layer, which
 * has to be updated while waiting for them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RunWindowsWorld.h"
#include "data/ActorTables.h"
#include "data/MyDataManager.h"
#include "engine/ui/Text.h"
#include "resources/ResmgrNative.h"
#include "screens/GetDiamondWnd.h"
#include "screens/ShopWnd.h"
#include "ui/InfinityList.h"
#include "ui/UIGlobalFunc.h"

using namespace game;

namespace {

struct ShopWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world;

    // Gives null when the window does not open, so tests assert on the pointer before using it.
    // The extra frame lets the opened window run once before it is examined.
    ShopWnd* Open() {
        if (!OpenWnd<ShopWnd>()) return nullptr;
        world.Frames(1);
        return ShopWnd::Live().get();
    }
    // Looks at the whole parent chain, so a child that is active under a hidden parent is not
    // shown. A name that finds nothing also gives false; when a child is renamed, change its
    // EXPECT_FALSE lines too.
    bool Shown(const char* name) {
        auto* go = FindChildByName(ShopWnd::GetOrCreate()->WndObject(), name, true);
        return go && go->ActiveInHierarchy();
    }
    // The window's own diamond counter.
    std::string Balance() {
        auto* go = FindChildByName(ShopWnd::GetOrCreate()->WndObject(), "diamondvalue", true);
        return go ? go->GetComponent<engine::ui::Text>()->GetText() : "";
    }
    // Frames with the resource layer delivering loads, until `done`.
    template <class F>
    bool LoadUntil(F&& done) {
        // The resource update sits inside the predicate so that loading and window frames advance
        // together; the wait gives up after 2 s.
        return world.StepUntil([&] {
            ResmgrNative::Instance().Update(1.f / 60.f);
            return done();
        }, 2.f);
    }
    // An entry holds a car pointer first and a skin pointer second, with the other one left null.
    // It points into the shared table, so SetIsUnLock() through one entry is seen by later lookups
    // of the same id.
    static ShopEntry Skin(int id) { return {nullptr, ActorDataCharacterDataManager::Instance().Find(id)}; }
    static ShopEntry Car(int id) { return {ActorDataCarDataManager::Instance().Find(id), nullptr}; }
    // As a tap on the item's cell does; a frame lays the buttons out.
    void Select(ShopWnd& wnd, const ShopEntry& e) {
        wnd.SetObject(e);
        wnd.SetBottomButtonState(e);
        world.Frames(1);
    }
    // Cells of the grid that show `child`.
    int CellsShowing(ShopWnd& wnd, const char* child) {
        int n = 0;
        for (const auto& cell : wnd.Grid()->Cells()) {
            if (!cell || !cell->GetGameObject()->ActiveInHierarchy()) continue;
            auto* go = FindChildByName(cell->GetGameObject(), child, true);
            // The cell is already known to be active here, so the child's own flag is what remains
            // to be tested.
            if (go && go->ActiveSelf()) ++n;
        }
        return n;
    }
};

TEST_F(ShopWndTest, TemplateHasEveryChildTheShopBinds) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr) << world.LogTail(10);
    // The car tab is opened as well, so that children missing from either tab would be reported.
    wnd->TabCarFunc();
    world.Frames(1);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
}

// Seven cars are padded by their remainder (three question marks), twelve skins by none.
TEST_F(ShopWndTest, GridPadsEachTabByTheRowCountModFour) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(ActorDataCarDataManager::Instance().ActorDataCarDadas().size(), 7u);
    // 7 mod 4 is 3, so three empty entries follow the seven cars and make 10. The padding is the
    // remainder itself, not the number needed to fill the last row, which would be 1. Twelve skins
    // leave 0 and stay 12.
    EXPECT_EQ(wnd->CarList().size(), 10u);
    EXPECT_EQ(wnd->SkinList().size(), 12u);
    EXPECT_EQ(wnd->Grid()->GetDataProvider().size(), 12u);
    EXPECT_EQ(CellsShowing(*wnd, "WenHao_Skin"), 0);
    wnd->TabCarFunc();
    world.Frames(1);
    EXPECT_EQ(wnd->CurMenu(), ShopMenuType::Enum_Car);
    EXPECT_EQ(wnd->Grid()->GetDataProvider().size(), 10u);
    EXPECT_EQ(std::count_if(wnd->CarList().begin(), wnd->CarList().end(), [](const ShopEntry& e) { return e.Empty(); }), 3);
    // Counts the question marks on active cells, which need not cover all three padded entries, so
    // one is enough.
    EXPECT_GE(CellsShowing(*wnd, "Wenhao_Car"), 1);
    EXPECT_EQ(CellsShowing(*wnd, "WenHao_Skin"), 0);
    EXPECT_EQ(CellsShowing(*wnd, "Select"), 1);
}

TEST_F(ShopWndTest, CarTabTurnsToMinusNinetyAndClearsTheSongListRedDot) {
    // Set beforehand, so that the false read after the tab switch means cleared and not merely
    // never set.
    MyDataManager::SetSongListRedPoint(true);
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->TabCarFunc();
    EXPECT_FLOAT_EQ(wnd->Rotation(), -90.f);
    EXPECT_FALSE(MyDataManager::SongListRedPoint());
    EXPECT_TRUE(Shown("CarDitan"));
    EXPECT_TRUE(Shown("Chengbao"));
    EXPECT_FALSE(Shown("SkinDitan"));
}

TEST_F(ShopWndTest, BottomButtonsFollowLockAndEquipment) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    ActorDataCharacterData free = *Skin(1008).skin;  // a copy we may relabel
    free.LockType = 0;
    // The copy keeps the shared table row unchanged, and its own id keeps it apart from 1008,
    // which is unlocked and equipped below. The entry in the cases points at this local, so it
    // must outlive the loop.
    free.Id = 1999;
    struct Case {
        const char* what;
        ShopEntry entry;
        bool ad, skinEquip, skinEquipCover;
    };
    Skin(1004).skin->SetIsUnLock(false);
    Skin(1009).skin->SetIsUnLock(true);
    Skin(1008).skin->SetIsUnLock(true);
    // The lock states and the equipped skin are set here so that the cases do not lean on the
    // starting data.
    MyDataManager::SetSkinID(1, 1008);
    const Case cases[] = {
        {"locked, diamonds or ad", Skin(1004), true, false, false},
        {"locked, other lock type", ShopEntry{nullptr, &free}, false, false, false},
        {"unlocked, not equipped", Skin(1009), false, true, false},
        {"unlocked, equipped", Skin(1008), false, true, true},
    };
    for (const Case& c : cases) {
        Select(*wnd, c.entry);
        EXPECT_EQ(Shown("adBtn"), c.ad) << c.what;
        EXPECT_EQ(Shown("SkinParkingBtn"), c.skinEquip) << c.what;
        // An equipped skin shows both the equip button and its cover, so the last case expects
        // true twice.
        EXPECT_EQ(Shown("SkinParkingBtnHide"), c.skinEquipCover) << c.what;
        EXPECT_FALSE(Shown("ParkingBtn")) << c.what;
    }
    // Selecting a table row again also moves the window off the local copy before the price is
    // read.
    Select(*wnd, Skin(1004));
    auto* price = FindChildByName(wnd->WndObject(), "DiamondNumber", true);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetComponent<engine::ui::Text>()->GetText(), "300");
}

// With six cars parked a seventh takes the oldest one's place; re-parking one that is
// already parked changes nothing.
TEST_F(ShopWndTest, SixCarsAtMostTheOldestMakesRoom) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->TabCarFunc();
    // Five cars join 2001, which is parked from the start, and make six.
    for (int id : {2002, 2003, 2004, 2005, 2006}) MyDataManager::AddCar(id);
    ASSERT_EQ(MyDataManager::GetCarLst().size(), 6u);
    Select(*wnd, Car(2004));
    wnd->OnClickCarEquipBtn();
    // The order is compared too: parking 2004 again must not move it to the end, as the front of
    // the list is the next car to go.
    EXPECT_EQ(MyDataManager::GetCarLst(), (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006}));
    Car(2007).car->SetIsUnLock(false);
    MyDataManager::SetDiamondCount(5000);
    Select(*wnd, Car(2007));
    ASSERT_TRUE(Shown("diamondBtn"));
    ASSERT_TRUE(world.Tap("diamondBtn")) << world.LogTail(10);
    EXPECT_TRUE(Car(2007).car->IsUnLock());
    // The car costs 4000, so 5000 leaves 1000. Buying also parks it: 2001 drops off the front and
    // 2007 joins the end.
    EXPECT_EQ(MyDataManager::DiamondCount(), 1000);
    EXPECT_EQ(Balance(), "1.00k") << "the counter shows what is left after the purchase";
    EXPECT_EQ(MyDataManager::GetCarLst(), (std::vector<int>{2002, 2003, 2004, 2005, 2006, 2007}));
    EXPECT_TRUE(Shown("ParkingBtnHide"));
    EXPECT_FALSE(Shown("HidingBtnHide"));
    ASSERT_TRUE(world.Tap("HidingBtn"));
    EXPECT_EQ(MyDataManager::GetCarLst().size(), 5u);
    EXPECT_FALSE(Shown("ParkingBtnHide"));
}

// Short of diamonds the offer opens; its reward retries the purchase, which unlocks and
// equips the skin.
TEST_F(ShopWndTest, ShortDiamondUnlockGoesThroughTheOffer) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    Skin(1002).skin->SetIsUnLock(false);
    MyDataManager::SetDiamondCount(100);
    Select(*wnd, Skin(1002));
    ASSERT_TRUE(world.Tap("diamondBtn"));
    world.Frames(1);
    ASSERT_TRUE(GetDiamondWnd::Live());
    EXPECT_FALSE(Skin(1002).skin->IsUnLock());
    // As a member the player gets the offer's reward on the tap, with no advertisement to
    // complete.
    MyDataManager::SetIsVIP(true);
    ASSERT_TRUE(world.Tap("GetDiamondBtn"));
    world.Frames(1);
    EXPECT_FALSE(GetDiamondWnd::Live());
    EXPECT_TRUE(Skin(1002).skin->IsUnLock());
    EXPECT_EQ(MyDataManager::GetSkinID(3), 1002);
    // 100 held plus a reward of 1000 makes 1100, and the retried purchase takes 800, leaving 300.
    EXPECT_EQ(MyDataManager::DiamondCount(), 1100 - 800);
    EXPECT_EQ(Balance(), "300");
    EXPECT_TRUE(Shown("SkinParkingBtnHide"));
}

TEST_F(ShopWndTest, AdvertisementUnlockEquipsTheSkin) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    Skin(1012).skin->SetIsUnLock(false);
    MyDataManager::SetIsVIP(true);
    // With no diamonds the unlock cannot have been paid for, and the balance must still be 0
    // afterwards.
    MyDataManager::SetDiamondCount(0);
    Select(*wnd, Skin(1012));
    ASSERT_TRUE(world.Tap("adBtn"));
    EXPECT_TRUE(Skin(1012).skin->IsUnLock());
    EXPECT_EQ(MyDataManager::GetSkinID(4), 1012);
    EXPECT_EQ(MyDataManager::DiamondCount(), 0);
    const ActorDataCharacterData* row = Skin(1012).skin;
    EXPECT_GE(MyDataManager::MoneyAddPercent(), row->DiamondAddPercent);
}

TEST_F(ShopWndTest, DragTurnsByStepsUnderOneHundredTwentyPixels) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    engine::ui::PointerEventData e;
    e.position = {500.f, 800.f};
    wnd->OnDragModel(e);  // a jump from (0, 0): recorded only
    const float start = wnd->Rotation();
    e.position.x = 600.f;
    wnd->OnDragModel(e);
    // A move of 100 pixels to the right turns the model by -35 degrees, or 0.35 degrees a pixel.
    EXPECT_FLOAT_EQ(wnd->Rotation(), start - 35.f);
    // 720 - 600 is exactly 120, which is no longer under the limit, so the rotation stays.
    e.position.x = 720.f;
    wnd->OnDragModel(e);
    EXPECT_FLOAT_EQ(wnd->Rotation(), start - 35.f);
}

// The car turns by itself 1 s after the last touch; the runner never does.
TEST_F(ShopWndTest, AutoTurnStartsAfterASecondOnlyOnTheCarTab) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    engine::ui::PointerEventData e;
    e.position = {500.f, 800.f};
    wnd->OnDragModel(e);
    float before = wnd->Rotation();
    // 180 steps make 3 s, well past the delay that starts the turn on the car tab.
    for (int i = 0; i < 180; ++i) wnd->Step(1.f / 60.f);
    EXPECT_FLOAT_EQ(wnd->Rotation(), before);
    wnd->TabCarFunc();
    // The pointer has not moved, so this drag turns nothing and just restarts the 1 s wait.
    wnd->OnDragModel(e);
    before = wnd->Rotation();
    for (int i = 0; i < 60; ++i) wnd->Step(1.f / 60.f);
    EXPECT_NEAR(wnd->Rotation(), before, 1.f);
    for (int i = 0; i < 60; ++i) wnd->Step(1.f / 60.f);
    // One second of turning gives 45 degrees, or 0.75 a step, so the tolerance of 1 allows for one
    // step more or less at the start.
    EXPECT_NEAR(wnd->Rotation() - before, 45.f, 1.f);
}

TEST_F(ShopWndTest, ModelsStandOnTheirPedestalsOnTheUiLayer) {
    ShopWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(LoadUntil([] { return ShopWnd::PlayerModel() != nullptr; })) << world.LogTail(10);
    engine::GameObject* runner = ShopWnd::PlayerModel();
    EXPECT_EQ(runner->Layer(), 5);
    EXPECT_EQ(runner->Parent()->Name(), "SkinPos");
    EXPECT_FALSE(FindChildByName(runner, "Gold", true)->ActiveSelf());
    const int rank = wnd->SkinList().front().skin->Rank;
    EXPECT_TRUE(FindChildByName(runner, "Level" + std::to_string(rank), true)->ActiveSelf());
    wnd->TabCarFunc();
    // The runner can still be the shown model while the car loads, so a non-null pointer alone
    // would not prove that the car has arrived.
    ASSERT_TRUE(LoadUntil([&] { return wnd->ShownModel() && wnd->ShownModel() != runner; })) << world.LogTail(10);
    EXPECT_EQ(wnd->ShownModel()->Parent()->Name(), "CarPos");
    EXPECT_EQ(wnd->ShownModel()->Layer(), 5);
    // Switching tabs hides the runner but keeps it, so the pointer is still good here; closing the
    // shop lets it go, and it must not be used after that.
    EXPECT_FALSE(runner->ActiveSelf());
    ASSERT_TRUE(world.Tap("CloseButton"));
    world.Frames(1);
    EXPECT_FALSE(ShopWnd::Live());
    EXPECT_EQ(ShopWnd::PlayerModel(), nullptr);
}

}  // namespace

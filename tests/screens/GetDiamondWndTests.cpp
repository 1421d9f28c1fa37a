/*
 * Checks the offer that appears when a purchase costs more diamonds than the player has. The
 * fixture's purchase asks the game manager first, which either lets it go ahead or opens the offer
 * and keeps the purchase as a retry. Taking the reward adds 1000 diamonds and runs the retry,
 * while closing drops it. Tests read the balance, the count of completed purchases and whether the
 * window is live to tell these paths apart.
 */
#include <gtest/gtest.h>

#include <limits>

#include "RunWindowsWorld.h"
#include "data/MyDataManager.h"
#include "run/GameManager.h"
#include "screens/GetDiamondWnd.h"
#include "ui/WindowManager.h"

using namespace game;

namespace {

struct GetDiamondWndTest : ::testing::Test {
    runwindows::RunWindowsWorld world{runwindows::kWithAdvertisements};
    int bought = 0;

    // A purchase the way the shop and the song cards make it: the retry buys only when the
    // balance now covers the price.
    bool Buy(int price) {
        // The same function serves as the direct payment and as the retry. It reads the balance
        // again each time, because a reward may still leave the player short, and then it must
        // neither charge nor count.
        auto pay = [this, price] {
            if (MyDataManager::DiamondCount() < price) return;
            MyDataManager::SetDiamondCount(MyDataManager::DiamondCount() - price);
            ++bought;
        };
        // A false result means the purchase did not happen now. It may still complete later
        // through the retry.
        if (!GameManager::GetOrCreate()->IsCanBuy(price, pay)) return false;
        pay();
        return true;
    }
};

TEST_F(GetDiamondWndTest, TemplateHasEveryChildTheOfferBinds) {
    MyDataManager::SetDiamondCount(0);
    ASSERT_FALSE(Buy(10));
    world.Frames(1);
    ASSERT_TRUE(GetDiamondWnd::Live()) << world.LogTail(10);
    EXPECT_TRUE(world.MissingChildren().empty()) << world.LogTail(20);
    auto* vip = FindChildByName(GetDiamondWnd::GetOrCreate()->WndObject(), "VipBtnPanel", true);
    ASSERT_NE(vip, nullptr);
    // The panel has to exist in the template and start switched off.
    EXPECT_FALSE(vip->ActiveSelf());
}

TEST_F(GetDiamondWndTest, EnoughDiamondsBuyAtOnceWithoutAnOffer) {
    MyDataManager::SetDiamondCount(500);
    EXPECT_TRUE(Buy(300));
    world.Frames(1);
    EXPECT_FALSE(GetDiamondWnd::Live());
    EXPECT_EQ(MyDataManager::DiamondCount(), 200);
    // An empty queue shows that no offer is waiting to open later, which the check for a live
    // window alone would miss.
    EXPECT_TRUE(WindowManager::PopQueue(PopListType::getDiamondWnd).empty());
}

// A member is rewarded without an advertisement, so a tap on the offer pays at once.
TEST_F(GetDiamondWndTest, RewardAddsAThousandThenRetriesThePurchaseAndCloses) {
    // Both cases start from 100 and reach 1100 with the reward. A price of 300 is then paid and
    // leaves 800, while 1500 is still too much, so the balance stays at 1100 and nothing is
    // bought. The offer closes either way.
    const struct {
        int price, balanceAfter, bought;
    } cases[] = {{300, 800, 1}, {1500, 1100, 0}};
    MyDataManager::SetIsVIP(true);
    for (const auto& c : cases) {
        bought = 0;
        MyDataManager::SetDiamondCount(100);
        ASSERT_FALSE(Buy(c.price));
        world.Frames(1);
        ASSERT_TRUE(GetDiamondWnd::Live());
        ASSERT_TRUE(world.Tap("GetDiamondBtn")) << world.LogTail(10);
        world.Frames(1);
        EXPECT_EQ(MyDataManager::DiamondCount(), c.balanceAfter) << c.price;
        EXPECT_EQ(bought, c.bought) << c.price;
        EXPECT_FALSE(GetDiamondWnd::Live()) << c.price;
    }
}

TEST_F(GetDiamondWndTest, CloseAddsNothingAndDropsTheRetry) {
    MyDataManager::SetDiamondCount(100);
    ASSERT_FALSE(Buy(300));
    world.Frames(1);
    // Holding a shared pointer keeps the window object alive after it closes, so its callback can
    // still be inspected.
    std::shared_ptr<GetDiamondWnd> wnd = GetDiamondWnd::GetOrCreate();
    ASSERT_TRUE(wnd->AdsCallBack);
    ASSERT_TRUE(world.Tap("CloseBtn"));
    world.Frames(1);
    EXPECT_FALSE(GetDiamondWnd::Live());
    EXPECT_FALSE(wnd->AdsCallBack);
    EXPECT_EQ(MyDataManager::DiamondCount(), 100);
    EXPECT_EQ(bought, 0);
}

// A second short purchase while the offer is up keeps the one window and its newest retry.
TEST_F(GetDiamondWndTest, ShortPurchaseWhileOpenReusesTheOfferWithTheNewRetry) {
    // The two prices tell the retries apart. After the reward the balance is 1100, so the retry
    // for 900 buys and leaves 200, whereas the one for 5000 would buy nothing and leave 1100.
    MyDataManager::SetDiamondCount(100);
    ASSERT_FALSE(Buy(5000));
    world.Frames(1);
    std::shared_ptr<GetDiamondWnd> first = GetDiamondWnd::GetOrCreate();
    ASSERT_FALSE(Buy(900));
    world.Frames(1);
    // The same object must still be in use, so the second short purchase did not build another
    // window.
    EXPECT_EQ(GetDiamondWnd::GetOrCreate(), first);
    ASSERT_TRUE(world.Tap("GetDiamondBtn")) << world.LogTail(10);
    ASSERT_TRUE(world.StepUntilAdvertisementShows()) << world.LogTail(10);
    world.Ads()->Complete();
    world.Frames(2);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(MyDataManager::DiamondCount(), 200);
    EXPECT_FALSE(GetDiamondWnd::Live());
}

TEST_F(GetDiamondWndTest, TheRewardAtTheLimitKeepsTheBalanceAtTheLimit) {
    MyDataManager::SetIsVIP(true);
    MyDataManager::SetDiamondCount(std::numeric_limits<int32_t>::max() - 10);
    // The price is out of reach of any balance, so the offer opens.
    ASSERT_FALSE(GameManager::GetOrCreate()->IsCanBuy(std::numeric_limits<int32_t>::max(), [] {}));
    world.Frames(1);
    ASSERT_TRUE(GetDiamondWnd::Live());
    ASSERT_TRUE(world.Tap("GetDiamondBtn")) << world.LogTail(10);
    world.Frames(1);
    EXPECT_EQ(MyDataManager::DiamondCount(), std::numeric_limits<int32_t>::max()) << "saturated, not wrapped";
}

}  // namespace

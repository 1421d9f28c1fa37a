// The shop through the real program: a skin bought with diamonds, and a short purchase
// that goes through the diamond offer and its advertisement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/core/Preferences.h"

namespace {

class ShopFlow : public apptest::GameProcess {
protected:
    // The shop opens on the skins; its first tile is the tuxedo (billionaire level, 1200 diamonds).
    int Play(int diamonds, const std::string& script) {
        return PlayScript("pref int my_is_first_start 0\npref int DiamondCount " + std::to_string(diamonds) +
                          "\nwaitfor PrepareWnd 60\nwait 2\ntap ShopBtn\nwaitfor ShopWnd 5\nwait 1\n" + script);
    }
    // The "skin_unlock" events ThinkingData received, as "<skin>:<way>".
    std::vector<std::string> Unlocks() const {
        std::vector<std::string> unlocks;
        for (const auto& e : Events("thinkingdata"))
            if (e["name"] == "skin_unlock")
                unlocks.push_back(std::to_string(e["params"].value("skin_id", 0)) + ":" +
                                  std::to_string(e["params"].value("lock_way", -1)));
        return unlocks;
    }
};

TEST_F(ShopFlow, DiamondsBuyAndEquipTheSkinThenCloseGoesHome) {
    ASSERT_EQ(Play(1500, "tap diamondBtn\nwait 0.5\ntap CloseButton\nwait 1\n"), 0) << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["diamond_balance"], 300);
    EXPECT_EQ(report["windows"], engine::Json::array({"PrepareWnd"}));
    EXPECT_EQ(StoredInt("ActorDataCharacterId1001_IsUnLock"), 1);
    EXPECT_EQ(StoredInt("SkinLevelID4"), 1001);
    EXPECT_EQ(Unlocks(), std::vector<std::string>{"1001:0"});
}

TEST_F(ShopFlow, ShortPurchaseIsRetriedAfterTheOffersAdvertisement) {
    ASSERT_EQ(Play(300, "tap diamondBtn\nwaitfor GetDiamondWnd 2\nwait 1\ntap GetDiamondBtn\nwait 0.5\nad complete\nwait 1\n"), 0)
        << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["diamond_balance"], 300 + 1000 - 1200);
    EXPECT_EQ(report["windows"][0], "ShopWnd") << "the offer closed over the shop";
    EXPECT_EQ(StoredInt("ActorDataCharacterId1001_IsUnLock"), 1);
    EXPECT_EQ(StoredInt("SkinLevelID4"), 1001);
    EXPECT_EQ(Unlocks(), std::vector<std::string>{"1001:0"});
}

}  // namespace

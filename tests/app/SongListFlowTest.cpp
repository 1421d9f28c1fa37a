// The song list through the real program: a card's unlock loads its song onto the home
// window, the close button goes back to the song of the opening.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/core/Preferences.h"

namespace {

class SongListFlow : public apptest::GameProcess {
protected:
    int Play(const std::string& script) {
        return PlayScript("pref int my_is_first_start 0\npref int DiamondCount 500\n"
                          "waitfor PrepareWnd 60\nwait 2\ntap SonglistBtn\nwaitfor SongListWnd 5\nwait 1\n" +
                          script);
    }
    // The "unlock_song" events ThinkingData received, as "<song>:<how>".
    std::vector<std::string> Unlocks() const {
        std::vector<std::string> unlocks;
        for (const auto& e : Events("thinkingdata"))
            if (e["name"] == "unlock_song")
                unlocks.push_back(std::to_string(e["params"].value("song_id", 0)) + ":" + e["params"].value("unlock_type", ""));
        return unlocks;
    }
};

TEST_F(SongListFlow, DiamondCardUnlocksItsSongAndLoadsItOntoTheHomeWindow) {
    // The first diamond card of the list is Neon Boulevard's, 300 diamonds.
    ASSERT_EQ(Play("tap diamondBtn\nwait 1.5\nwaitfor PrepareWnd 30\nwait 2\n"), 0) << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["run"]["song_id"], 104);
    EXPECT_EQ(report["diamond_balance"], 200);
    EXPECT_EQ(report["windows"], engine::Json::array({"PrepareWnd"})) << "the song list faded out";
    EXPECT_EQ(StoredInt("104_IsUnLock"), 1);
    EXPECT_EQ(StoredInt("CurrentSongData_Id"), 104);
    EXPECT_EQ(Unlocks(), std::vector<std::string>{"104:diamond"});
}

TEST_F(SongListFlow, AdvertisementCardUnlocksItsSongAfterTheReward) {
    ASSERT_EQ(Play("tap adBtn\nwait 0.5\nad complete\nwait 1.5\nwaitfor PrepareWnd 30\nwait 2\n"), 0) << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["run"]["song_id"], 103);
    EXPECT_EQ(report["diamond_balance"], 500);
    EXPECT_EQ(StoredInt("103_IsUnLock"), 1);
    EXPECT_EQ(Unlocks(), std::vector<std::string>{"103:adv"});
}

TEST_F(SongListFlow, CloseButtonGoesBackToTheHomeOfTheSongOfTheOpening) {
    ASSERT_EQ(Play("tap CloseButton\nwait 1\n"), 0) << Output();
    const engine::Json report = Report();
    EXPECT_EQ(report["windows"], engine::Json::array({"PrepareWnd"}));
    EXPECT_EQ(report["run"]["song_id"], 101);
    EXPECT_TRUE(Unlocks().empty());
}

}  // namespace

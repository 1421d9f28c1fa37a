/*
 * Writes small Channel tables and checks which channel the manager assigns for a scripted draw, a
 * stored earlier choice and an application version. UseTable rewrites the table and clears run
 * state, DrawNext fixes the next draw, and GetChannel then decides and stores its result in Prefs.
 * The manager is a singleton, so a test that needs a first start deletes the stored channel before
 * asking.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "data/Prefs.h"

namespace {

using game::ChannelDataManager;
using game::Prefs;

class ChannelTest : public ::testing::Test {
protected:
    void UseTable(const std::vector<std::string>& rows) {
        std::vector<std::string> lines{"Id\tName\tPercent\tPercentOldUser"};
        lines.insert(lines.end(), rows.begin(), rows.end());
        env.WriteTable("Channel", lines);
        channels().ResetRunState();
        channels().Reload();
    }
    void NextRun() { channels().ResetRunState(); }
    // The lambda points into the fixture, so it is valid only while the test runs; the next
    // DataTestEnv clears it with SetDraw({}).
    void DrawNext(float value) {
        channels().SetDraw([this, value] {
            ++draws;
            return value;
        });
    }
    static ChannelDataManager& channels() { return ChannelDataManager::Instance(); }
    datatest::DataTestEnv env;
    int draws = 0;
};

TEST_F(ChannelTest, FirstStartDrawsByPercentAtTheBandEdges) {
    struct Case {
        float draw;
        const char* expected;
    };
    // A's band ends at 0.3 inclusive, so 0.3 still gives A and 0.31 gives B, which reaches up to
    // 0.3 + 0.7 = 1.
    const Case cases[] = {{0.f, "A"}, {0.3f, "A"}, {0.31f, "B"}, {1.f, "B"}};
    for (const auto& c : cases) {
        Prefs::DeleteKey("OtherChannel");
        UseTable({"1\tA\t0.3\t0", "2\tB\t0.7\t0"});
        DrawNext(c.draw);
        EXPECT_EQ(channels().GetChannel(), c.expected) << c.draw;
    }
}

TEST_F(ChannelTest, SharesBelowOneGiveTheFirstRowAboveTheSum) {
    Prefs::DeleteKey("OtherChannel");
    UseTable({"1\tA\t0.2\t0", "2\tB\t0.3\t0"});
    // The shares sum to 0.5, so 0.9 lies in no band and the first row is the answer.
    DrawNext(0.9f);
    EXPECT_EQ(channels().GetChannel(), "A");
}

TEST_F(ChannelTest, FirstStartStoresEverythingAndASecondReadDrawsNothing) {
    Prefs::DeleteKey("OtherChannel");
    game::DataHooks::Instance().applicationVersion = [] { return std::string("1.0.0"); };
    UseTable({"1\tA\t0.5\t0", "2\tB\t0.5\t0"});
    DrawNext(0.7f);
    EXPECT_EQ(channels().GetChannel(), "B");
    EXPECT_EQ(Prefs::GetString("OtherChannel"), "B");
    // The stored text joins each row's name and Percent. PercentOldUser is left out, so changing
    // it does not count as a table change.
    EXPECT_EQ(Prefs::GetString("ChannelString"), "A0.5B0.5");
    EXPECT_EQ(Prefs::GetString("CurrentApplicationVersion"), "1.0.0");
    EXPECT_EQ(channels().GetChannel(), "B");
    EXPECT_EQ(draws, 1);
}

TEST_F(ChannelTest, UnchangedTableKeepsTheChannelEvenAfterAnUpdate) {
    Prefs::DeleteKey("OtherChannel");
    game::DataHooks::Instance().applicationVersion = [] { return std::string("1.0.0"); };
    UseTable({"1\tA\t0.5\t0.5", "2\tB\t0.5\t0.5"});
    DrawNext(0.1f);
    ASSERT_EQ(channels().GetChannel(), "A");
    // Run state is dropped but Prefs stay, so the next read must rely on the stored channel and
    // table text.
    NextRun();
    game::DataHooks::Instance().applicationVersion = [] { return std::string("2.0.0"); };
    DrawNext(0.9f);
    EXPECT_EQ(channels().GetChannel(), "A");
    EXPECT_EQ(Prefs::GetString("CurrentApplicationVersion"), "1.0.0");
    // Only PercentOldUser changed: no table change either.
    UseTable({"1\tA\t0.5\t0", "2\tB\t0.5\t1"});
    EXPECT_EQ(channels().GetChannel(), "A");
    EXPECT_EQ(draws, 1);
}

TEST_F(ChannelTest, TableChangeInTheSameVersionRedrawsByOldUserShare) {
    struct Case {
        float currentOldShare;
        float draw;
        const char* expected;
    };
    const Case cases[] = {
        {0.2f, 0.95f, "A"},  // the current channel keeps its players
        {0.f, 0.5f, "B"},    // re-drawn by PercentOldUser
        {0.f, 0.99f, "A"},   // the draw reaches no row: stays
    };
    game::DataHooks::Instance().applicationVersion = [] { return std::string("1.0.0"); };
    for (const auto& c : cases) {
        Prefs::SetString("OtherChannel", "A");
        // Any text other than "A0.5B0.5" makes the table look changed.
        Prefs::SetString("ChannelString", "old table");
        Prefs::SetString("CurrentApplicationVersion", "1.0.0");
        UseTable({"1\tA\t0.5\t" + std::to_string(c.currentOldShare), "2\tB\t0.5\t0.6"});
        DrawNext(c.draw);
        EXPECT_EQ(channels().GetChannel(), c.expected) << c.currentOldShare << " " << c.draw;
    }
}

TEST_F(ChannelTest, TableChangeAfterAnUpdateRedrawsByPercentAndStoresTheVersion) {
    game::DataHooks::Instance().applicationVersion = [] { return std::string("2.0.0"); };
    Prefs::SetString("OtherChannel", "A");
    Prefs::SetString("ChannelString", "old table");
    Prefs::SetString("CurrentApplicationVersion", "1.0.0");
    // The old-user shares would favour A; 0.8 lies above A's Percent of 0.5, so B shows that
    // Percent was used.
    UseTable({"1\tA\t0.5\t1", "2\tB\t0.5\t0"});
    DrawNext(0.8f);
    EXPECT_EQ(channels().GetChannel(), "B");
    EXPECT_EQ(Prefs::GetString("CurrentApplicationVersion"), "2.0.0");
}

TEST_F(ChannelTest, EmptyTableLeavesThePlayerWithoutAChannel) {
    Prefs::DeleteKey("OtherChannel");
    UseTable({});
    EXPECT_EQ(channels().GetChannel(), "");
}

}  // namespace

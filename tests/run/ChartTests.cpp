/*
 * Follows chart text on its way to a map: the grammar of one cell, the rows of a chart, the level
 * thresholds, the data of doors and other items, and at last a whole build. Most tests call static
 * functions with tables of good and bad text and pin down which input is refused and which falls
 * back to a default. The build tests need a run world, whose controller holds the finished map and
 * whose flow records failures.
 */
#include <gtest/gtest.h>

#include "run/Item.h"
#include "run/Map.h"
#include "run/MapBuild.h"
#include "run/NoteData.h"
#include "RunTestWorld.h"

using namespace game;

TEST(ChartCellTest, GrammarOfACell) {
    // The kind stands before the first underscore and the data between the first and the second,
    // so "1301_+5_x" gives 1301 and "+5" and drops the "x". A kind that is not a number becomes
    // 1001, but its data is kept.
    struct Case {
        const char* text;
        int kind;
        const char* data;
    } cases[] = {
        {"1001", 1001, ""},         {"1301_+5_x", 1301, "+5"}, {"abc", 1001, ""},
        {"abc_7", 1001, "7"},       {"20100_41.5", 20100, "41.5"}, {"1302_", 1302, ""},
        {"7777_1", 7777, "1"},
    };
    for (const Case& c : cases) {
        ChartCell cell = ChartCell::Parse(c.text);
        EXPECT_EQ(cell.kind, c.kind) << c.text;
        EXPECT_EQ(cell.data, c.data) << c.text;
    }
}

TEST(ChartCellTest, MarkersAreWholeNumbersWithoutData) {
    EXPECT_TRUE(ChartCell::IsMarker("5555", ChartMarker::Gap));
    EXPECT_TRUE(ChartCell::IsMarker("9999", ChartMarker::Hole));
    // Parse would read kind 5555 here; a marker has to be the whole cell.
    EXPECT_FALSE(ChartCell::IsMarker("5555_1", ChartMarker::Gap));
    EXPECT_FALSE(ChartCell::IsMarker("7777", ChartMarker::Gap));
    EXPECT_FALSE(ChartCell::IsMarker("", ChartMarker::Bump));
    EXPECT_FALSE(ChartCell::IsMarker("6666x", ChartMarker::Storey));
}

TEST(NoteChartTest, ColumnsMatchByNameAndRowsKeepFileOrder) {
    // The header is the second line, and its order is free: Line3 comes before StartTime, and the
    // unknown column Other is ignored. Rows are not sorted, so 2000 stays ahead of 1000.
    std::string text = "names\nLine3\tStartTime\tOther\n1001\t2000\tzz\n\t1000\t\n";
    auto rows = ParseNoteChart(text);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0]->StartTime, 2000);
    EXPECT_EQ((*rows)[0]->Line3, "1001");
    EXPECT_EQ((*rows)[1]->StartTime, 1000);
    EXPECT_TRUE((*rows)[1]->Line3.empty());
}

TEST(NoteChartTest, EmptyOrShortChartGivesNoRows) {
    EXPECT_FALSE(ParseNoteChart(""));
    // A header without rows counts as no chart, not as an empty list.
    EXPECT_FALSE(ParseNoteChart("names\nStartTime\tLine1\n"));
}

TEST(LevelDataTest, ThresholdsFromLevelup) {
    // Parts are thousandths, and a missing or unreadable part takes the default of its position:
    // "300_600" gives 0.3 and 0.6, then 0.75 and 1.5. A wholly empty text differs in the last
    // value, 1.2 instead of 1.5.
    struct Case {
        const char* levelup;
        std::vector<float> want;
    } cases[] = {
        {"200_450_750_1500", {0.2f, 0.45f, 0.75f, 1.5f}},
        {"300_600", {0.3f, 0.6f, 0.75f, 1.5f}},
        {"a_b_c_d", {0.2f, 0.45f, 0.75f, 1.5f}},
        {"", {0.2f, 0.45f, 0.75f, 1.2f}},
        {"_500", {0.2f, 0.5f, 0.75f, 1.5f}},
    };
    for (const Case& c : cases) {
        Map map;
        map.m_SongData.levelup = c.levelup;
        MapBuild::LevelDataInit(map);
        ASSERT_EQ(map.m_LevelData.size(), 4u) << c.levelup;
        for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(map.m_LevelData[i], c.want[i]) << c.levelup << " #" << i;
    }
    EXPECT_FLOAT_EQ(MapBuild::GetLevelDefault(3), 1.5f);
    // Only indices 0 to 3 have a default; beyond them the answer is 0.
    EXPECT_FLOAT_EQ(MapBuild::GetLevelDefault(4), 0.f);
}

TEST(MapTest, RatiosWithoutMoneyAreZero) {
    Map map;
    EXPECT_EQ(map.MoneyRatio(50), 0.f);
    // A negative total must give zero too, not a negative ratio.
    map.TotalMoney = -5;
    EXPECT_EQ(map.MoneyRatio(50), 0.f);
    map.TotalMoney = 200;
    EXPECT_FLOAT_EQ(map.MoneyRatio(50), 0.25f);
    EXPECT_EQ(map.GetLevelData(-1), 0.f);
}

TEST(MapBuildTest, RunSpeedOfZeroOrBelowIsTheDefault) {
    SongData song;
    for (int speed : {0, -300}) {
        song.RunSpeed = speed;
        EXPECT_EQ(MapBuild::RunSpeedOf(song), 10.f);
    }
    // The field holds hundredths: 1500 / 100 = 15.
    song.RunSpeed = 1500;
    EXPECT_EQ(MapBuild::RunSpeedOf(song), 15.f);
}

TEST(DoorDataTest, OperatorAndValue) {
    // The first character is the operator and the rest the value. An unknown operator adds but
    // stays as the symbol, as in "x3", and a lone "5" is taken as an operator with value 0. The
    // operator also decides the final kind, whatever the cell said: "-" and "/" give 1302, the
    // others 1301.
    struct Case {
        int cellKind;
        const char* data;
        ArithmeticType type;
        float value;
        const char* symbol;
        int finalKind;
    } cases[] = {
        {1301, "+5", ArithmeticType::Arithmetic_Addition, 5, "+", 1301},
        {1301, "-20", ArithmeticType::Arithmetic_Subtraction, 20, "-", 1302},
        {1301, "*2", ArithmeticType::Arithmetic_Multiplication, 2, "*", 1301},
        {1301, "/2", ArithmeticType::Arithmetic_Division, 2, "/", 1302},
        {1302, "+5", ArithmeticType::Arithmetic_Addition, 5, "+", 1301},
        {1301, "x3", ArithmeticType::Arithmetic_Addition, 3, "x", 1301},
        {1301, "5", ArithmeticType::Arithmetic_Addition, 0, "5", 1301},
        {1301, "", ArithmeticType::Arithmetic_Addition, 0, "", 1301},
        {1301, "*nan", ArithmeticType::Arithmetic_Multiplication, 0, "*", 1301},
    };
    for (const Case& c : cases) {
        ItemType out = ItemType::Item_None;
        auto data = ItemDataCreate::CreateData(static_cast<ItemType>(c.cellKind), c.data, out);
        ASSERT_TRUE(data) << c.data;
        // Points into data, so it must not be used after data is gone.
        const DropData* drop = std::get_if<DropData>(&*data);
        ASSERT_TRUE(drop) << c.data;
        EXPECT_EQ(drop->m_Type, c.type) << c.data;
        EXPECT_EQ(drop->m_Value, c.value) << c.data;
        EXPECT_EQ(drop->m_Symbol, c.symbol) << c.data;
        EXPECT_EQ(drop->m_str, c.data);
        EXPECT_EQ(Id(out), c.finalKind) << c.data;
    }
}

TEST(ItemDataTest, SwingAndDoorSignNeedNumbers) {
    ItemType out = ItemType::Item_None;
    auto swing = ItemDataCreate::CreateData(ItemType::Item_Swing, "41.5", out);
    ASSERT_TRUE(swing);
    EXPECT_EQ(std::get<float>(*swing), 41.5f);
    auto sign = ItemDataCreate::CreateData(ItemType::Item_DropSign, "2007", out);
    ASSERT_TRUE(sign);
    EXPECT_EQ(std::get<int>(*sign), 2007);
    // "nan" and "inf" can be read as floats but are no usable angle or distance, so they count as
    // bad data.
    for (const char* bad : {"", "abc", "nan", "inf"})
        EXPECT_FALSE(ItemDataCreate::CreateData(ItemType::Item_Swing, bad, out)) << bad;
    for (const char* bad : {"", "2007.5x", "x"})
        EXPECT_FALSE(ItemDataCreate::CreateData(ItemType::Item_DropSign, bad, out)) << bad;
    // Kinds that need no data ignore the text and return an empty alternative. That is still a
    // value, which sets it apart from the refusals above.
    auto other = ItemDataCreate::CreateData(ItemType::Item_Raillng1, "junk", out);
    ASSERT_TRUE(other);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*other));
    EXPECT_EQ(out, ItemType::Item_Raillng1);
}

TEST(MapBuildTest, EmptyOrMalformedChartLeavesTheSong) {
    runtest::RunWorld world;
    for (const std::string& chart : {std::string(), std::string("one line only\n"), runtest::Chart({})}) {
        // The list grows with each build, so it is emptied to show that one bad chart reports
        // exactly one failure.
        world.flow.failures.clear();
        EXPECT_FALSE(world.Build(chart));
        EXPECT_EQ(world.flow.failures, std::vector<bool>{true});
    }
}

TEST(MapBuildTest, TwoBuildsMakeSeparateMapsWithFreshTotals) {
    runtest::RunWorld world;
    ItemFunction::Instance().behaviourTable = [](ItemFunction& f) {
        // Runs for each money item during the build and finds the map through the controller, so
        // the new map must be in place before items are initialised.
        f.RegisterInit(ItemType::Item_Money1, [](Item&) {
            GameController::Find()->m_Map->TotalMoney += 10;
            GameController::Find()->m_Map->TotalMoney2 += 1;
        });
    };
    std::string chart = runtest::Chart({runtest::Row(1000, 3, "1001"), runtest::Row(2000, 8, "1001")});
    ASSERT_TRUE(world.Build(chart));
    auto first = world.controller->m_Map;
    EXPECT_EQ(first->TotalMoney, 20);
    ASSERT_TRUE(world.Build(chart));
    EXPECT_NE(world.controller->m_Map, first);
    // Two items of 10 each; totals carried over from the first build would make 40.
    EXPECT_EQ(world.controller->m_Map->TotalMoney, 20);
}

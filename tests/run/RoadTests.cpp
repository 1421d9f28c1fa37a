/*
 * Checks how chart rows become road: first the profile of a bump, then single tiles given hole and
 * bump spans, then whole roads built through runtest::RunWorld, and last the interval index. A
 * tile is 4 m long, centred on its z, with five lanes and four rows of cells; lane n in row r from
 * the near end is cell n + 5 * (3 - r). Lane lists 0 to 4 are the ground, 5 to 9 the storey. At
 * the default 10 m/s a row at t ms lies at z = t / 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "foundation/LogCapture.h"
#include "run/Road.h"
#include "run/RunMath.h"
#include "RunTestWorld.h"

using namespace game;

namespace {

// The rect's y and height carry the z start and the length along the road, so Span(30, 10) covers
// z 30 to 40.
RoadData Span(float z0, float length) { return RoadData{0, 1, engine::Rect{0.f, z0, 1.f, length}, 0}; }

// z is the tile's centre: TileAt(28) covers z 26 to 30.
Road TileAt(float z) {
    Road road;
    road.Init(engine::Vec3(0.f, 0.f, z), RoadType::RoadType_Road);
    return road;
}

// Sorts a copy, so a comparison ignores the order in which a tile lists its cells.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// GetHeight is stateful: each call returns the raise of the next row and, once the rows are used
// up, 0. The raise climbs 0.3 per row to at most 0.9 and comes down the same way, so seven rows
// hold 0.9 over the middle three. Two rows are a case of their own and end at 0.6.
TEST(RoadDataTest, BumpProfiles) {
    struct Case {
        float rows;
        std::vector<float> raises;
    } cases[] = {
        {1, {0.3f}}, {2, {0.3f, 0.6f}}, {3, {0.3f, 0.6f, 0.3f}}, {4, {0.3f, 0.6f, 0.6f, 0.3f}},
        {5, {0.3f, 0.6f, 0.9f, 0.6f, 0.3f}}, {7, {0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.6f, 0.3f}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh span, because the calls below advance it.
        RoadData bump = Span(0, c.rows);
        for (size_t i = 0; i < c.raises.size(); ++i) EXPECT_FLOAT_EQ(bump.GetHeight(), c.raises[i]) << c.rows << "#" << i;
        EXPECT_EQ(bump.GetHeight(), 0.f);
    }
}

// Tile 28 ends at z 30, where the hole starts, and touching at an edge hides nothing. Tile 40
// covers z 38 to 42, so only its two near rows lie in the hole.
TEST(RoadTileTest, HoleSpanOverTiles) {
    // A hole in lane 3 from z 30 to z 40.
    LaneSpans holes;
    holes[2].push_back(Span(30, 10));
    struct Case {
        float centre;
        std::vector<int> hidden;
    } cases[] = {
        {28, {}},
        {32, {3, 8, 13, 18}},
        {36, {3, 8, 13, 18}},
        {40, {13, 18}},  // near-end rows 0 and 1 (z 38 to 40)
    };
    for (const Case& c : cases) {
        Road road = TileAt(c.centre);
        road.SetHide(holes);
        EXPECT_EQ(Sorted(road.HiddenCells()), c.hidden) << c.centre;
    }
}

// A span of no length hides a row only when it falls strictly inside it: 29.5 lies within the row
// from z 29 to 30, while 30 is just the far edge of tile 28.
TEST(RoadTileTest, HoleWithoutLengthHidesOnlyARowAroundIt) {
    LaneSpans inside;
    inside[0].push_back(Span(29.5f, 0));
    Road tile = TileAt(28);
    tile.SetHide(inside);
    EXPECT_EQ(tile.HiddenCells(), std::vector<int>{1});  // lane 1, near-end row 3
    LaneSpans onEdge;
    onEdge[0].push_back(Span(30, 0));
    Road other = TileAt(28);
    other.SetHide(onEdge);
    EXPECT_TRUE(other.HiddenCells().empty());
}

// Storey tiles number their cells 1 to 20 like ground tiles, so storey lane 2, kept in list 6,
// gives cells 2, 7, 12 and 17.
TEST(RoadTileTest, StoreyTileTakesStoreyLists) {
    LaneSpans holes;
    holes[1].push_back(Span(26, 4));  // ground lane 2
    holes[6].push_back(Span(26, 4));  // storey lane 2
    Road storey = TileAt(28);
    storey.SetStorey(true);
    storey.SetHide(holes);
    EXPECT_EQ(Sorted(storey.HiddenCells()), (std::vector<int>{2, 7, 12, 17}));
}

// A three-row bump starting at 26.5 ends at 29.5 and so touches the row from z 29 to 30 as well;
// the profile is used up by then and gives 0. Cell numbers start at 1 and CellHeights at 0, hence
// the - 1 in the lookup.
TEST(RoadTileTest, BumpRowsFromTheNearEnd) {
    struct Case {
        float start;
        std::vector<float> raises;  // near-end rows 0..3 of lane 2
    } cases[] = {
        {26.f, {0.3f, 0.6f, 0.3f, 0.f}},
        {26.5f, {0.3f, 0.6f, 0.3f, 0.f}},  // four rows touched, the fourth beyond the profile
    };
    for (const Case& c : cases) {
        LaneSpans bumps;
        bumps[1].push_back(Span(c.start, 3));
        Road road = TileAt(28);
        road.SetHeight(bumps);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(road.CellHeights()[static_cast<size_t>(Road::CellOf(2, i) - 1)], c.raises[static_cast<size_t>(i)])
                << c.start << " row " << i;
    }
}

TEST(RoadTileTest, HeightAndHoleLanesAreHalfALaneApart) {
    LaneSpans bumps;
    bumps[2].push_back(Span(26, 4));  // lane 3 raised
    LaneSpans holes;
    holes[1].push_back(Span(26, 4));  // lane 2 hidden
    Road road = TileAt(28);
    road.SetHide(holes);
    road.SetHeight(bumps);
    // For heights, x -0.4 counts as lane 3, whose middle is x 0; for holes the same point still
    // belongs to lane 2, probed elsewhere at x -1.
    engine::Vec3 p(-0.4f, 0.f, 29.5f);
    EXPECT_GT(road.GetCurHeight(p), 0.f);  // lane 3
    EXPECT_TRUE(road.IsHide(p));           // lane 2
    // Both spans start at z 26, yet a point exactly on the tile's near edge reads neither the bump
    // nor the hole.
    engine::Vec3 start(0.f, 0.f, 26.f);
    EXPECT_EQ(road.GetCurHeight(start), 0.f);
    EXPECT_FALSE(road.IsHide(engine::Vec3(-1.f, 0.f, 26.f)));
    // Lane 5 has no bump, so the 5 m is the height of the storey itself.
    road.SetStorey(true);
    EXPECT_FLOAT_EQ(road.GetCurHeight(engine::Vec3(2.f, 0.f, 29.5f)), 5.f);
}

// SetPassing overrides holes that were already set on the tile; a revive marks tiles the same way.
TEST(RoadTileTest, PassingTileHasNoHoles) {
    LaneSpans holes;
    for (size_t k = 0; k < 5; ++k) holes[k].push_back(Span(26, 4));
    Road road = TileAt(28);
    road.SetHide(holes);
    EXPECT_TRUE(road.IsHide(engine::Vec3(0.f, 0.f, 28.f)));
    road.SetPassing();
    EXPECT_FALSE(road.IsHide(engine::Vec3(0.f, 0.f, 28.f)));
}

// The road runs 1600 ms past the last row: 10000 + 1600 = 11600 ms, or z 116, where the last tile
// is centred. The end position is one tile earlier, at 112, and the ladder object stands at the
// last tile's far edge, 116 + 2 = 118.
TEST(RoadBuildTest, GroundTilesCoverTheSong) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(0, 3, "1001"), runtest::Row(10000, 3, "1001")})));
    RoadManager& road = world.Road();
    // Without any gap the list still has two entries, the last one being the road's end.
    ASSERT_EQ(road.GapList().size(), 2u);
    EXPECT_EQ(road.GapList()[1]._Time, 11600);
    ASSERT_EQ(road.Tiles().size(), 31u);  // z -4, then 30 tiles 0..116
    EXPECT_EQ(road.Tiles().front()->Position().z, -4.f);
    EXPECT_EQ(road.Tiles().back()->Position().z, 116.f);
    EXPECT_EQ(road.GetEndPos(), 112.f);
    EXPECT_EQ(road.LadderPoint(), 116.f);
    EXPECT_EQ(road.LadderObject()->GetTransform()->LocalPosition().z, 118.f);
    engine::Transform* colliders = road.ColliderObject()->GetTransform();
    for (const char* name : {"AirWallLeft", "AirWallRight", "GameOver", "GameBottomCollider"})
        EXPECT_TRUE(colliders->Find(name)) << name;
}

// Times near the int limit overflowed the road's arithmetic; times no song reaches are left
// out with an error and the rest of the chart is built.
TEST(RoadBuildTest, RowsTimedOutsideASongAreLeftOut) {
    // The outside row carries a gap marker, so keeping it would change the gap count as well as
    // the road's length. 10800001 ms is 1 ms over three hours.
    for (int outside : {2147483000, std::numeric_limits<int>::max(), 10800001, -1, std::numeric_limits<int>::min()}) {
        // Must exist before Build runs, or the error would be logged with nothing capturing it.
        game::LogCapture log;
        runtest::RunWorld world;
        ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(0, 3, "1001"), runtest::Row(outside, 2, "5555"),
                                                runtest::Row(10000, 3, "1001")})))
            << outside;
        EXPECT_EQ(world.Road().GapList().size(), 2u) << outside;
        EXPECT_EQ(world.Road().Tiles().size(), 31u) << outside;
        const auto lines = log.Texts();
        const std::string named = "StartTime " + std::to_string(outside);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(named) != std::string::npos; }))
            << outside;
    }
    runtest::RunWorld world;
    EXPECT_FALSE(world.Build(runtest::Chart({runtest::Row(std::numeric_limits<int>::max(), 3, "1001")})))
        << "no row left: the song is left";
}

// The fallback speed is 10 m/s, so a last row at 10000 ms gives the same 31 tiles as an explicit
// speed of 1000.
TEST(RoadBuildTest, SpeedOfZeroUsesTheDefault) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(10000, 3, "1001")}), 0));
    EXPECT_EQ(world.controller->m_ActorSpeed, 10.f);
    EXPECT_EQ(world.Road().Tiles().size(), 31u);
}

// 100000000 hundredths is 1000000 m/s, at which a 4 m tile takes 0.004 ms. A cost cut to 0 ms
// would never reach the song's end. With the 1600 ms tail the road ends at 2600 ms, so at 1 ms or
// more per tile the count stays below 3000.
TEST(RoadBuildTest, TinySpeedStillEnds) {
    runtest::RunWorld world;
    // 1 cm/s: each tile would cost hundreds of seconds; a huge speed makes costs below 1 ms.
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(1000, 3, "1001")}), 100000000));
    EXPECT_GT(world.Road().Tiles().size(), 2u);
    EXPECT_LT(world.Road().Tiles().size(), 3000u);
}

// Two 5555 cells bound a gap across the road, even when they stand in different lanes: 3000 to
// 4000 ms is z 30 to 40. The probes sit half a metre either side of both edges.
TEST(RoadBuildTest, GapHidesTheGroundAndGetsASwing) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(3000, 1, "5555"), runtest::Row(4000, 4, "5555"),
                                            runtest::Row(8000, 3, "1001")})));
    RoadManager& road = world.Road();
    ASSERT_EQ(road.GapList().size(), 4u);
    EXPECT_EQ(road.GapList()[1]._Type, RoadType::RoadType_None);
    EXPECT_EQ(road.GapList()[1]._Time, 3000);
    for (float x : {-2.f, 0.f, 2.f}) {
        EXPECT_FALSE(road.FindRoadHide(engine::Vec3(x, 0.f, 29.5f), false));
        EXPECT_TRUE(road.FindRoadHide(engine::Vec3(x, 0.f, 30.5f), false));
        EXPECT_TRUE(road.FindRoadHide(engine::Vec3(x, 0.f, 39.5f), false));
        EXPECT_FALSE(road.FindRoadHide(engine::Vec3(x, 0.f, 40.5f), false));
    }
    auto swings = world.ItemsOf(20100);
    ASSERT_EQ(swings.size(), 1u);
    EXPECT_EQ(swings[0]->GetPosZ(), 30.f);
    // The swing's data is a z 1.5 m past the far edge of the gap: 40 + 1.5.
    EXPECT_EQ(*swings[0]->GetData<float>(), 41.5f);
}

// The first two markers make a closed gap. The third opens one at z 30 that has no partner, so it
// lasts to the road's end at 4000 + 1600 = 5600 ms; z 50.5 is past the last row and still hidden.
TEST(RoadBuildTest, GapLeftOpenRunsToTheEnd) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(1000, 1, "5555"), runtest::Row(2000, 1, "5555"),
                                            runtest::Row(3000, 2, "5555"), runtest::Row(4000)})));
    const auto& gaps = world.Road().GapList();
    ASSERT_EQ(gaps.size(), 5u);
    EXPECT_EQ(gaps[3]._Type, RoadType::RoadType_None);
    EXPECT_EQ(gaps[4]._Time, 5600);
    EXPECT_TRUE(world.Road().FindRoadHide(engine::Vec3(0.f, 0.f, 50.5f), false));
}

// Two 6666 cells bound a storey stretch, here z 100 to 200 or 201. 100 m takes 25 tiles, the first
// centred at 102; 101 m needs a 26th, centred at 202, whose last row from z 203 already lies in
// the hole behind the storey. The lone marker at 30000 makes no second stretch.
TEST(RoadBuildTest, StoreyStretchTilesAndItsEnd) {
    struct Case {
        int end;
        size_t storeyTiles;
        float hiddenFrom;  // first z of the storey's end hole that a tile holds, or 0
    } cases[] = {{20000, 25, 0.f}, {20100, 26, 203.f}};
    for (const Case& c : cases) {
        runtest::RunWorld world;
        ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(10000, 6, "6666"), runtest::Row(c.end, 6, "6666"),
                                                runtest::Row(30000, 9, "6666"), runtest::Row(31000)})));
        RoadManager& road = world.Road();
        ASSERT_EQ(road.StoreyStretches().size(), 1u);
        std::vector<float> storeyZ;
        for (const auto& tile : road.Tiles())
            if (tile->IsStorey()) storeyZ.push_back(tile->Position().z);
        ASSERT_EQ(storeyZ.size(), c.storeyTiles) << c.end;
        EXPECT_EQ(storeyZ.front(), 102.f);
        EXPECT_TRUE(road.IsInHeightRoad(engine::Vec3(0.f, 0.f, 150.f)));
        EXPECT_FLOAT_EQ(road.FindRoadHeight(engine::Vec3(0.f, 0.f, 150.f), true), 5.f);
        if (c.hiddenFrom > 0.f) {
            EXPECT_FALSE(road.FindRoadHide(engine::Vec3(0.f, 0.f, c.hiddenFrom - 0.5f), true));
            EXPECT_TRUE(road.FindRoadHide(engine::Vec3(0.f, 0.f, c.hiddenFrom + 0.5f), true));
        }
        // No storey tile reaches z 260, and a missing tile counts as hidden.
        EXPECT_TRUE(road.FindRoadHide(engine::Vec3(0.f, 0.f, 260.f), true));
        // c.end / 100 is the z of the storey's end. Beyond it the height comes down from 5: 2.75
        // after 10 m and 0 after 25 m.
        EXPECT_FLOAT_EQ(road.GetNoneHeitht(static_cast<float>(c.end) / 100.f + 10.f), 2.75f);
        EXPECT_EQ(road.GetNoneHeitht(static_cast<float>(c.end) / 100.f + 25.f), 0.f);
    }
}

// A 9999 hole lasts until the next row, so those at 1000 and 1500 join into z 10 to 20. 7777 works
// in pairs within a lane: lane 4 gets a bump, while the single marker in lane 5 has no end.
TEST(RoadBuildTest, ConsecutiveHolesJoinAndOpenBumpRaisesNothing) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(1000, 2, "9999"), runtest::Row(1500, 2, "9999"),
                                            runtest::Row(2000, 4, "7777"), runtest::Row(2300, 4, "7777"),
                                            runtest::Row(3000, 5, "7777"), runtest::Row(4000)})));
    RoadManager& road = world.Road();
    EXPECT_TRUE(road.FindRoadHide(engine::Vec3(-1.f, 0.f, 10.5f), false));
    EXPECT_TRUE(road.FindRoadHide(engine::Vec3(-1.f, 0.f, 19.5f), false));
    EXPECT_FALSE(road.FindRoadHide(engine::Vec3(-1.f, 0.f, 20.5f), false));
    // The lane-4 bump from z 20 to z 23 has three rows.
    EXPECT_FLOAT_EQ(road.FindRoadHeight(engine::Vec3(1.f, 0.f, 20.5f), false), 0.3f);
    EXPECT_FLOAT_EQ(road.FindRoadHeight(engine::Vec3(1.f, 0.f, 21.5f), false), 0.6f);
    EXPECT_FLOAT_EQ(road.FindRoadHeight(engine::Vec3(1.f, 0.f, 22.5f), false), 0.3f);
    EXPECT_EQ(road.FindRoadHeight(engine::Vec3(2.f, 0.f, 30.5f), false), 0.f);
}

// The gap covers z 30 to 40. The runner dies at z 36 and returns at 16, so the gap tile between
// the two is filled, while the one at 38.5 keeps its hole.
TEST(RoadBuildTest, ReviveFillsTheRoadBehindTheRunner) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(3000, 1, "5555"), runtest::Row(4000, 1, "5555"),
                                            runtest::Row(9000)})));
    RoadManager& road = world.Road();
    world.Runner().Place({0.f, 0.f, 28.f});
    world.controller->Step(0.f);  // view pass: the gap tiles are shown with their holes
    const Road* gapTile = road.FindTile(34.f, false);
    ASSERT_TRUE(gapTile && gapTile->Object());
    // Cell 13 is lane 3 in the second row from the near end, so it lies in the gap and is switched
    // off.
    EXPECT_FALSE(gapTile->Object()->GetTransform()->Find("13")->GetGameObject()->ActiveSelf());

    world.Runner().Place({0.f, 0.f, 36.f});
    world.controller->PlayerDeadCallback(true);
    EXPECT_EQ(world.flow.deaths, std::vector<bool>{true});
    // Set before Revive, because the fake runner's own Revive moves it to this point.
    world.Runner().revivePoint = {0.f, 0.f, 16.f};
    world.controller->Revive();
    EXPECT_TRUE(gapTile->IsPassing());
    EXPECT_FALSE(road.FindRoadHide(engine::Vec3(0.f, 0.f, 34.f), false));
    ASSERT_TRUE(gapTile->Object());
    engine::Transform* tile = gapTile->Object()->GetTransform();
    // The fill has to reach the tile's scene object as well as the lookup, so its cell and the
    // pieces of both groups must be active again.
    EXPECT_TRUE(tile->Find("13")->GetGameObject()->ActiveSelf());
    for (const char* piece : {"BianKuang1/1", "BianKuang1/4", "BianKuang2/1", "BianKuang2/4"})
        EXPECT_TRUE(tile->Find(piece)->GetGameObject()->ActiveSelf()) << piece;
    // Beyond the death point the gap is still there.
    EXPECT_FALSE(road.FindTile(38.5f, false)->IsPassing());
}

// The indexed lookup the map build uses must find exactly what a pass over every span finds,
// in the same order, including long spans that reach past many short ones and inverted ones.
TEST(IntervalIndexTest, FindsWhatAPlainLoopFindsInOrder) {
    // The fixed seed repeats the same number sequence on each run, so a mismatch can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> start(-50.f, 500.f);
    std::uniform_real_distribution<float> length(-3.f, 12.f);
    for (int round = 0; round < 20; ++round) {
        std::vector<engine::Rect> spans;
        IntervalIndex index;
        for (int i = 0; i < 200; ++i) {
            // Six of the 200 spans, i = 0, 37 and so on up to 185, are 150 m long. The others run
            // from -3 to 12, and a negative length puts the end before the start.
            float l = i % 37 == 0 ? 150.f : length(random);
            spans.push_back(engine::Rect{0.f, start(random), 1.f, l});
            // Added in vector order, so the numbers the index hands back are positions in spans.
            index.Add(spans.back().y, spans.back().YMax());
        }
        index.Build();
        for (int q = 0; q < 50; ++q) {
            engine::Rect query{0.f, start(random), 1.f, 4.f};
            std::vector<size_t> expected, found;
            for (size_t i = 0; i < spans.size(); ++i)
                if (Overlaps(spans[i], query)) expected.push_back(i);
            // Candidates may include spans that do not overlap, so they pass the same Overlaps
            // check as in the plain loop. A span that is missed, repeated or out of order makes
            // the two vectors differ.
            index.ForEachCandidate(query.y, query.YMax(), [&](size_t i) {
                if (Overlaps(spans[i], query)) found.push_back(i);
            });
            EXPECT_EQ(found, expected);
        }
    }
}

#include <gtest/gtest.h>

#include "RunTestWorld.h"

namespace {

// Dropping the map's items tells the sweep and the magnet at once, not at the next build.
TEST(ItemDrop, ResourceLoadRunsTheDropHookBeforeTheItemsGo) {
    runtest::RunWorld world;
    ASSERT_TRUE(world.Build(runtest::Chart({runtest::Row(1000, 3, "1001"), runtest::Row(2000, 2, "1010")})));
    size_t itemsAtHook = 99;
    int calls = 0;
    game::ItemFunction::Instance().resetItemLevel = [&] {
        ++calls;
        itemsAtHook = world.Items().Items().size();
    };
    game::ItemManager::Instance().ResourceLoad();
    EXPECT_EQ(calls, 1);
    EXPECT_GT(itemsAtHook, 0u);
    EXPECT_TRUE(world.Items().Items().empty());
}

}  // namespace

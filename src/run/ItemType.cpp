/*
 * Holds the fixed table of item kinds that the item manager walks to register templates and fill
 * pools, and the test for doors that count. The table is built once, on first use, and shared as a
 * span.
 */
#include "run/ItemType.h"

#include <vector>

namespace game {

// The range 1401 to 1503 covers both pattern groups in one test; 1303 or 1601 falls outside.
bool IsCountedDoor(ItemType type) {
    int id = Id(type);
    return id == 1301 || id == 1302 || (id >= 1401 && id <= 1503) || (id >= 2001 && id <= 2024);
}

namespace {

std::vector<ItemKindInfo> BuildTable() {
    std::vector<ItemKindInfo> t;
    auto add = [&](int id, const char* name, bool active, int preload, bool always = false) {
        t.push_back({static_cast<ItemType>(id), name, active, preload, always});
    };
    add(1001, "Money1", false, 10);
    add(1002, "Money2", false, 10);
    add(1003, "Money3", false, 10);
    add(1004, "Money4", false, 10);
    add(1005, "Money5", false, 5);
    add(1006, "Money6", false, 5);
    // The level money takes its look by name (the money-level sweep); its pools are the looks'.
    add(1010, "", false, 0);
    add(1011, "", false, 0);
    add(1101, "Box", true, 5);
    add(1102, "Jerrican", true, 5);
    add(1103, "Barrier", true, 5);
    add(1104, "Saw", false, 4);
    add(1105, "SawLong", false, 4);
    add(1106, "Tax", true, 4);
    add(1107, "Body_Thief", false, 4);
    add(1201, "Hair", true, 3);
    // These share the template, and so the pool, of 1201; preload 0 leaves the filling to the
    // manager.
    for (int id = 1202; id <= 1205; ++id) add(id, "Hair", true, 0);
    add(1301, "Drop2", true, 2, true);
    add(1302, "Drop3", true, 2, true);
    for (int id = 1401; id <= 1403; ++id) add(id, "Drop2", true, 0);
    for (int id = 1501; id <= 1503; ++id) add(id, "Drop3", true, 0);
    add(1601, "GamblingMachine", true, 1);
    add(1602, "Magnet", true, 1);
    // Odd ids take the first look and even ones the second. Only 2001 and 2002 preload, because
    // the pools go by name and serve the other 22 ids too.
    for (int id = 2001; id <= 2024; ++id) {
        bool blue = id % 2 == 1;
        add(id, blue ? "Drop_Special1" : "Drop_Special2", true, id <= 2002 ? 2 : 0, id <= 2002);
    }
    add(8888, "Trap", true, 7);
    add(20000, "Stairs", true, 10);
    add(20001, "LadderMoney", true, 15, true);
    add(20002, "Stairs2", true, 4);
    add(20003, "ElevatorStair", true, 0);
    add(20010, "RoadSign", true, 0);
    add(20011, "RoadSign2", true, 0);
    add(20100, "Swing", true, 1);
    add(30000, "DropSign", true, 2);
    return t;
}

}  // namespace

std::span<const ItemKindInfo> ItemKindTable() {
    // Static, so the spans handed out stay valid.
    static const std::vector<ItemKindInfo> table = BuildTable();
    return table;
}

// First the four looks of 1010, then those of 1011; this is not their order by level.
std::span<const char* const> LevelMoneyLookNames() {
    static const char* const names[] = {"Money1", "Money4", "Money6", "Money8",
                                        "Money2", "Money5", "Money7", "Money9"};
    return names;
}

}  // namespace game

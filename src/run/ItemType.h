#pragma once

#include <span>
#include <string>

namespace game {

// The item kinds of the road by chart id. Ids named *Max only bound ranges.
enum class ItemType : int {
    Item_None = 0,
    Item_Money1 = 1001,
    Item_Money2 = 1002,
    Item_Money3 = 1003,
    Item_Money4 = 1004,
    Item_Money5 = 1005,
    Item_Money6 = 1006,
    Item_Money10 = 1010,
    Item_Money11 = 1011,
    Item_MoneyMax = 1099,
    Item_Raillng1 = 1101,
    Item_Raillng2 = 1102,
    Item_Raillng3 = 1103,
    Item_Raillng4 = 1104,
    Item_Raillng5 = 1105,
    Item_Raillng6 = 1106,
    Item_Raillng7 = 1107,
    Item_RaillngMax = 1199,
    Item_Hair1 = 1201,
    Item_Hair2 = 1202,
    Item_Hair3 = 1203,
    Item_Hair4 = 1204,
    Item_Hair5 = 1205,
    Item_HairMax = 1299,
    Item_DropNum1 = 1301,
    Item_DropNum2 = 1302,
    Item_DropPattern1 = 1401,
    Item_DropPattern2 = 1402,
    Item_DropPattern3 = 1403,
    Item_DropPattern4 = 1501,
    Item_DropPattern5 = 1502,
    Item_DropPattern6 = 1503,
    Item_GamblingMachine = 1601,
    Item_Magnet = 1602,
    Item_DropSpecial_Blue1 = 2001,
    Item_DropSpecial_Green1 = 2002,
    Item_DropSpecial_Blue12 = 2023,
    Item_DropSpecial_Green12 = 2024,
    Item_DropMax = 2025,
    Item_Trap = 8888,
    Item_Ladder = 20000,
    Item_LadderMoney = 20001,
    Item_LadderHeight = 20002,
    Item_LadderHeight2 = 20003,
    Item_RoadSign = 20010,
    Item_RoadSign2 = 20011,
    Item_Swing = 20100,
    Item_DropSign = 30000,
};

inline int Id(ItemType type) { return static_cast<int>(type); }
inline bool InRange(ItemType type, int lo, int hi) { return Id(type) >= lo && Id(type) <= hi; }
// Ids up to 1099 are money.
inline bool IsMoneyKind(ItemType type) { return Id(type) <= Id(ItemType::Item_MoneyMax); }
// Blue special doors: the odd ids 2001 to 2023.
inline bool IsBlueDoor(ItemType type) { return InRange(type, 2001, 2023) && Id(type) % 2 == 1; }
// Doors that count towards the flow manager's door total.
bool IsCountedDoor(ItemType type);

// One registered kind: its template name under "Item/", whether a parked object stays active,
// and how many objects its pool gets at build time.
struct ItemKindInfo {
    ItemType type;
    std::string templateName;
    bool parkedActive;
    int preload;
    bool preloadAlways;  // filled whether or not the map holds the kind
};

// The kinds that create items, in table order.
std::span<const ItemKindInfo> ItemKindTable();
// Extra looks of the level money, pooled by name only.
std::span<const char* const> LevelMoneyLookNames();

}  // namespace game

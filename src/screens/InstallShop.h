#pragma once

#include "screens/NamedWindows.h"

namespace game {

// Registers the shop's components and queues the diamond offer for short purchases.
// InstallScreens calls it.
void InstallShopScreens();
// The shop's windows (shop, diamond offer, level reward, store) by name.
NamedWindowTable ShopWindowsByName();

}  // namespace game

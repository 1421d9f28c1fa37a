#pragma once

namespace game {

// Makes the shop's windows (shop, diamond offer, level reward, store) known by name to the
// run's generic window calls and queues the diamond offer for short purchases.
// InstallScreens calls it.
void InstallShopScreens();

}  // namespace game

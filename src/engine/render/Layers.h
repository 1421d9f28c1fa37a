#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers. Built-ins: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; the rest are unnamed until the game sets them.
// Masks are 32-bit: bit n stands for layer n.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    // -1 for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a layer 8..31 (built-ins 0..7 are fixed); false and an error otherwise.
    static bool SetLayerName(int layer, std::string name);
    // Bits of the named layers; unknown names are skipped with a warning.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Bit(int layer) {
        return (layer >= 0 && layer < kLayerCount) ? (1u << layer) : 0u;
    }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
    // Restores the built-in names only (tests).
    static void ResetNames();
};

}  // namespace engine

/*
 * Keeps one process-wide table of layer names and turns names into layer numbers and bit masks by
 * scanning it. Renaming runs the same lookup first, so two layers cannot end up with the same
 * non-empty name.
 */
#include "engine/render/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFirstUserLayer = 8;

std::array<std::string, LayerMask::kLayerCount> BuiltinNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// Layer names are project-wide configuration, like the layer numbers themselves.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltinNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty strings, so without this check an empty name would match
    // layer 3, the first unnamed one.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < kFirstUserLayer || layer >= kLayerCount) {
        Log::Error("LayerMask: layer " + std::to_string(layer) + " cannot be renamed (user layers are 8..31)");
        return false;
    }
    // An empty name finds nothing here, so it is accepted and leaves the layer unnamed. Giving a
    // layer the name it already has is accepted too.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask: the name \"" + name + "\" is already layer " + std::to_string(existing));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: unknown layer \"" + std::string(name) + "\"");
            continue;
        }
        // "Water" and "UI" set bits 4 and 5, giving 16 + 32 = 48.
        mask |= Bit(layer);
    }
    return mask;
}

void LayerMask::ResetNames() { Names() = BuiltinNames(); }

}  // namespace engine

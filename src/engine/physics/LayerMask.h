#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Masks are signed 32-bit and a layer counts only when `(mask & 1 << layer) >= 1`, so the bit of
// layer 31 (which makes the value negative) never counts. The game's masks rely on this.
constexpr bool LayerInMask(int32_t mask, int layer) {
    if (layer < 0 || layer > 31) return false;
    return (mask & static_cast<int32_t>(uint32_t{1} << layer)) >= 1;
}

constexpr int32_t kAllLayersMask = -1;

// Which pairs of layers interact (contacts and triggers). All pairs interact by default; the
// matrix is symmetric. Ray casts use masks instead.
class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(~uint32_t{0}); }
    // Out-of-range layers are logged and ignored.
    void SetInteracts(int layerA, int layerB, bool interacts);
    bool Interacts(int layerA, int layerB) const {
        if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
        return (rows_[layerA] >> layerB) & 1u;
    }
    void Reset() { rows_.fill(~uint32_t{0}); }

private:
    std::array<uint32_t, 32> rows_{};
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Room for the renderer backend to keep its GPU copy of an asset (buffer, texture) next
// to the asset itself, so it goes away with it. The core never reads it. The backend
// re-uploads when the asset's Version() differs from uploadedVersion.
struct GpuSlot {
    std::shared_ptr<void> data;
    uint64_t uploadedVersion = 0;
};

}  // namespace engine

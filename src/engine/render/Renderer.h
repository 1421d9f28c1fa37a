#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;

enum class RendererKind { Mesh, Sprite, Text, Particles, Trail, Line };
inline constexpr int kRendererKindCount = 6;

// Something the renderer draws: materials, per-renderer overrides and sort keys.
// Enabled renderers of active objects are listed in the RenderWorld, so the renderer never
// walks the scene tree. Subclasses hook OnRendererEnable/OnRendererDisable instead of
// OnEnable/OnDisable, which keep the list right.
class Renderer : public Component {
public:
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    RendererKind Kind() const { return kind_; }

    void OnEnable() final;
    void OnDisable() final;

    // Shared materials: edits reach every renderer using them.
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of slot 0 (made on first call, then reused). With no material
    // it starts from the library default, so the result is never null.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    bool IsInstanceMaterial(size_t slot) const { return slot < instanced_.size() && instanced_[slot]; }

    // Overrides applied at draw time over the materials (no copy, batching preserved).
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return block_; }
    bool HasPropertyBlock() const { return !block_.Empty(); }
    void ClearPropertyBlock() { block_.Clear(); }

    // Within a sorting layer, higher orders draw later (on top) among transparent items.
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Kept for authored data; the renderer draws no shadows.
    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool on) { castShadows_ = on; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

    // The object's layer, for camera culling masks.
    int Layer() const;
    // World-space box around what is drawn (for culling and text layout estimates).
    virtual Bounds WorldBounds() const;

protected:
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

private:
    friend class RenderWorld;
    RendererKind kind_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    int worldSlot_ = -1;
};

// The per-frame view the renderer backend reads: enabled renderers by kind and enabled
// cameras. Kept up to date by OnEnable/OnDisable, so a query costs nothing per object.
class RenderWorld final : public EngineSystem {
public:
    static RenderWorld& Instance();  // of the running engine
    static RenderWorld* Find();      // null when no engine runs

    const std::vector<Renderer*>& Renderers(RendererKind kind) const {
        return renderers_[static_cast<size_t>(kind)];
    }
    size_t RendererCount() const;
    template <class F>
    void ForEachRenderer(F&& f) const {
        for (const auto& list : renderers_)
            for (Renderer* r : list) f(*r);
    }
    // Renderers the camera draws (its culling mask against each object's layer).
    std::vector<Renderer*> VisibleTo(const Camera& camera) const;

    // Enabled cameras in enable order (Camera::AllCameras() sorts them by depth).
    const std::vector<Camera*>& Cameras() const { return cameras_; }

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);

private:
    std::array<std::vector<Renderer*>, kRendererKindCount> renderers_;
    std::vector<Camera*> cameras_;
};

}  // namespace engine

/*
 * Tracks which renderers and cameras are enabled, and hands out shared or per-renderer materials.
 * Enabling a renderer puts a raw, non-owning pointer into the RenderWorld list for its kind, and
 * disabling takes it out through the slot index stored in the renderer itself. Materials stay
 * shared until GetMaterial or GetMaterials clones them, with a flag per slot recording which ones
 * are already private copies.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

// ---- Renderer ----

void Renderer::OnEnable() {
    RenderWorld::Instance().Add(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    // Find() gives null once the engine is gone, so a late disable skips the list but still runs
    // the subclass hook.
    if (RenderWorld* world = RenderWorld::Find()) world->Remove(*this);
    OnRendererDisable();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        // The new material is shared again, so the next GetMaterial clones it rather than handing
        // out the shared one for editing.
        instanced_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials_.empty()) SetSharedMaterial(nullptr);
    if (!instanced_[0]) {
        std::shared_ptr<Material> source = materials_[0] ? materials_[0] : MaterialLibrary::Instance().Default();
        materials_[0] = source->Clone();
        instanced_[0] = true;
    }
    return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    // Unlike GetMaterial, this adds no slot: an empty list stays empty, while a null slot becomes
    // a clone of the default.
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (instanced_[i]) continue;
        std::shared_ptr<Material> source = materials_[i] ? materials_[i] : MaterialLibrary::Instance().Default();
        materials_[i] = source->Clone();
        instanced_[i] = true;
    }
    return materials_;
}

int Renderer::Layer() const {
    GameObject* object = GetGameObject();
    return object ? object->Layer() : 0;
}

Bounds Renderer::WorldBounds() const {
    Transform* t = GetTransform();
    return {t ? t->Position() : Vec3(0.f), Vec3(0.f)};
}

// ---- RenderWorld ----

RenderWorld& RenderWorld::Instance() { return Engine::Instance().GetOrAddSystem<RenderWorld>(); }

RenderWorld* RenderWorld::Find() { return Engine::Exists() ? &Instance() : nullptr; }

size_t RenderWorld::RendererCount() const {
    size_t n = 0;
    for (const auto& list : renderers_) n += list.size();
    return n;
}

void RenderWorld::Add(Renderer& renderer) {
    if (renderer.worldSlot_ >= 0) return;
    auto& list = renderers_[static_cast<size_t>(renderer.Kind())];
    renderer.worldSlot_ = static_cast<int>(list.size());
    list.push_back(&renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
    if (renderer.worldSlot_ < 0) return;
    auto& list = renderers_[static_cast<size_t>(renderer.Kind())];
    size_t slot = static_cast<size_t>(renderer.worldSlot_);
    // Swap-remove: draw order comes from sorting, not from this list.
    if (slot < list.size() && list[slot] == &renderer) {
        // Removing A from [A, B, C] moves C into slot 0 and leaves [C, B]; C's stored slot must
        // follow, or its own removal would miss it.
        list[slot] = list.back();
        list[slot]->worldSlot_ = static_cast<int>(slot);
        list.pop_back();
    }
    // Reset last: when the renderer was itself the final entry, the swap above has just written
    // its slot again.
    renderer.worldSlot_ = -1;
}

void RenderWorld::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderWorld::Remove(Camera& camera) {
    // Erase-remove keeps the remaining cameras in enable order, which a swap-remove would not.
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

std::vector<Renderer*> RenderWorld::VisibleTo(const Camera& camera) const {
    std::vector<Renderer*> out;
    ForEachRenderer([&](Renderer& r) {
        if (camera.SeesLayer(r.Layer())) out.push_back(&r);
    });
    return out;
}

}  // namespace engine

/*
 * Keeps a graphic's mesh current lazily: property changes only raise a dirty flag, and the next
 * Mesh() call does the work once, however many changes came before. A rebuild clears the mesh,
 * lets OnPopulateMesh fill it, runs the enabled modifiers in component order and applies grey.
 * Layout is marked separately, through LayoutRebuilder.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

void Graphic::SetColor(const Color& c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetGrey(bool on) {
    if (on == grey_) return;
    grey_ = on;
    SetVerticesDirty();
}

RectTransform* Graphic::GetRect() const { return RectOf(GetGameObject()); }

Canvas* Graphic::GetCanvas() const {
    GameObject* go = GetGameObject();
    return go ? go->GetComponentInParent<Canvas>() : nullptr;
}

void Graphic::OnEnable() {
    // The default OnPopulateMesh dereferences the rect unchecked, so one must exist before the
    // first rebuild.
    if (!GetRect()) GetGameObject()->AddComponent<RectTransform>();
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnDisable() { SetLayoutDirty(); }

void Graphic::SetLayoutDirty() {
    if (auto* rect = GetRect()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

const UIMesh& Graphic::Mesh() {
    if (meshDirty_) Rebuild();
    return mesh_;
}

void Graphic::Rebuild() {
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (const auto& c : GetGameObject()->Components())
        if (auto* modifier = dynamic_cast<IMeshModifier*>(c.get()); modifier && c->IsActiveAndEnabled())
            modifier->ModifyMesh(mesh_);
    // Grey comes last so that colours written by modifiers lose their hue too.
    if (grey_) MakeGrey(mesh_);
    meshDirty_ = false;
}

void Graphic::OnPopulateMesh(UIMesh& mesh) {
    const Rect& r = GetRect()->GetRect();
    auto v = [&](float x, float y, float u, float w) { return UIVertex{{x, y, 0.f}, color_, {u, w}}; };
    mesh.AddQuad(v(r.XMin(), r.YMin(), 0, 0), v(r.XMin(), r.YMax(), 0, 1), v(r.XMax(), r.YMax(), 1, 1),
                 v(r.XMax(), r.YMin(), 1, 0));
}

void MakeGrey(UIMesh& mesh) {
    for (auto& v : mesh.vertices) {
        // The weights add up to 1, so white stays white, while pure red (1, 0, 0) becomes 0.299 in
        // all three channels.
        float l = 0.299f * v.color.r + 0.587f * v.color.g + 0.114f * v.color.b;
        v.color = {l, l, l, v.color.a};
    }
}

}  // namespace engine::ui

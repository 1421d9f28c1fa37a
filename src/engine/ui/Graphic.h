#pragma once

#include <memory>

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Canvas;

// Components that edit a graphic's mesh after it is filled (shadows, outlines, effects).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(UIMesh& mesh) = 0;
};

// Something drawn in a canvas: owns its mesh, rebuilt lazily when marked dirty.
// Subclasses fill the mesh in OnPopulateMesh; a game component may override it too.
class Graphic : public Component, public IRectChangeListener {
public:
    Graphic() = default;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Grey mode: the mesh colours become their luminance (disabled-looking items).
    bool Grey() const { return grey_; }
    void SetGrey(bool on);
    const std::string& Material() const { return material_; }
    void SetMaterial(std::string name) { material_ = std::move(name); }

    // A multiplier on top of the colour, as selectables tint their target; not in the mesh.
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }

    RectTransform* GetRect() const;
    Canvas* GetCanvas() const;

    // The mesh in local rect space, rebuilt first if dirty.
    const UIMesh& Mesh();
    void SetVerticesDirty() { meshDirty_ = true; }
    bool MeshDirty() const { return meshDirty_; }
    void SetLayoutDirty();
    // Called as the canvas is walked each frame: a graphic whose mesh went out of date by
    // itself (text UVs on a grown glyph atlas) marks it dirty here.
    virtual void MarkDirtyIfStale() {}
    // Texture the renderer binds ("" for white).
    virtual std::string TextureKey() const { return {}; }
    // The engine texture itself, when the graphic has one (sprites of the sprite registry).
    virtual std::shared_ptr<engine::Texture> TextureRef() const { return nullptr; }
    // Shape test beyond the rect, in local rect space (alpha thresholds, circles ...).
    virtual bool IsRaycastLocationValid(Vec2 /*localPoint*/) const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

    // Draw order inside the canvas, set each time the UI system walks it.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

protected:
    // Fills `mesh` for the current rect; the default is one quad in the colour.
    virtual void OnPopulateMesh(UIMesh& mesh);

private:
    void Rebuild();

    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    bool grey_ = false;
    std::string material_;
    UIMesh mesh_;
    bool meshDirty_ = true;
    int depth_ = -1;
};

// Converts colours in place to their luminance, keeping alpha.
void MakeGrey(UIMesh& mesh);

}  // namespace engine::ui

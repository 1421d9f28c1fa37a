/*
 * Feeds a sprite and its style to BuildImageMesh and reports the sprite's size to the layout
 * system. Setters mark the mesh dirty, and those that can change the preferred size mark the
 * layout as well. RawImage skips the mesh builder and emits a single quad with its own UV window.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::ui {

void Image::SetSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
    spriteName_ = sprite_ ? sprite_->name : std::string();
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSprite(std::string_view name) {
    if (name.empty()) return SetSprite(SpritePtr());
    SpritePtr sprite = SpriteRegistry::Instance().Find(name);
    if (!sprite) Log::Error("Image: no sprite named \"" + std::string(name) + "\"");
    SetSprite(std::move(sprite));
    // Set after the other overload, which overwrites the name with the sprite's own or clears it.
    // An unknown name therefore stays readable through SpriteName() although no sprite is set.
    spriteName_ = std::string(name);
}

// Marks dirty before the caller writes through the reference, which works because the mesh is only
// rebuilt when next asked for. Don't keep the reference: a write made after that rebuild marks
// nothing.
ImageStyle& Image::EditStyle() {
    SetVerticesDirty();
    SetLayoutDirty();
    return style_;
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    // Compared after clamping, so setting 1.5 on a full image does nothing. Layout is left alone
    // because PreferredSize doesn't read the fill amount.
    if (amount == style_.fillAmount) return;
    style_.fillAmount = amount;
    SetVerticesDirty();
}

ImageMeshInput Image::MeshInput() const {
    // referencePixelsPerUnit is not assigned here and keeps the struct's default of 100.
    ImageMeshInput in;
    RectTransform* rect = GetRect();
    in.rect = rect ? rect->GetRect() : Rect{};
    in.pivot = rect ? rect->Pivot() : Vec2(0.5f);
    in.sprite = sprite_.get();
    in.type = style_.type;
    in.color = GetColor();
    in.cornerColors = style_.cornerColors;
    in.preserveAspect = style_.preserveAspect;
    in.fillCenter = style_.fillCenter;
    in.fillMethod = style_.fillMethod;
    in.fillAmount = style_.fillAmount;
    in.fillClockwise = style_.fillClockwise;
    in.fillOrigin = style_.fillOrigin;
    in.pixelsPerUnitMultiplier = style_.pixelsPerUnitMultiplier;
    return in;
}

void Image::OnPopulateMesh(UIMesh& mesh) { BuildImageMesh(MeshInput(), mesh); }

float Image::PreferredSize(int axis) const {
    if (!sprite_) return 0.f;
    float unit = UnitsPerSpritePixel(MeshInput());
    // Index axis and axis + 2 are the two opposite borders. With borders of 10 and 15 pixels and a
    // unit of 1, the preferred width is 25, since the middle can shrink to nothing.
    if (style_.type == ImageType::Sliced || style_.type == ImageType::Tiled)
        return (sprite_->border[axis] + sprite_->border[axis + 2]) * unit;
    Vec2 full = sprite_->Size() + Vec2(sprite_->padding.x + sprite_->padding.z, sprite_->padding.y + sprite_->padding.w);
    return full[axis] * unit;
}

float Image::PreferredWidth() const { return PreferredSize(0); }
float Image::PreferredHeight() const { return PreferredSize(1); }

void Image::SetNativeSize() {
    RectTransform* rect = GetRect();
    if (!sprite_ || !rect) return;
    float unit = UnitsPerSpritePixel(MeshInput());
    Vec2 full = sprite_->Size() + Vec2(sprite_->padding.x + sprite_->padding.z, sprite_->padding.y + sprite_->padding.w);
    // The anchors are brought together first, so that the size delta stands for the whole size
    // instead of an addition to a stretched span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(full * unit);
}

void RawImage::SetTexture(std::string key) {
    texture_ = std::move(key);
    SetVerticesDirty();
}

void RawImage::SetUVRect(const Rect& r) {
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(UIMesh& mesh) {
    const Rect& r = GetRect()->GetRect();
    const Color& c = GetColor();
    auto v = [&](float x, float y, float u, float w) { return UIVertex{{x, y, 0.f}, c, {u, w}}; };
    mesh.AddQuad(v(r.XMin(), r.YMin(), uvRect_.XMin(), uvRect_.YMin()), v(r.XMin(), r.YMax(), uvRect_.XMin(), uvRect_.YMax()),
                 v(r.XMax(), r.YMax(), uvRect_.XMax(), uvRect_.YMax()), v(r.XMax(), r.YMin(), uvRect_.XMax(), uvRect_.YMin()));
}

}  // namespace engine::ui

#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

// How an image draws its sprite; edit through Image::EditStyle so the mesh follows.
struct ImageStyle {
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1.f;
    std::optional<std::array<Color, 4>> cornerColors;  // bottom-left, top-left, top-right, bottom-right
};

class Image : public Graphic, public ILayoutElement {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    // By registry name; an unknown name logs and leaves the image without a sprite.
    void SetSprite(std::string_view name);
    const std::string& SpriteName() const { return spriteName_; }

    const ImageStyle& Style() const { return style_; }
    ImageStyle& EditStyle();
    void SetFillAmount(float amount);
    float FillAmount() const { return style_.fillAmount; }

    std::string TextureKey() const override { return sprite_ ? sprite_->texture : std::string(); }
    std::shared_ptr<engine::Texture> TextureRef() const override { return sprite_ ? sprite_->textureRef : nullptr; }
    // The sprite's size in rect units (its borders alone for sliced and tiled images).
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    void SetNativeSize();

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    float PreferredSize(int axis) const;
    ImageMeshInput MeshInput() const;
    SpritePtr sprite_;
    std::string spriteName_;
    ImageStyle style_;
};

// A whole texture (or a UV window of it) without sprite slicing.
class RawImage : public Graphic {
public:
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string key);
    const Rect& UVRect() const { return uvRect_; }
    void SetUVRect(const Rect& r);
    std::string TextureKey() const override { return texture_; }

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui

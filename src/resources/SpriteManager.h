#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class Material;
class SpriteRenderer;
class Texture;
struct Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// A sheet of sprites registered in the engine's sprite registry as "<name>/<sprite>".
class SpriteAtlas {
public:
    SpriteAtlas() = default;
    explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    // Null, quietly, when the atlas has no sprite of that name.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName) const;

private:
    std::string name_;
};

struct BackgroundMatAndFogColor {
    std::shared_ptr<engine::Material> Mat;
    engine::Color FogColor;
};

// Images for the screens and the run by name: covers (fetched from the content system when
// no atlas has them), icons, textures and skin materials. The lists are editor values.
class SpriteManager : public MonoSingleton<SpriteManager> {
public:
    using MonoSingleton<SpriteManager>::Find;  // beside the atlas lookup of the same name
    void Awake() override;

    void SetCoverImage(engine::ui::Image* image, const std::string& name);
    void SetCoverImage(engine::SpriteRenderer* renderer, const std::string& name);
    void SetSceneIconImage(engine::ui::Image* image, const std::string& name);
    void SetStoreImage(engine::ui::Image* image, const std::string& name, bool isNativeSize);
    void SetRewardIcon(engine::ui::Image* image, const std::string& name);
    void SetActorImage(engine::ui::Image* image, const std::string& name);
    void SetIAPImage(engine::ui::Image* image, const std::string& name);
    std::shared_ptr<engine::Texture> GetTexture(const std::string& name) const;
    std::shared_ptr<engine::Material> GetSkinMaterial(const std::string& name) const;

    // Fills BackgroundMatDic from _backgourndMats and _backgroundColorDatas; run on waking.
    void BuildBackgroundTable();

    std::shared_ptr<engine::Sprite> m_default_cover;
    std::vector<SpriteAtlas> m_coverSprites;
    std::vector<SpriteAtlas> m_sceneIconSprites;
    std::vector<SpriteAtlas> m_actorSprites;
    std::vector<SpriteAtlas> m_iapIconSprites;
    std::vector<SpriteAtlas> m_StoreSprites;
    std::vector<SpriteAtlas> m_RewardIconSprites;
    std::unordered_map<int, BackgroundMatAndFogColor> BackgroundMatDic;
    std::vector<std::shared_ptr<engine::Material>> _backgourndMats;
    std::vector<engine::Color> _backgroundColorDatas;
    std::vector<std::shared_ptr<engine::Texture>> m_TextureLst;
    std::vector<std::shared_ptr<engine::Material>> m_SkinMaterialLst;

private:
    static std::shared_ptr<engine::Sprite> Find(const std::vector<SpriteAtlas>& atlases, const std::string& name);
    // A cover fetched for a target applies only while it is still the target's latest
    // request: a reused list card must not show an older song's picture.
    template <class Target>
    void FetchCover(Target* target, const std::string& name);

    std::unordered_map<const void*, std::string> pendingCovers_;
};

// Registers the layer's components with their editor fields (templates and scenes).
void RegisterResourceComponents();

}  // namespace game

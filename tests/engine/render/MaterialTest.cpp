/*
 * Checks how materials, textures and sprites are shared, copied, loaded and dropped. Renderers
 * hold either a shared material or an instance of their own, and may carry a property block on
 * top. The library tests write JSON through the environment's assets and then ask for the material
 * by name, which has to happen in that order because results are cached. Textures and sprites come
 * from code, from atlases or from a static loader hook; tests that install a hook clear it before
 * they end.
 */
#include <gtest/gtest.h>

#include "RenderTestEngine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    rendertest::RenderEngine env;
};

TEST_F(MaterialTest, SharedEditsReachAllRenderersInstanceEditsOnlyOne) {
    auto shared = MaterialLibrary::Instance().Get("Lit");
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Both renderers point at the same object, so the edit is visible through b without another
    // call.
    shared->SetMainColor(Color(1, 0, 0));
    EXPECT_EQ(b->SharedMaterial()->MainColor(), Color(1, 0, 0));

    // GetMaterial swaps a's slot to a private copy on the first call; code that only wants to read
    // should use SharedMaterial, which makes no copy.
    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->GetMaterial(), own) << "the instance is made once";
    EXPECT_TRUE(a->IsInstanceMaterial(0));
    // The suffix marks the copy, while SourceName still leads back to the material it came from.
    EXPECT_EQ(own->Name(), "Lit (Instance)");
    EXPECT_EQ(own->SourceName(), "Lit");
    EXPECT_EQ(own->MainColor(), Color(1, 0, 0)) << "the copy starts from the shared values";
    own->SetMainColor(Color(0, 1, 0));
    // Edits do not flow back: the shared material stays red, and b still uses it.
    EXPECT_EQ(shared->MainColor(), Color(1, 0, 0));
    EXPECT_EQ(b->SharedMaterial(), shared);

    // No material at all: the instance comes from the default, never null.
    auto* c = GameObject::Create("C")->AddComponent<MeshRenderer>();
    ASSERT_NE(c->GetMaterial(), nullptr);
    EXPECT_EQ(c->GetMaterial()->Shader(), "Lit");
}

TEST_F(MaterialTest, PropertyKindsFallbacksAndVersions) {
    Material m("Toon");
    // The version is a change counter; only its growth is checked, not the size of each step.
    uint64_t v = m.Version();
    m.SetFloat("_Steps", 3.f);
    m.SetInt("_Mode", 2);
    m.SetVector("_Offset", {1, 2, 3, 4});
    m.SetTexture(kMainTexProperty, TextureLibrary::Instance().White());
    EXPECT_GT(m.Version(), v);
    EXPECT_TRUE(m.HasFloat("_Steps"));
    EXPECT_FALSE(m.HasInt("_Steps")) << "a name holds one kind";
    EXPECT_EQ(m.GetInt("_Mode"), 2);
    EXPECT_EQ(m.GetVector("_Offset"), Vec4(1, 2, 3, 4));
    // A missing name returns the caller's fallback and is not an error here.
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7.f), 7.f);
    EXPECT_EQ(m.GetColor("_Steps"), Color::White()) << "wrong kind gives the fallback";
    EXPECT_NE(m.MainTexture(), nullptr);
    // Taken again, so that the next check covers the queue change alone.
    v = m.Version();
    m.SetRenderQueue(render_queue::kTransparent + 5);
    EXPECT_GT(m.Version(), v) << "queue changes count as changes";
    // The transparent queue is 3000, plus 5.
    EXPECT_EQ(m.RenderQueue(), 3005);
    // Without an explicit queue, the default depends on the string given to the constructor.
    EXPECT_EQ(Material("Transparent").RenderQueue(), render_queue::kTransparent);
    EXPECT_EQ(Material("Skybox").RenderQueue(), render_queue::kBackground);
}

TEST_F(MaterialTest, PropertyBlockIsPerRendererAndLeavesMaterialsAlone) {
    auto shared = MaterialLibrary::Instance().Get("Unlit");
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Values in a block belong to the renderer it is set on, so two renderers can share one
    // material and still look different.
    MaterialPropertyBlock block;
    block.SetColor(kColorProperty, Color(0, 0, 1));
    block.SetFloat("_Flash", 0.5f);
    a->SetPropertyBlock(block);

    EXPECT_TRUE(a->HasPropertyBlock());
    EXPECT_FALSE(b->HasPropertyBlock());
    EXPECT_EQ(a->GetPropertyBlock().GetColor(kColorProperty), Color(0, 0, 1));
    EXPECT_FLOAT_EQ(a->GetPropertyBlock().GetFloat("_Flash"), 0.5f);
    EXPECT_EQ(a->SharedMaterial(), shared) << "a block does not instance the material";
    // The blue colour lives only in the block; the material keeps its default white.
    EXPECT_EQ(shared->MainColor(), Color::White());
    // Changing the block after SetPropertyBlock has no effect on the renderer until it is set
    // again.
    block.SetFloat("_Flash", 1.f);
    EXPECT_FLOAT_EQ(a->GetPropertyBlock().GetFloat("_Flash"), 0.5f) << "the renderer keeps its own copy";
    a->ClearPropertyBlock();
    EXPECT_FALSE(a->HasPropertyBlock());
}

TEST_F(MaterialTest, LibraryLoadsJsonAndFallsBackOnBadNames) {
    // Each property kind has its own JSON object, and a colour may be a hex string or an array of
    // numbers. The explicit renderQueue is kept as given.
    env.assets.Write("Materials/Road.json", R"({"shader": "Toon", "renderQueue": 2100,
        "colors": {"_Color": "#FF8000", "_ShadeColor": [0.1, 0.2, 0.3]},
        "floats": {"_Steps": 3}, "ints": {"_Lane": 2}, "vectors": {"_Offset": [0, 1, 0, 0]},
        "textures": {"_MainTex": "Builtin/White"}})");
    auto road = MaterialLibrary::Instance().Get("Road");
    EXPECT_EQ(road->Shader(), "Toon");
    EXPECT_EQ(road->RenderQueue(), 2100);
    // The green byte of #FF8000 is 0x80 = 128, hence 128 / 255, about 0.502.
    EXPECT_NEAR(road->MainColor().g, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(road->GetColor("_ShadeColor"), Color(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(road->GetFloat("_Steps"), 3.f);
    EXPECT_EQ(road->GetInt("_Lane"), 2);
    EXPECT_NE(road->MainTexture(), nullptr);
    EXPECT_EQ(MaterialLibrary::Instance().Get("Road"), road) << "cached";

    env.assets.Write("Materials/Broken.json", R"({"shader": "Lit", "colors": {"_Color": "#XYZ"}, "floats": {"_A": 1}})");
    env.assets.Write("Materials/NotJson.json", "{ nope");
    // Must exist before the Get calls below, because the errors are logged while the files load.
    LogCapture log;
    auto broken = MaterialLibrary::Instance().Get("Broken");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "_Color"));
    // Only the colour that cannot be parsed is dropped, so a reader gets the fallback for it
    // instead of a wrong value.
    EXPECT_FALSE(broken->HasColor("_Color"));
    EXPECT_FLOAT_EQ(broken->GetFloat("_A"), 1.f) << "the good entries survive";
    // A file that cannot be parsed still gives a usable material with the Lit shader, never null.
    EXPECT_EQ(MaterialLibrary::Instance().Get("NotJson")->Shader(), "Lit");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "not valid JSON"));
    log.Clear();
    // An unknown name returns the default material itself, not a copy, so editing the result would
    // change the default for everyone.
    EXPECT_EQ(MaterialLibrary::Instance().Get("Nowhere"), MaterialLibrary::Instance().Default());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Nowhere"));
}

TEST_F(MaterialTest, TextureEntryMayAskForItsWrap) {
    // Each case is a JSON value for the texture entry, the wrap mode expected afterwards, and
    // whether an error should be logged.
    struct Case {
        const char* entry;
        WrapMode wrap;
        bool error;
    } cases[] = {
        {R"("Test/Stripes")", WrapMode::Clamp, false},
        {R"({"path": "Test/Stripes", "wrap": "repeat"})", WrapMode::Repeat, false},
        {R"({"path": "Test/Stripes", "wrap": "mirror"})", WrapMode::Mirror, false},
        {R"({"path": "Test/Stripes", "wrap": "spiral"})", WrapMode::Clamp, true},  // named, texture kept
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new texture replaces the previous one under the same path. The wrap is stored on the
        // texture, so a reused one would carry Mirror from the third case into the fourth, which
        // expects Clamp.
        auto stripes = Texture::Solid("Test/Stripes", 2, 2, Color(0, 0, 1));
        TextureLibrary::Instance().Add("Test/Stripes", stripes);
        // The library caches by name, so each case needs its own: Water0, Water1 and so on.
        const std::string name = "Water" + std::to_string(n++);
        // The entry is pasted in unquoted, as it is already complete JSON: a string or an object.
        env.assets.Write("Materials/" + name + ".json", std::string(R"({"textures": {"_MainTex": )") + c.entry + "}}");
        LogCapture log;
        auto water = MaterialLibrary::Instance().Get(name);
        EXPECT_EQ(water->MainTexture(), stripes);
        EXPECT_EQ(stripes->Wrap(), c.wrap);
        EXPECT_EQ(log.Contains(LogChannel::Error, "spiral"), c.error);
    }
}

TEST_F(MaterialTest, TexturesSpritesAndTheLoaderHook) {
    LogCapture log;
    // A 2 x 2 image with four bytes per pixel needs 16 bytes; three are refused with null and an
    // error.
    EXPECT_EQ(Texture::Create("bad", 2, 2, std::vector<uint8_t>(3)), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "expected 16"));

    auto tex = Texture::Solid("T", 4, 2, Color(1, 0, 0));
    uint64_t v = tex->Version();
    // The last valid pixel of a 4 x 2 texture, as x runs from 0 to 3 and y from 0 to 1. Reading
    // outside that range, as with (9, 9) below, gives clear instead of failing.
    tex->SetPixel(3, 1, Color(0, 0, 1, 0));
    EXPECT_GT(tex->Version(), v);
    EXPECT_EQ(tex->GetPixel(3, 1), Color(0, 0, 1, 0));
    EXPECT_EQ(tex->GetPixel(9, 9), Color::Clear());

    // Procedural art: opaque middle, clear corner.
    auto circle = SpriteRegistry::Instance().Get("Builtin/Circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->texture->GetPixel(32, 32).a, 1.f);
    EXPECT_FLOAT_EQ(circle->texture->GetPixel(0, 0).a, 0.f);
    auto rounded = SpriteRegistry::Instance().Get("Builtin/RoundedRect");
    EXPECT_TRUE(rounded->HasBorder());
    EXPECT_FLOAT_EQ(rounded->texture->GetPixel(0, 32).a, 1.f) << "edge middle is filled";
    EXPECT_FLOAT_EQ(rounded->texture->GetPixel(0, 0).a, 0.f) << "corner is rounded off";
    auto star = SpriteRegistry::Instance().Get("Builtin/Star");
    ASSERT_NE(star, nullptr);
    // Rows count upwards in these samples: y = 120 is near the top point and y = 12 lies in the
    // lower notch.
    const Texture& starImage = *star->texture;
    EXPECT_FLOAT_EQ(starImage.GetPixel(64, 64).a, 1.f) << "filled middle";
    EXPECT_FLOAT_EQ(starImage.GetPixel(64, 120).a, 1.f) << "the point at the top";
    EXPECT_FLOAT_EQ(starImage.GetPixel(64, 12).a, 0.f) << "the notch between the two lower points";
    EXPECT_FLOAT_EQ(starImage.GetPixel(36, 24).a, 1.f) << "the lower left point";
    EXPECT_FLOAT_EQ(starImage.GetPixel(4, 124).a, 0.f) << "clear corner";

    // The sprites are listed without a texture and belong to the atlas image. The last one would
    // span x from 48 to 80 in an image 64 wide, so it is not registered.
    SpriteRegistry::Instance().AddAtlas("icons", Texture::Solid("icons", 64, 32, Color::White()),
                                        {Sprite{"coin", nullptr, {0, 0, 32, 32}}, Sprite{"gem", nullptr, {32, 0, 32, 32}},
                                         Sprite{"outside", nullptr, {48, 0, 32, 32}}});
    // Atlas sprites are looked up as atlas name, slash, sprite name.
    auto gem = SpriteRegistry::Instance().Get("icons/gem");
    ASSERT_NE(gem, nullptr);
    // x = 32 / 64, width = 32 / 64, height = 32 / 32.
    EXPECT_EQ(gem->UvRect(), (Rect{0.5f, 0.f, 0.5f, 1.f}));
    // 32 pixels make 0.32 world units, which is 100 pixels per unit.
    EXPECT_EQ(gem->WorldSize(), Vec2(0.32f, 0.32f));
    EXPECT_EQ(SpriteRegistry::Instance().Find("icons/outside"), nullptr);

    // Unregistered names go through the backend's loader.
    int calls = 0;
    TextureLibrary::SetLoader([&](const std::string& path) -> std::shared_ptr<Texture> {
        ++calls;
        return path == "UI/Logo" ? Texture::Solid(path, 8, 8, Color::White()) : nullptr;
    });
    auto logo = SpriteRegistry::Instance().Get("UI/Logo");
    ASSERT_NE(logo, nullptr);
    // A texture with no sprite entry of its own becomes one sprite covering its full width.
    EXPECT_EQ(logo->rect.width, 8.f);
    log.Clear();
    EXPECT_EQ(SpriteRegistry::Instance().Get("UI/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "UI/Missing"));
    TextureLibrary::Instance().Get("UI/Missing");
    // One call for the logo and one for the missing path. The last Get goes to the texture library
    // directly, yet it still finds the failure remembered from the sprite lookup.
    EXPECT_EQ(calls, 2) << "a failed path is not retried";
    // The hook captures a local counter by reference, so it must be removed before that counter
    // goes out of scope.
    TextureLibrary::SetLoader(nullptr);
}

// Between songs only the loaded textures nothing else holds go; they load again on demand.
TEST_F(MaterialTest, UnusedLoadedTexturesAreDroppedAndReloaded) {
    int loads = 0;
    TextureLibrary::SetLoader([&](const std::string& path) -> std::shared_ptr<Texture> {
        ++loads;
        return Texture::Solid(path, 4, 4, Color::White());
    });
    TextureLibrary& library = TextureLibrary::Instance();
    library.Add("Made/InCode", Texture::Solid("Made/InCode", 2, 2, Color::White()));
    // Keeping the returned pointer is what protects this texture; the next Get drops its result,
    // which leaves only the library's own reference.
    std::shared_ptr<Texture> held = library.Get("Art/Held");
    library.Get("Art/Unused");
    // Returns the number of textures dropped.
    EXPECT_EQ(library.UnloadUnused(), 1u);
    EXPECT_FALSE(library.Contains("Art/Unused"));
    EXPECT_TRUE(library.Contains("Art/Held")) << "still drawn by someone";
    EXPECT_TRUE(library.Contains("Made/InCode")) << "a texture made in code cannot be loaded again";
    ASSERT_NE(library.Get("Art/Unused"), nullptr);
    // Held once and Unused twice, since dropping it means the loader has to run again.
    EXPECT_EQ(loads, 3);
    TextureLibrary::SetLoader(nullptr);
}

}  // namespace

/*
 * Checks how a palette index becomes colour on materials, trails, particles, fog and obstacle
 * blocks. Each modifier holds its own palette and target lists, and SetColor applies one palette
 * entry to them. The manager collects modifiers by their role flags during an engine step and
 * passes an index on to them, so tests set the flags first, step a frame, and then use the
 * manager. Blends run on over later frames, which is why some tests step the engine after
 * SetColor.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <memory>

#include "data/MyDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "run/ColorModifier.h"

namespace {

using namespace game;
using engine::Color;

class ColorModifierTest : public ::testing::Test {
protected:
    // The engine must exist before objects are created in it. The channel is static state that the
    // fog test changes, so it is set back for each test.
    void SetUp() override {
        engine::EngineConfig config;
        config.randomSeed = 3;
        engine = std::make_unique<engine::Engine>(config);
        manager = engine::GameObject::Create("ColorManager")->AddComponent<ModifyColorManager>();
        MyDataManager::SetChannel("default");
    }
    void TearDown() override { engine.reset(); }

    // A started modifier with the palette red, green, blue.
    ModifyColor* Modifier(const char* name = "Modifier") {
        auto* m = engine::GameObject::Create(name)->AddComponent<ModifyColor>();
        // SetColor counts keys and does not look at their times: 0 is red, 1 green, 2 blue.
        m->gradient.keys = {{0.f, Color(1, 0, 0, 1)}, {0.5f, Color(0, 1, 0, 1)}, {1.f, Color(0, 0, 1, 1)}};
        return m;
    }
    void Frame() { engine->Step(1.f / 60.f); }

    std::unique_ptr<engine::Engine> engine;
    // Borrowed from the engine, so it must not be used after TearDown.
    ModifyColorManager* manager = nullptr;
};

TEST_F(ColorModifierTest, FirstMaterialAlphaCarriesToEveryLaterTarget) {
    ModifyColor* m = Modifier();
    auto first = std::make_shared<engine::Material>();
    auto second = std::make_shared<engine::Material>();
    m->materials = {first, second};
    m->rendererColoPropertyName = {"_Color", "_TintColor"};
    // Alphas run from 0 to 255, so 128 becomes about 0.502. The second entry's 255 has no effect,
    // since its flag is off and the first alpha carries on.
    m->alphas = {128.f, 255.f};
    m->useAlphas = {true, false};
    auto* trail = engine::GameObject::Create("Trail")->AddComponent<engine::TrailRenderer>();
    auto* particles = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    m->trailRenderers = {trail};
    m->particleSystems = {particles};
    m->SetColor(1);
    const float a = 128.f / 255.f;
    EXPECT_EQ(first->GetColor("_Color"), Color(0, 1, 0, a));
    EXPECT_EQ(second->GetColor("_TintColor"), Color(0, 1, 0, a));
    EXPECT_EQ(particles->main.startColor.min, Color(0, 1, 0, a));
    EXPECT_EQ(trail->ColorAt(0.f), Color(0, 1, 0, a));
    // The trail fades out: the carried alpha holds at its start and falls to 0 at its end.
    EXPECT_EQ(trail->ColorAt(1.f), Color(0, 1, 0, 0));
}

TEST_F(ColorModifierTest, IndexBeyondThePaletteChangesNothing) {
    ModifyColor* m = Modifier();
    auto mat = std::make_shared<engine::Material>();
    mat->SetColor("_Color", Color(0.2f, 0.2f, 0.2f, 1));
    m->materials = {mat};
    m->rendererColoPropertyName = {"_Color"};
    m->alphas = {255.f};
    m->useAlphas = {false};
    // 3 is the first index past the three keys; a negative index is refused in the same way.
    for (int index : {3, 7, -1}) {
        m->SetColor(index);
        EXPECT_EQ(mat->GetColor("_Color"), Color(0.2f, 0.2f, 0.2f, 1)) << index;
    }
}

TEST_F(ColorModifierTest, MaterialsStopAtTheShortestList) {
    ModifyColor* m = Modifier();
    auto a = std::make_shared<engine::Material>();
    auto b = std::make_shared<engine::Material>();
    m->materials = {a, b};
    m->rendererColoPropertyName = {"_Color", "_Color"};
    m->alphas = {255.f};  // one alpha: only the first material is coloured
    m->useAlphas = {false, false};
    m->SetColor(2);
    EXPECT_EQ(a->GetColor("_Color"), Color(0, 0, 1, 1));
    // The property was never written, not merely written with some default.
    EXPECT_FALSE(b->Has("_Color"));
}

TEST_F(ColorModifierTest, TextureBlendCachesTheTextureOnTheTenthFrame) {
    ModifyColor* m = Modifier();
    auto mat = std::make_shared<engine::Material>();
    m->materials = {mat};
    // Indexed like the palette, so SetColor(1) picks the middle texture.
    m->textures = {nullptr, std::make_shared<engine::Texture>("tex1", 1, 1, std::vector<unsigned char>(4, 255)), nullptr};
    m->ChangeTexLerp = true;
    m->SetColor(1);
    EXPECT_EQ(mat->GetTexture("_MainTex"), m->textures[1]);
    // SetColor makes the first blend step itself, so nine frames bring the count to ten.
    for (int frame = 1; frame < 10; ++frame) {
        EXPECT_FALSE(mat->HasTexture("_CacheTex")) << frame;
        Frame();
    }
    EXPECT_FLOAT_EQ(mat->GetFloat("_ChangeValue"), 1.0000001f);
    // Ten float steps of 0.1 add up to slightly more than 1. The comparison above would also
    // accept exactly 1, so this line rules out clamping.
    EXPECT_GT(mat->GetFloat("_ChangeValue"), 1.f);
    EXPECT_EQ(mat->GetTexture("_CacheTex"), m->textures[1]);
}

TEST_F(ColorModifierTest, ColourBlendHoldsBelowOneUntilItsDurationEnds) {
    ModifyColor* m = Modifier();
    auto mat = std::make_shared<engine::Material>();
    m->materials = {mat};
    m->rendererColoPropertyName = {"_Color"};
    m->alphas = {255.f};
    m->useAlphas = {false};
    m->graduleColor = {true};
    m->graduleDuration = {100.f};
    m->graduleRangeName = {"_Range"};
    m->rendererColoPropertyOriName = {"_OriColor"};
    m->SetColor(0);
    for (int i = 0; i < 80; ++i) Frame();
    // While the blend runs, the range is held at 0.99 at most, and the original colour is left
    // alone until the end.
    EXPECT_NEAR(mat->GetFloat("_Range"), 0.99f, 1e-4f);
    EXPECT_FALSE(mat->Has("_OriColor"));
    m->graduleDuration = {0.f};
    // No frame follows: with a duration of zero, the range reaches 1 and the original colour is
    // written within this call.
    m->SetColor(2);  // a short blend ends in its first step
    EXPECT_FLOAT_EQ(mat->GetFloat("_Range"), 1.f);
    EXPECT_EQ(mat->GetColor("_OriColor"), Color(0, 0, 1, 1));
}

TEST_F(ColorModifierTest, RolesTakeOnlyTheFirstBlockFlagAndLaterModifiersReplace) {
    ModifyColor* both = Modifier("Both");
    both->IsForSoundPoint2 = true;
    both->IsForObsBlock2 = true;
    ModifyColor* player = Modifier("Player");
    player->IsForPlayer = true;
    player->IsForObsBlock3 = true;
    // Roles are taken up during the step, so the flags have to be set before it.
    Frame();
    EXPECT_EQ(manager->SoundPoint2ModifyColor.Get(), both);
    // The sound point flag came first and used up the modifier's one block role. The player role
    // is separate, which is why the other modifier holds both player and block 3.
    EXPECT_EQ(manager->ObsBlock2ModifyColor.Get(), nullptr);
    EXPECT_EQ(manager->ObsBlock3ModifyColor.Get(), player);
    EXPECT_EQ(manager->PlayerModifyColor.Get(), player);
    ModifyColor* later = Modifier("Later");
    later->IsForPlayer = true;
    Frame();
    EXPECT_EQ(manager->PlayerModifyColor.Get(), later);
    // Losing the player role does not remove a modifier from the list.
    EXPECT_EQ(manager->ModifyColorList.size(), 3u);
}

TEST_F(ColorModifierTest, ManagerColoursEveryModifierAndThePlayersAgain) {
    ModifyColor* scenery = Modifier("Scenery");
    ModifyColor* player = Modifier("Player");
    player->IsForPlayer = true;
    auto sceneryMat = std::make_shared<engine::Material>();
    auto playerMat = std::make_shared<engine::Material>();
    for (auto [m, mat] : {std::pair{scenery, sceneryMat}, std::pair{player, playerMat}}) {
        m->materials = {mat};
        m->rendererColoPropertyName = {"_Color"};
        m->alphas = {255.f};
        m->useAlphas = {false};
    }
    Frame();
    manager->SetColor(2);
    EXPECT_EQ(manager->LastColorIndex(), 2);
    EXPECT_EQ(sceneryMat->GetColor("_Color"), Color(0, 0, 1, 1));
    // Both are blackened so that only a fresh write can bring a colour back; the scenery must then
    // stay black.
    playerMat->SetColor("_Color", Color::Black());
    sceneryMat->SetColor("_Color", Color::Black());
    manager->SetPlayerColorLastIndex();
    EXPECT_EQ(playerMat->GetColor("_Color"), Color(0, 0, 1, 1));
    EXPECT_EQ(sceneryMat->GetColor("_Color"), Color::Black());
}

TEST_F(ColorModifierTest, FogFollowsThePaletteOnlyInItsChannel) {
    ModifyColor* fog = Modifier("Fog");
    fog->IsForFog = true;
    Frame();
    engine::RenderSettings::SetFog(true);
    const Color before = engine::RenderSettings::FogColor();
    struct Case {
        const char* channel;
        bool fogOn;
        int index;
        bool follows;
    };
    for (Case c : {Case{"default", true, 1, false}, Case{"122_xinchangjing", false, 1, false},
                   Case{"122_xinchangjing", true, 5, false}, Case{"122_xinchangjing", true, 1, true}}) {
        // Restored for each case, so a colour left by an earlier one cannot pass for a result.
        engine::RenderSettings::SetFogColor(before);
        engine::RenderSettings::SetFog(c.fogOn);
        MyDataManager::SetChannel(c.channel);
        // Fog follows only if the channel matches, fog is on and the index lies within the
        // palette; each of the first three cases breaks one of these.
        manager->SetColor(c.index);
        EXPECT_EQ(engine::RenderSettings::FogColor(), c.follows ? Color(0, 1, 0, 1) : before) << c.channel << " " << c.index;
    }
}

TEST_F(ColorModifierTest, ObstacleBlocksTakeTheirModifiersKeys) {
    ModifyColor* b2 = Modifier("Block2");
    b2->IsForObsBlock2 = true;
    ModifyColor* b3 = Modifier("Block3");
    b3->IsForObsBlock3 = true;
    // Two keys against block 2's three, so index 1 is the last one valid for both.
    b3->gradient.keys = {{0.f, Color(1, 1, 0, 1)}, {1.f, Color(0, 1, 1, 1)}};
    Frame();
    manager->m_ObsBlock2Mat = std::make_shared<engine::Material>();
    manager->m_ObsBlock3Mat = std::make_shared<engine::Material>();
    manager->InitObsBlockColor(1);
    EXPECT_EQ(manager->m_ObsBlock2Mat->GetColor("_Color"), Color(0, 1, 0, 1));
    EXPECT_EQ(manager->m_ObsBlock3Mat->GetColor("_Color"), Color(0, 1, 1, 1));
    manager->InitObsBlockColor(2);  // beyond block 3's palette: logged, nothing changes
    // Block 2's own palette has blue at index 2. It stays green because neither block is coloured
    // unless both can be.
    EXPECT_EQ(manager->m_ObsBlock2Mat->GetColor("_Color"), Color(0, 1, 0, 1));
}

TEST_F(ColorModifierTest, NoUseColourDrawsUniformlyFromTheOthers) {
    struct Case {
        // A value outside 0 to 2 excludes nothing, so 5 and -1 leave all three candidates.
        int last;
        std::map<int, int> expected;  // candidate -> share in percent
    };
    manager->random.seed(11);
    for (const Case& c : {Case{1, {{0, 50}, {2, 50}}}, Case{0, {{1, 50}, {2, 50}}}, Case{5, {{0, 33}, {1, 33}, {2, 33}}},
                          Case{-1, {{0, 33}, {1, 33}, {2, 33}}}}) {
        std::map<int, int> seen;
        // For a share of a third, the spread over 6000 draws is about 0.6 percent, so the
        // tolerance of 3 is wide, even with 33 standing for 33.3. The fixed seed makes the result
        // repeatable.
        const int draws = 6000;
        for (int i = 0; i < draws; ++i) ++seen[manager->CalColorNoUse(c.last)];
        // A draw of the excluded index would add an entry and fail here.
        ASSERT_EQ(seen.size(), c.expected.size()) << c.last;
        for (auto [value, share] : c.expected)
            EXPECT_NEAR(100.0 * seen[value] / draws, share, 3.0) << c.last << " -> " << value;
    }
}

TEST_F(ColorModifierTest, NextColoursMakeToonCopiesOfTheSoundPointMaterial) {
    manager->m_soundPointMat = std::make_shared<engine::Material>();
    manager->m_soundPointMat->SetColor("_Color", Color(0.5f, 0.25f, 1, 1));
    manager->m_soundPointMat->SetFloat("_Steps", 3.f);
    manager->LastColorIndexInChangeColorShow = 2;
    manager->CalculateNextColors();
    EXPECT_NE(manager->LastColorIndexInChangeColorShow, 2);
    for (const auto& mat : {manager->SoundPointMat, manager->ObsBlock2Mat, manager->ObsBlock3Mat}) {
        ASSERT_TRUE(mat);
        // The source material must not be handed out itself, or colouring a copy would change it
        // as well.
        EXPECT_NE(mat, manager->m_soundPointMat);
        EXPECT_EQ(mat->Shader(), "Toon");
        EXPECT_EQ(mat->GetColor("_Color"), Color(0.5f, 0.25f, 1, 1));
        EXPECT_FLOAT_EQ(mat->GetFloat("_Steps"), 3.f);
    }
    // Separate objects, so each block can take its own colour.
    EXPECT_NE(manager->ObsBlock2Mat, manager->ObsBlock3Mat);
}

TEST_F(ColorModifierTest, ParticleLifetimeGradientIsReplacedWhenItShowsAnyAlpha) {
    ModifyColor* m = Modifier();
    auto* on = engine::GameObject::Create("On")->AddComponent<engine::ParticleSystem>();
    on->colorOverLifetime.enabled = true;
    // Starts invisible and ends opaque; alpha at one end is enough for the gradient to be
    // replaced.
    on->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 0), Color(1, 1, 1, 1));
    auto* off = engine::GameObject::Create("Off")->AddComponent<engine::ParticleSystem>();
    // Fully opaque, but the module is not switched on here, so the gradient must be left as it is.
    off->colorOverLifetime.color = engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 1));
    m->particleSystems = {on, off};
    m->SetColor(0);
    // The new gradient is looked at after a few frames, not right after SetColor.
    for (int i = 0; i < 4; ++i) Frame();
    const auto& keys = on->colorOverLifetime.color.keys;
    ASSERT_EQ(keys.size(), 3u);
    // The new gradient takes the palette's red and its own alphas: 0 at the start, 0.96 at 0.145
    // of the lifetime, then back to 0.
    EXPECT_EQ(keys[0].color, Color(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(keys[1].time, 0.145f);
    EXPECT_EQ(keys[1].color, Color(1, 0, 0, 0.96f));
    EXPECT_EQ(keys[2].color, Color(1, 0, 0, 0));
    EXPECT_EQ(off->colorOverLifetime.color, engine::Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 1)));
}

}  // namespace

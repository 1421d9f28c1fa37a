/*
 * Checks that scene JSON reaches RenderSettings and that template JSON reaches the render
 * components. Each fixture owns a RenderEngine, which registers the component types before a test
 * writes files into its in-test assets. Settings tests load scenes by name and read the static
 * RenderSettings, whose values follow the scene loaded last. Template tests instantiate the
 * written JSON, read the components back, then serialize and copy the object. Bad input is judged
 * by two things together: what survives in the object, and what a LogCapture picked up.
 */
#include <gtest/gtest.h>

#include "RenderTestEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class RenderSettingsTest : public ::testing::Test {
protected:
    rendertest::RenderEngine env;
};

TEST_F(RenderSettingsTest, ReadFromTheActiveSceneAndSettableAtRunTime) {
    env.assets.Write("Scenes/Day.json", R"({"settings": {"fog": true, "fogColor": "#C8E0FF", "fogMode": "linear",
        "fogStartDistance": 40, "fogEndDistance": 160, "ambientLight": [0.5, 0.5, 0.5], "skybox": "Skybox"},
        "objects": []})");
    // Two of the three settings are bad on purpose: "yes" is a string where a bool belongs, and
    // "thick" names no fog mode. The good fogEndDistance beside them shows that one bad value does
    // not discard the rest.
    env.assets.Write("Scenes/Night.json", R"({"settings": {"fog": "yes", "fogEndDistance": 90, "fogMode": "thick"},
        "objects": []})");
    ASSERT_NE(env.engine->Scenes().LoadScene("Day"), nullptr);
    EXPECT_TRUE(RenderSettings::Fog());
    // The red byte C8 is 200, so the channel is 200/255, about 0.784.
    EXPECT_NEAR(RenderSettings::FogColor().r, 200.f / 255.f, 1e-6f);
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance(), 40.f);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 160.f);
    EXPECT_EQ(RenderSettings::AmbientLight(), Color(0.5f, 0.5f, 0.5f));
    ASSERT_NE(RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(RenderSettings::Skybox()->Shader(), "Skybox");
    // The factor is the share of the scene colour left after fog. With fog from 40 to 160,
    // distance 100 gives (160 - 100) / (160 - 40) = 0.5. Nearer than the start it is held at 1,
    // beyond the end at 0.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(100.f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(10.f), 1.f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(500.f), 0.f);

    RenderSettings::SetFogEndDistance(80.f);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 80.f) << "run-time changes hold within the scene";

    // The capture has to exist before the load, since the errors are logged while the scene's
    // settings are read.
    LogCapture log;
    ASSERT_NE(env.engine->Scenes().LoadScene("Night"), nullptr);
    EXPECT_FALSE(RenderSettings::Fog()) << "a bad value keeps the default";
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 90.f);
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    // Night names no skybox, so null here shows that Day's material does not carry over into the
    // next scene.
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_TRUE(log.Contains(LogChannel::Error, "fogMode"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "fog"));
    RenderSettings::SetFog(false);
    // Distance 1000 lies far beyond the end at 90, where linear fog would give 0. The result of 1
    // therefore comes from fog being off.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(1000.f), 1.f);
}

class RenderTemplateTest : public ::testing::Test {
protected:
    rendertest::RenderEngine env;
};

// One object with render components on the root and on four named children. The tests below depend
// on its exact numbers and child names, so a change here must be matched there.
const char* kPickup = R"({
  "name": "Pickup", "layer": 9,
  "components": [
    {"type": "MeshFilter", "mesh": "Cylinder"},
    {"type": "MeshRenderer", "material": "Lit", "color": "#FFCC00", "sortingOrder": 2, "castShadows": false},
    {"type": "ParticleSystem", "duration": 1, "looping": false, "startLifetime": [0.5, 1], "startSpeed": 4,
     "startSize": 0.2, "startColor": {"min": "#FFD700", "max": "#FFFFFF"}, "gravityModifier": 1,
     "rateOverTime": 0, "bursts": [{"time": 0, "count": 30}], "shape": "sphere", "radius": 0.5,
     "colorOverLifetime": ["#FFFFFFFF", "#FFFFFF00"], "sizeOverLifetime": [[0, 1], [1, 0]],
     "simulationSpace": "World", "material": "Particle", "seed": 7}
  ],
  "children": [
    {"name": "Label", "position": [0, 1.5, 0], "components": [
      {"type": "TextMesh", "text": "+10", "fontSize": 20, "characterSize": 0.5, "color": "#00FF00",
       "anchor": "MiddleCenter", "alignment": "Center"}]},
    {"name": "Glow", "components": [
      {"type": "SpriteRenderer", "sprite": "Builtin/Circle", "color": "#FFFFFF80", "flipX": true,
       "sortingLayer": "Effects", "sortingOrder": 5}]},
    {"name": "Trail", "components": [
      {"type": "TrailRenderer", "time": 0.3, "startWidth": 0.4, "endWidth": 0,
       "colorGradient": ["#FFFFFF", "#FFFFFF00"], "material": "Particle"}]},
    {"name": "Cam", "components": [
      {"type": "Camera", "fieldOfView": 50, "farClipPlane": 300, "clearFlags": "SolidColor",
       "backgroundColor": "#87CEEB", "cullingMask": ["Default", "Water"], "depth": 2,
       "viewportRect": [0, 0, 0.5, 1]}]}
  ]
})";

TEST_F(RenderTemplateTest, CompactAuthoringReadsEveryField) {
    env.assets.Write("Item/Pickup.json", kPickup);
    GameObject* pickup = Templates::Instantiate("Item/Pickup");
    ASSERT_NE(pickup, nullptr);

    auto* filter = pickup->GetComponent<MeshFilter>();
    EXPECT_EQ(filter->SharedMesh(), PrimitiveMeshes::Get(PrimitiveType::Cylinder));
    auto* renderer = pickup->GetComponent<MeshRenderer>();
    // The template gives both a material name and a colour. The colour goes on a private instance
    // of Lit, because writing it to the library material would tint every other user of Lit.
    ASSERT_TRUE(renderer->IsInstanceMaterial(0)) << "\"color\" makes an instance";
    EXPECT_EQ(renderer->SharedMaterial()->Shader(), "Lit");
    // FFCC00 has a green byte of CC, which is 204, and 204/255 = 0.8.
    EXPECT_EQ(renderer->SharedMaterial()->MainColor(), Color(1.f, 0.8f, 0.f));
    EXPECT_EQ(MaterialLibrary::Instance().Get("Lit")->MainColor(), Color::White()) << "the shared Lit is untouched";
    EXPECT_EQ(renderer->SortingOrder(), 2);
    EXPECT_FALSE(renderer->CastShadows());
    EXPECT_NEAR(renderer->WorldBounds().extents.y, 1.f, 1e-5f);

    auto* ps = pickup->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->main.startLifetime, FloatRange(0.5f, 1.f));
    EXPECT_FALSE(ps->main.startColor.IsConstant());
    EXPECT_EQ(ps->shape.shape, EmitShape::Sphere);
    EXPECT_EQ(ps->main.simulationSpace, SimulationSpace::World);
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    // Alpha runs from FF to 00 over the lifetime, so halfway it is 0.5.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f).a, 0.5f);
    // The curve keys are (0, 1) and (1, 0), so a quarter of the way along a straight line gives 1
    // - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(0.25f), 0.75f);
    EXPECT_EQ(ps->SharedMaterial()->Shader(), "Particle");
    // One frame has to run before particles exist. With rateOverTime at 0 the burst is the sole
    // source, which makes the count exactly 30.
    env.Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 30u) << "played on awake, burst at 0";

    auto* text = pickup->GetTransform()->Find("Label")->GetGameObject()->GetComponent<TextMesh>();
    EXPECT_EQ(text->Text(), "+10");
    EXPECT_FLOAT_EQ(text->LineHeight(), 1.f);
    Bounds tb = text->EstimatedLocalBounds();
    EXPECT_NEAR(tb.center.x, 0.f, 1e-6f) << "middle-centre anchor";
    // Three characters in "+10" share a width of 1.5, so each is estimated at 0.5, half the line
    // height.
    EXPECT_FLOAT_EQ(tb.Size().x, 1.5f);

    auto* sprite = pickup->GetTransform()->Find("Glow")->GetGameObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite->GetSprite(), nullptr);
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->SortingLayerName(), "Effects");
    EXPECT_EQ(sprite->Size(), Vec2(0.64f, 0.64f));

    auto* trail = pickup->GetTransform()->Find("Trail")->GetGameObject()->GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(trail->Time(), 0.3f);
    EXPECT_FLOAT_EQ(trail->ColorAt(1.f).a, 0.f);

    auto* cam = pickup->GetTransform()->Find("Cam")->GetGameObject()->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 50.f);
    EXPECT_EQ(cam->ClearFlags(), CameraClearFlags::SolidColor);
    // Layer names turn into bits: Default is layer 0 and Water is layer 4, so the mask is 1 + 16 =
    // 17.
    EXPECT_EQ(cam->CullingMask(), (1u << 0) | (1u << 4));
    EXPECT_EQ(cam->ViewportRect(), (Rect{0, 0, 0.5f, 1}));
}

TEST_F(RenderTemplateTest, SerializeAndCopyRoundTrip) {
    env.assets.Write("Item/Pickup.json", kPickup);
    GameObject* pickup = Templates::Instantiate("Item/Pickup");
    ASSERT_NE(pickup, nullptr);
    Json first = TemplateBuilder::Serialize(*pickup);
    GameObject* copy = Templates::Instantiate(*pickup);
    ASSERT_NE(copy, nullptr);
    Json second = TemplateBuilder::Serialize(*copy);
    // The name is levelled out first, so the comparison covers all other fields, children
    // included, without depending on what a copy is called.
    second["name"] = first["name"];
    EXPECT_EQ(first, second);
    auto* renderer = copy->GetComponent<MeshRenderer>();
    EXPECT_TRUE(renderer->IsInstanceMaterial(0));
    // Equal JSON cannot show whether the two renderers share one material object, so the pointers
    // are compared as well. A shared instance would let a colour change on one pickup show on the
    // other.
    EXPECT_NE(renderer->SharedMaterial(), pickup->GetComponent<MeshRenderer>()->SharedMaterial())
        << "the copy has its own instance";
    EXPECT_EQ(renderer->SharedMaterial()->MainColor(), Color(1.f, 0.8f, 0.f));
}

TEST_F(RenderTemplateTest, BadFieldsFailTheTemplateUnknownAssetsOnlyLog) {
    // An unreadable enum value fails the whole template and gives null, while the unknown asset
    // names in the next template still yield an object.
    env.assets.Write("Item/BadEnum.json", R"({"name": "X", "components": [{"type": "Camera", "clearFlags": "Fancy"}]})");
    env.assets.Write("Item/BadMesh.json", R"({"name": "Y", "components": [{"type": "MeshFilter", "mesh": "Teapot"},
        {"type": "MeshRenderer", "material": "NoSuchMaterial"}]})");
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Item/BadEnum"), nullptr);
    EXPECT_TRUE(log.Contains("Fancy"));
    GameObject* y = Templates::Instantiate("Item/BadMesh");
    ASSERT_NE(y, nullptr) << "an unknown asset name is not worth losing the object";
    EXPECT_EQ(y->GetComponent<MeshFilter>()->SharedMesh(), nullptr);
    // The two misses end differently: an unknown mesh leaves null, an unknown material falls back
    // to Lit.
    EXPECT_EQ(y->GetComponent<MeshRenderer>()->SharedMaterial()->Shader(), "Lit");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "Teapot"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "NoSuchMaterial"));
}

}  // namespace

/*
 * Fills the scene with two 3D worlds: a small reference view that mixes shaders, fog, sky, a
 * sprite and text, and a long field of meshes for measuring. Each sets the global render settings,
 * adds a tagged main camera, then places primitives through a shared helper. Materials are made
 * once and handed to several renderers, so objects can have a material in common. Nothing here
 * clears earlier objects or settings, so a world adds to whatever already exists.
 */
#include <string>

#include "engine/backend/sdl/SampleScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine::samples {

namespace {

// Each call makes a separate material, even for equal arguments. Renderers share one only when
// they are given the same pointer.
std::shared_ptr<Material> MakeMaterial(const char* shaderName, const Color& color, const char* name) {
    auto m = std::make_shared<Material>(shaderName, name);
    m->SetMainColor(color);
    return m;
}

// Returns the renderer so that a caller can override properties on that one object without
// touching the shared material.
MeshRenderer* AddPrimitive(const char* name, const char* primitive, const std::shared_ptr<Material>& material,
                           const Vec3& position, const Vec3& euler = Vec3(0.f), const Vec3& scale = Vec3(1.f)) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles(euler);
    go->GetTransform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetPrimitive(primitive);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
}

void AddCamera(const Vec3& position, const Vec3& target, CameraClearFlags clear, const Color& background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag(Camera::kMainCameraTag);
    go->GetTransform()->SetPosition(position);
    // LookAt aims from where the transform stands, so the position has to be set first.
    go->GetTransform()->LookAt(target);
    auto* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(60.f);
    camera->SetFarClipPlane(200.f);
    camera->SetClearFlags(clear);
    camera->SetBackgroundColor(background);
}

}  // namespace

void BuildReferenceWorld() {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // The same colour as the sky's horizon below, so that distant objects fade into the backdrop
    // instead of standing out against it.
    RenderSettings::SetFogColor(Color(0.78f, 0.86f, 0.95f, 1.f));
    // Linear fog is absent up to 8 units, half strength at 26.5 and complete from 45 on.
    RenderSettings::SetFogStartDistance(8.f);
    RenderSettings::SetFogEndDistance(45.f);
    RenderSettings::SetAmbientLight(Color(0.35f, 0.35f, 0.4f, 1.f));
    auto sky = std::make_shared<Material>(shader::kSkybox, "Sky");
    sky->SetColor(kColorProperty, Color(0.25f, 0.45f, 0.85f, 1.f));
    sky->SetColor("_HorizonColor", Color(0.78f, 0.86f, 0.95f, 1.f));
    sky->SetColor("_BottomColor", Color(0.4f, 0.4f, 0.45f, 1.f));
    // The sky material shows only because the camera added next clears with the Skybox flag.
    RenderSettings::SetSkybox(sky);
    AddCamera({0.f, 3.f, -7.f}, {0.f, 1.2f, 4.f}, CameraClearFlags::Skybox, Color(0.2f, 0.2f, 0.2f, 1.f));

    auto ground = MakeMaterial(shader::kLit, Color(0.45f, 0.6f, 0.4f, 1.f), "Ground");
    auto red = MakeMaterial(shader::kLit, Color(0.9f, 0.25f, 0.2f, 1.f), "Red");
    auto toon = MakeMaterial(shader::kToon, Color(0.3f, 0.5f, 0.95f, 1.f), "ToonBlue");
    toon->SetFloat("_Steps", 3.f);
    auto unlit = MakeMaterial(shader::kUnlit, Color(1.f, 0.85f, 0.2f, 1.f), "Yellow");
    auto white = MakeMaterial(shader::kLit, Color::White(), "White");

    AddPrimitive("Ground", "Plane", ground, {0.f, 0.f, 20.f}, Vec3(0.f), {2.f, 1.f, 6.f});
    // Box and ball heights are half their scale (0.6 for 1.2, 0.9 for 1.8), which rests shapes one
    // unit tall on the ground at y = 0.
    AddPrimitive("Box", "Box", red, {-2.2f, 0.6f, 2.f}, {0.f, 30.f, 0.f}, Vec3(1.2f));
    AddPrimitive("Ball", "Sphere", toon, {0.f, 0.9f, 3.f}, Vec3(0.f), Vec3(1.8f));
    AddPrimitive("Pillar", "Cylinder", unlit, {2.3f, 1.f, 2.5f}, Vec3(0.f), {0.8f, 1.f, 0.8f});
    AddPrimitive("Cone", "Cone", red, {1.2f, 0.5f, 0.5f});
    // Same material, tinted per renderer: stays in one batch with the plain white box.
    MeshRenderer* tinted = AddPrimitive("Tinted", "Box", white, {-1.f, 0.4f, 0.2f}, Vec3(0.f), Vec3(0.8f));
    // The block overrides the colour for this renderer alone; the white material stays as it is
    // for the plain box.
    MaterialPropertyBlock block;
    block.SetColor(kColorProperty, Color(0.2f, 0.85f, 0.3f, 1.f));
    tinted->SetPropertyBlock(block);
    AddPrimitive("Plain", "Box", white, {-3.f, 0.4f, 6.f}, Vec3(0.f), Vec3(0.8f));
    // Far boxes fade into the fog.
    for (int i = 0; i < 4; ++i)
        AddPrimitive(("Far" + std::to_string(i)).c_str(), "Box", red, {-3.f + 2.f * i, 1.f, 14.f + 9.f * i}, Vec3(0.f),
                     Vec3(2.f));

    GameObject* sprite = GameObject::Create("Sprite");
    sprite->GetTransform()->SetPosition({2.2f, 3.2f, 2.f});
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    sr->SetSpriteByName("Builtin/Circle");
    sr->SetColor(Color(1.f, 0.55f, 0.1f, 1.f));
    sprite->GetTransform()->SetLocalScale(Vec3(1.6f));

    GameObject* text = GameObject::Create("Greeting");
    text->GetTransform()->SetPosition({-0.6f, 3.6f, 2.f});
    auto* tm = text->AddComponent<TextMesh>();
    tm->SetText("Hello\nПривет\nمرحبا بكم");
    // The anchor centres the whole block on the object's position, while the alignment centres the
    // lines against each other. Lines of different length need both.
    tm->SetAnchor(TextAnchor::MiddleCenter);
    tm->SetAlignment(TextAlignment::Center);
    tm->SetCharacterSize(0.35f);
    tm->SetColor(Color(0.1f, 0.1f, 0.15f, 1.f));
}

// The fog mode and the ambient light are not set here, so they keep whatever values an earlier
// scene or the defaults gave them. Fog and background share one colour, which hides the far end of
// the field.
void BuildBenchWorld(int meshCount) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogStartDistance(20.f);
    RenderSettings::SetFogEndDistance(120.f);
    RenderSettings::SetFogColor(Color(0.7f, 0.8f, 0.9f, 1.f));
    AddCamera({0.f, 6.f, -6.f}, {0.f, 0.f, 20.f}, CameraClearFlags::SolidColor, Color(0.7f, 0.8f, 0.9f, 1.f));
    const char* shapes[] = {"Box", "Sphere", "Cylinder"};
    std::shared_ptr<Material> materials[] = {MakeMaterial(shader::kLit, Color(0.9f, 0.3f, 0.2f, 1.f), "BenchA"),
                                             MakeMaterial(shader::kLit, Color(0.2f, 0.6f, 0.9f, 1.f), "BenchB"),
                                             MakeMaterial(shader::kToon, Color(0.95f, 0.8f, 0.2f, 1.f), "BenchC")};
    for (int i = 0; i < meshCount; ++i) {
        // Ten items to a row, at x from -4.5 to 4.5, with rows 2 units apart. The default 300 fill
        // rows 0 to 29, ending at z = 58.
        int row = i / 10, column = i % 10;
        // The shape changes with every item and the material with every third, so nine items cover
        // all pairings. Item 10, for example, is a Sphere in BenchA. Neighbours differ in shape,
        // so a renderer has to sort or group them to batch.
        AddPrimitive("Item", shapes[i % 3], materials[(i / 3) % 3],
                     {-4.5f + static_cast<float>(column), 0.5f, static_cast<float>(row) * 2.f}, {0.f, 15.f * i, 0.f},
                     Vec3(0.6f));
    }
    AddPrimitive("Road", "Plane", MakeMaterial(shader::kLit, Color(0.4f, 0.4f, 0.45f, 1.f), "Road"),
                 {0.f, 0.f, 30.f}, Vec3(0.f), {1.2f, 1.f, 8.f});
}

}  // namespace engine::samples

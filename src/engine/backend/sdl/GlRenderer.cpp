/*
 * Draws one frame of the render world with OpenGL. Text is laid out and the glyph atlas synced
 * first; then every camera goes through clear, opaque meshes, sky, blended renderers, post-render
 * callbacks and image effects, and the overlay comes last. Meshes collect in a draw list for the
 * mesh pass, while sprites, particles, trails, lines and text stream as quads. Passes change GL
 * state freely and count on SetFrameState to bring back a known baseline. The view of the last
 * camera is kept so that immediate draws from callbacks land in the right place.
 */
#include "engine/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/GpuAssets.h"
#include "engine/backend/sdl/WorldQuads.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine::gl {

namespace {

// One slot for the whole process, returned by reference so that CurrentScope can write it and
// GlRenderer::Current can read it.
GlRenderer*& CurrentRenderer() {
    static GlRenderer* current = nullptr;
    return current;
}

// Sets the current renderer for the length of a frame.
class CurrentScope {
public:
    explicit CurrentScope(GlRenderer* r) { CurrentRenderer() = r; }
    // The slot goes back to null, not to an earlier renderer, so frames must not nest.
    ~CurrentScope() { CurrentRenderer() = nullptr; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;
};

// Queues past the alpha-test bucket blend and sort back to front.
constexpr int kFirstBlendedQueue = 2500;
// Raster pixels per layout unit for text meshes: a 13-unit font rasterises at 52 px.
constexpr float kTextMeshPixelsPerUnit = 4.f;
// Text meshes whose material or block has this colour get an outline of that colour.
constexpr const char* kOutlineColorProperty = "_OutlineColor";
// Outline width as a share of the font size (layout units).
constexpr float kOutlineWidthPerFontUnit = 0.07f;

// Alpha multiplies too: a tint of alpha 0.5 on a glyph of alpha 0.5 gives 0.25.
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Conservative test: false only when all eight corners are outside one clip plane.
bool MayBeVisible(const Bounds& b, const Mat4& viewProjection) {
    if (b.extents == Vec3(0.f) && b.center == Vec3(0.f)) return true;  // no bounds known
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis: i = 5 (binary 101) gives +x, -y, +z.
        Vec3 corner = b.center + Vec3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                      (i & 4) ? b.extents.z : -b.extents.z);
        Vec4 c = viewProjection * Vec4(corner, 1.f);
        // Tested in clip space, where a visible point has x, y and z between -w and w. There is no
        // division by w, so corners behind the camera need no special case.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    // All eight corners must lie beyond the same plane. A box with four corners off the left and
    // four off the top is kept: that may cost a needless draw, but it does not lose a visible
    // object.
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

// Used when a renderer has no material of its own; a mesh leaves the switch and gets the lit
// shader.
const char* DefaultShaderFor(RendererKind kind) {
    switch (kind) {
        case RendererKind::Sprite: return shader::kSprite;
        case RendererKind::Text: return shader::kText;
        case RendererKind::Particles:
        case RendererKind::Trail:
        case RendererKind::Line: return shader::kParticle;
        case RendererKind::Mesh: break;
    }
    return shader::kLit;
}

// AddQuads dereferences the result without a test, so each default shader name has to resolve to a
// material.
std::shared_ptr<Material> FirstMaterial(const Renderer& r) {
    if (auto m = r.SharedMaterial()) return m;
    return MaterialLibrary::Instance().Get(DefaultShaderFor(r.Kind()));
}

// Queue 2499 is opaque and 2500 is blended. Both mesh passes ask this same question, so a submesh
// falls into exactly one of them.
bool IsBlended(const Material& m) { return m.RenderQueue() >= kFirstBlendedQueue; }

}  // namespace

GlRenderer* GlRenderer::Current() { return CurrentRenderer(); }

GlRenderer::GlRenderer()
    : text_(std::make_unique<GlyphText>()),
      white_(engine::Texture::Solid("Builtin/White", 1, 1, Color::White())),
      particleDisc_(procedural::Circle(64, 24.f)) {
    // The images get no size here: RenderCamera sizes the first and RunImageEffects the second,
    // just before use.
    for (auto& image : effectImages_) image = std::make_shared<RenderImage>();
    effectImages_[0]->name = "effects-a";
    effectImages_[1]->name = "effects-b";
    // Cameras render their scene into the first image only; the second receives full-screen draws,
    // which run with the depth test off.
    effectImages_[1]->hasDepth = false;
}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Valid() const {
    return meshes_.Valid() && stream_.Valid() && blitter_.Valid() && edgeMotionBlur_.Valid();
}

// The baseline that passes start from and return to. It matters for clears as well as draws:
// glClear leaves depth alone while the depth mask is off, and is cut to the scissor box while that
// test is on.
void GlRenderer::SetFrameState() {
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal rather than less, because the sky is drawn at the far plane and must pass
    // against a depth buffer cleared to that same value.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // Set although blending is off, so a pass that wants alpha blending only has to enable it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::RenderFrame(int width, int height) {
    CurrentScope scope(this);
    ++frame_;
    stats_ = {};
    meshes_.ResetCounters();
    stream_.ResetCounters();
    // A window can report a size of 0. At least one pixel keeps the overlay's orthographic
    // projection from dividing by zero.
    width = std::max(width, 1);
    height = std::max(height, 1);

    RenderSettingsValues& settings = RenderSettingsSystem::Instance().Current();
    // Reset each frame, so fog switched off in the settings does not linger from the frame before.
    fog_ = {};
    if (settings.fog) {
        // The mode numbers are 1 for linear, 2 for exponential and 3 for whatever other mode is
        // set.
        fog_.mode = settings.fogMode == FogMode::Linear ? 1 : settings.fogMode == FogMode::Exponential ? 2 : 3;
        fog_.params = {settings.fogStartDistance, settings.fogEndDistance, settings.fogDensity};
        fog_.color = Rgb(settings.fogColor);
    }
    // Direction and colour of the light are fixed here; only the ambient part follows the render
    // settings.
    light_.direction = glm::normalize(Vec3(0.35f, 0.85f, -0.4f));
    light_.color = Vec3(0.8f);
    light_.ambient = Rgb(settings.ambientLight) * settings.ambientIntensity;

    // Lay out text first so the atlas holds every glyph before anything is drawn.
    for (Renderer* r : RenderWorld::Instance().Renderers(RendererKind::Text)) AddText(static_cast<TextMesh&>(*r));
    atlas_.Sync(*text_);

    overlayOwned_.clear();
    if (overlayRenderers_) overlayRenderers_(overlayOwned_);
    // Sorted by address because RenderCamera looks renderers up in this list with a binary search,
    // for every camera.
    std::sort(overlayOwned_.begin(), overlayOwned_.end());

    std::vector<Camera*> cameras = Camera::AllCameras();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (cameras.empty()) {
        // Nothing looks at the world: a black frame rather than last frame's garbage.
        glViewport(0, 0, width, height);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* camera : cameras) RenderCamera(*camera, width, height);

    if (overlay_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        SetFrameState();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Only the stencil is cleared, so the cameras' picture stays beneath the overlay.
        glClear(GL_STENCIL_BUFFER_BIT);
        // One unit is one pixel with the origin at the bottom left: at a width of 800, x = 400
        // lands in the middle. It is kept in a member because DrawOverlayModel has to return the
        // stream to it.
        overlayProjection_ =
            glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1000.f, 1000.f);
        stream_.Begin(overlayProjection_, Mat4(1.f), FogUniforms{});
        OverlayContext context{*this, stream_, *text_, atlas_, width, height, Upload(*white_)};
        overlay_(context);
        // Quads still waiting in the stream must go out before the state they rely on is reset.
        stream_.Flush();
        SetFrameState();
    }

    // AddText stamps each text it sees with the frame number, so an entry stamped 41 is dropped at
    // the end of frame 42. This keeps texts that left the world from piling up in the cache.
    std::erase_if(textCache_, [this](const auto& entry) { return entry.second.lastFrame < frame_; });
    // Added rather than assigned, since sky and image draws have already been counted directly
    // into the same field.
    stats_.drawCalls += meshes_.DrawCalls() + stream_.DrawCalls();
    stats_.meshInstances = meshes_.Instances();
    stats_.cameras = static_cast<int>(cameras.size());
}

void GlRenderer::RenderCamera(Camera& camera, int width, int height) {
    GLuint framebuffer = 0;
    int targetW = width, targetH = height;
    std::shared_ptr<RenderImage> target = camera.TargetTexture();
    bool effects = camera.HasImageEffects();
    RenderImage* drawInto = nullptr;
    // A camera's own texture wins, and image effects do not run for it. With effects and no
    // texture, the scene goes into the first effect image, because an effect needs a texture to
    // read and the default framebuffer is not one.
    if (target) {
        drawInto = target.get();
    } else if (effects) {
        effectImages_[0]->width = width;
        effectImages_[0]->height = height;
        drawInto = effectImages_[0].get();
    }
    if (drawInto) {
        GpuImage* image = Prepare(*drawInto);
        // Without a GPU image the camera is skipped whole, post-render callbacks included.
        if (!image) return;
        framebuffer = image->framebuffer.Get();
        targetW = image->width;
        targetH = image->height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    const Rect& r = camera.ViewportRect();
    // The rect is in fractions of the target: x = 0.25 and width = 0.5 on 1280 pixels give a
    // viewport starting at 320 and 640 wide.
    int x = static_cast<int>(std::lround(std::clamp(r.x, 0.f, 1.f) * static_cast<float>(targetW)));
    int y = static_cast<int>(std::lround(std::clamp(r.y, 0.f, 1.f) * static_cast<float>(targetH)));
    int w = static_cast<int>(std::lround(std::clamp(r.width, 0.f, 1.f) * static_cast<float>(targetW)));
    int h = static_cast<int>(std::lround(std::clamp(r.height, 0.f, 1.f) * static_cast<float>(targetH)));
    // An empty rect returns before anything is cleared, so the target keeps what it had.
    if (w <= 0 || h <= 0) return;
    SetFrameState();
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);  // clears stay inside the camera's rect
    glScissor(x, y, w, h);

    ViewUniforms view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = camera.GetTransform()->Position();
    bool sky = DrawBackground(camera);
    glDisable(GL_SCISSOR_TEST);

    std::vector<Renderer*> visible = RenderWorld::Instance().VisibleTo(camera);
    if (!overlayOwned_.empty())
        std::erase_if(visible, [this](const Renderer* r) {
            return std::binary_search(overlayOwned_.begin(), overlayOwned_.end(), r);
        });
    // The order matters. Opaque meshes fill the depth buffer so the sky is shaded only in the
    // gaps, and blended things follow because they write no depth: a sky drawn after them would
    // paint over them.
    DrawOpaque(visible, view);
    if (sky) DrawSky(view);
    DrawTransparent(visible, view);
    SetFrameState();
    ++stats_.cameras;

    // Still bound to the camera's target, so what the components draw lands in its view.
    cameraView_ = view;
    // Callbacks may call DrawMeshNow, which takes its view from cameraView_, so that must be set
    // before this call.
    camera.SendPostRender();
    SetFrameState();

    if (effects && !target) RunImageEffects(camera, *effectImages_[0], 0, width, height);
}

// With the skybox flag but no skybox set, control falls through to the solid colour, so the view
// is still cleared.
bool GlRenderer::DrawBackground(Camera& camera) {
    const Color& bg = camera.BackgroundColor();
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
            if (RenderSettings::Skybox()) {
                // The sky fills what the opaque meshes leave, after them.
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                return true;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor:
            // Alpha is cleared to 1 whatever the background colour's own alpha is.
            glClearColor(bg.r, bg.g, bg.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            return false;
        case CameraClearFlags::DepthOnly:
            // Colour stays, so this camera draws over the picture of those before it without being
            // hidden by their depth.
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            return false;
        case CameraClearFlags::Nothing:
            return false;
    }
    return false;
}

void GlRenderer::DrawSky(const ViewUniforms& view) {
    auto sky = RenderSettings::Skybox();
    if (!sky) return;
    // At the far plane, so it shows only where the depth buffer is still clear: the sky's
    // shader runs for the pixels it shows, not for the whole view.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    Color top = sky->GetColor(kColorProperty, Color(0.35f, 0.55f, 0.9f, 1.f));
    Color horizon = sky->GetColor("_HorizonColor", Color(0.8f, 0.88f, 0.95f, 1.f));
    // A sky that sets only the horizon colour gets that colour below the horizon too.
    Color bottom = sky->GetColor("_BottomColor", horizon);
    sky_.Draw(glm::inverse(view.viewProjection), top, horizon, bottom);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Adds the submeshes that belong to one pass. A mesh with both opaque and blended materials is
// passed in once for each and split between them. The renderer must be of kind Mesh, since it is
// cast without a check.
void GlRenderer::AddMeshDraws(Renderer& renderer, std::vector<MeshDraw>& out, bool transparent) {
    auto& meshRenderer = static_cast<MeshRenderer&>(renderer);
    std::shared_ptr<Mesh> mesh = meshRenderer.GetMesh();
    if (!mesh) return;
    GpuMesh* gpu = Upload(*mesh);
    if (!gpu) return;
    const auto& materials = renderer.SharedMaterials();
    // Covers an empty material list, where size() - 1 below would wrap around.
    std::shared_ptr<Material> fallback = materials.empty() ? MaterialLibrary::Instance().Default() : nullptr;
    const MaterialPropertyBlock* block = renderer.HasPropertyBlock() ? &renderer.GetPropertyBlock() : nullptr;
    const Mat4& model = renderer.GetTransform()->LocalToWorldMatrix();

    std::vector<SubMesh> whole;
    const std::vector<SubMesh>* subMeshes = &mesh->SubMeshes();
    // A mesh without submeshes is drawn as one range over all its indices.
    if (subMeshes->empty()) {
        whole.push_back({0, static_cast<uint32_t>(mesh->IndexCount())});
        subMeshes = &whole;
    }
    for (size_t i = 0; i < subMeshes->size(); ++i) {
        // Surplus submeshes reuse the last material: with three submeshes and two materials,
        // submesh 2 gets material 1.
        const Material* material = fallback ? fallback.get() : materials[std::min(i, materials.size() - 1)].get();
        if (!material || IsBlended(*material) != transparent) continue;
        const SubMesh& s = (*subMeshes)[i];
        // A range must fit the index buffer: start 30 with count 12 ends at 42 and is skipped in a
        // mesh of 36 indices.
        if (s.indexCount == 0 || s.indexStart + s.indexCount > mesh->IndexCount()) continue;
        MeshDraw d;
        // A bare pointer, so the mesh has to stay alive until the list is drawn.
        d.mesh = mesh.get();
        d.gpu = gpu;
        d.indexStart = s.indexStart;
        d.indexCount = s.indexCount;
        d.surface = SurfaceOf(*material, block);
        d.model = model;
        d.tint = EffectiveColor(*material, block, kColorProperty, Color::White());
        out.push_back(d);
    }
}

void GlRenderer::DrawOpaque(const std::vector<Renderer*>& visible, const ViewUniforms& view) {
    meshDraws_.clear();
    for (Renderer* r : visible) {
        if (r->Kind() != RendererKind::Mesh || !MayBeVisible(r->WorldBounds(), view.viewProjection)) continue;
        AddMeshDraws(*r, meshDraws_, false);
    }
    // Meshes were gathered without regard to distance; the depth test settles which one is in
    // front.
    meshes_.Draw(meshDraws_, true, view, light_, fog_, Upload(*white_));
}

void GlRenderer::DrawOverlayModel(Renderer& renderer, const ViewUniforms& view) {
    // Text leaves before any GL state is touched.
    if (renderer.Kind() == RendererKind::Text) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    GLuint white = Upload(*white_);
    if (renderer.Kind() != RendererKind::Mesh) {
        // Blended as in the world's transparent pass; the stream then goes back to the overlay.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        stream_.Begin(view.viewProjection, view.view, FogUniforms{});
        AddQuads(renderer, Billboard::FromView(view.view, view.position), white);
        // AddQuads writes to the same stream the overlay uses, so the stream is borrowed with the
        // camera's matrices and then handed back. Without this, later UI quads would be projected
        // through the model's view.
        stream_.Begin(overlayProjection_, Mat4(1.f), FogUniforms{});
        glDepthMask(GL_TRUE);
        return;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    meshDraws_.clear();
    AddMeshDraws(renderer, meshDraws_, false);
    meshes_.Draw(meshDraws_, true, view, light_, FogUniforms{}, white);
    meshDraws_.clear();
    // The blended submeshes come second, so they mix with the opaque ones of the same model.
    AddMeshDraws(renderer, meshDraws_, true);
    if (!meshDraws_.empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        meshes_.Draw(meshDraws_, false, view, light_, FogUniforms{}, white);
        glDepthMask(GL_TRUE);
    }
    meshDraws_.clear();
}

void GlRenderer::DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix) {
    GpuMesh* gpu = Upload(mesh);
    if (!gpu) return;
    MeshDraw d;
    d.mesh = &mesh;
    d.gpu = gpu;
    // Covers the whole index buffer with one material; submeshes are not looked at.
    d.indexCount = static_cast<uint32_t>(mesh.IndexCount());
    d.surface = SurfaceOf(material, nullptr);
    d.model = matrix;
    d.tint = EffectiveColor(material, nullptr, kColorProperty, Color::White());
    // A list of its own, so an immediate draw does not disturb meshDraws_.
    immediate_.assign(1, d);
    bool blended = IsBlended(material);
    if (blended) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    }
    meshes_.Draw(immediate_, false, cameraView_, light_, fog_, Upload(*white_));
    // Puts back the baseline values, since more callbacks may draw after this one.
    if (blended) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    ++stats_.immediateDraws;
}

void GlRenderer::AddText(const TextMesh& text) {
    TextCache& cache = textCache_[&text];
    cache.lastFrame = frame_;
    // Two things make a run stale: a changed text, seen by its version, and a changed atlas, which
    // invalidates the stored texture coordinates even when the text is the same.
    if (cache.version == text.Version() && text_->IsCurrent(cache.run)) return;
    GlyphRequest request;
    request.text = text.Text();
    request.font = text.FontName();
    request.fontSize = static_cast<float>(text.FontSize() > 0 ? text.FontSize() : TextMesh::kDefaultFontSize);
    request.lineSpacing = text.LineSpacing();
    request.anchor = static_cast<int>(text.Anchor());
    request.alignment = static_cast<int>(text.Alignment());
    request.richText = text.RichText();
    request.pixelsPerUnit = kTextMeshPixelsPerUnit;
    request.pixelSnap = false;
    cache.run = text_->Layout(request);
    cache.version = text.Version();
}

void GlRenderer::DrawTransparent(const std::vector<Renderer*>& visible, const ViewUniforms& view) {
    transparent_.clear();
    for (Renderer* r : visible) {
        if (r->Kind() == RendererKind::Mesh) {
            bool anyBlended = false;
            for (const auto& m : r->SharedMaterials()) anyBlended = anyBlended || (m && IsBlended(*m));
            // One blended material is enough to list the mesh; AddMeshDraws later leaves out its
            // opaque submeshes, which are already drawn.
            if (!anyBlended) continue;
        }
        Bounds b = r->WorldBounds();
        // Trails and lines skip the visibility test; their bounds serve only for the sorting
        // distance.
        if (r->Kind() != RendererKind::Trail && r->Kind() != RendererKind::Line &&
            !MayBeVisible(b, view.viewProjection))
            continue;
        // The squared distance sorts the same as the real one and needs no root: an offset of (3,
        // 4, 0) gives 25.
        Vec3 d = b.center - view.position;
        transparent_.push_back({r, r->SortingOrder(), glm::dot(d, d)});
    }
    if (transparent_.empty()) return;
    // Sorting order decides first, then the farthest goes first. Items (order 0, distance 4),
    // (order 0, 25) and (order 1, 100) are drawn as 25, 4, 100. The stable sort keeps ties in
    // their list order, so equal items do not swap between frames while that order holds.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });

    glEnable(GL_BLEND);
    // Blended things must not hide one another through depth. The test itself stays on, so opaque
    // meshes still cover them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    stream_.Begin(view.viewProjection, view.view, fog_);
    Billboard billboard = Billboard::FromView(view.view, view.position);
    GLuint white = Upload(*white_);
    meshDraws_.clear();
    // Quads and meshes wait in separate queues, so one is emptied before the other is filled;
    // otherwise the sorted order would be lost. For quad, mesh, mesh, quad the first quad is
    // flushed, both meshes go out in one call, and the last quad follows.
    auto flushMeshes = [&] {
        if (meshDraws_.empty()) return;
        meshes_.Draw(meshDraws_, false, view, light_, fog_, white);
        meshDraws_.clear();
    };

    for (const TransparentItem& item : transparent_) {
        Renderer& r = *item.renderer;
        if (r.Kind() == RendererKind::Mesh) {
            stream_.Flush();
            AddMeshDraws(r, meshDraws_, true);
            continue;
        }
        flushMeshes();
        AddQuads(r, billboard, white);
    }
    // At most one of the two queues still holds work here, so the order of these two calls is
    // free.
    flushMeshes();
    stream_.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::AddQuads(Renderer& r, const Billboard& billboard, GLuint white) {
    std::shared_ptr<Material> material = FirstMaterial(r);
    Color tint = EffectiveColor(*material, r.HasPropertyBlock() ? &r.GetPropertyBlock() : nullptr, kColorProperty,
                                Color::White());
    std::shared_ptr<engine::Texture> texture = material->MainTexture();
    // The white texture stands in for a missing one, leaving the tint alone to give the colour.
    QuadState state{texture ? Upload(*texture) : white, false, BlendMode::Alpha, true};
    // Affects particles, trails and lines; sprites are not passed this state and text builds its
    // own.
    if (material->Shader() == shader::kParticle) state.blend = BlendMode::Additive;
    switch (r.Kind()) {
        case RendererKind::Sprite: {
            auto& sprite = static_cast<SpriteRenderer&>(r);
            auto s = sprite.GetSprite();
            if (s && s->texture) AddSprite(stream_, sprite, Upload(*s->texture), tint);
            break;
        }
        case RendererKind::Particles:
            // Untextured particles get a round disc, since plain white would show as squares.
            if (!texture) state.texture = Upload(*particleDisc_);
            AddParticles(stream_, static_cast<ParticleSystem&>(r), state, tint, billboard);
            break;
        case RendererKind::Trail: AddTrail(stream_, static_cast<TrailRenderer&>(r), state, tint, billboard); break;
        case RendererKind::Line: AddLine(stream_, static_cast<LineRenderer&>(r), state, tint, billboard); break;
        case RendererKind::Text: {
            auto& text = static_cast<TextMesh&>(r);
            auto it = textCache_.find(&text);
            if (it == textCache_.end()) break;
            // A character size of 1 makes a layout unit 0.1 local units, so a 13-unit font is 1.3
            // units high before the transform's scale.
            float scale = text.CharacterSize() / 10.f;
            const Mat4& m = r.GetTransform()->LocalToWorldMatrix();
            Color textTint = Multiply(text.GetColor(), tint);
            const MaterialPropertyBlock* block = r.HasPropertyBlock() ? &r.GetPropertyBlock() : nullptr;
            bool outlined = (block && block->HasColor(kOutlineColorProperty)) ||
                            material->HasColor(kOutlineColorProperty);
            auto addGlyphs = [&](Vec2 offset, const Color* only) {
                for (const GlyphQuad& q : it->second.run.quads) {
                    // The page is looked up for each glyph, because one run can spread over
                    // several atlas pages.
                    QuadState glyphState{atlas_.Page(q.page), true, BlendMode::Alpha, true};
                    // The outline replaces the glyph's colour but keeps its fading: outline alpha
                    // 1, glyph 0.5 and text 0.5 give 0.25.
                    Color c = only ? Color(only->r, only->g, only->b, only->a * q.color.a * textTint.a)
                                   : Multiply(q.color, textTint);
                    auto at = [&](float x, float y, float u, float v) {
                        return QuadVertex{Vec3(m * Vec4((x + offset.x) * scale, (y + offset.y) * scale, 0.f, 1.f)),
                                          {u, v}, c};
                    };
                    // Corners run bottom left, top left, top right, bottom right. Glyph y points
                    // up while atlas v runs down, so the lower edge takes uvMax.y; swapping them
                    // would turn each glyph upside down.
                    stream_.AddQuad(glyphState, at(q.min.x, q.min.y, q.uvMin.x, q.uvMax.y),
                                    at(q.min.x, q.max.y, q.uvMin.x, q.uvMin.y),
                                    at(q.max.x, q.max.y, q.uvMax.x, q.uvMin.y),
                                    at(q.max.x, q.min.y, q.uvMax.x, q.uvMax.y));
                }
            };
            if (outlined) {
                // The glyphs in the outline colour, shifted eight ways, under the fill.
                Color outline = EffectiveColor(*material, block, kOutlineColorProperty, Color::Black());
                // A font size of 13 gives a shift of 0.91 layout units; the diagonal copies move
                // that far on both axes.
                float width = static_cast<float>(text.FontSize() > 0 ? text.FontSize() : TextMesh::kDefaultFontSize) *
                              kOutlineWidthPerFontUnit;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy) addGlyphs(Vec2(static_cast<float>(dx), static_cast<float>(dy)) * width, &outline);
            }
            // All copies lie in one plane, so the fill covers the outline only by being added
            // last.
            addGlyphs(Vec2(0.f), nullptr);
            break;
        }
        case RendererKind::Mesh: break;
    }
}

// The source must already have its GPU image, while the destination gets one here if needed.
// Source and destination may not be the same, because OpenGL leaves reading a texture while
// drawing into it undefined.
GLuint GlRenderer::BeginImageDraw(const RenderImage& source, RenderImage& destination) {
    auto* from = static_cast<GpuImage*>(source.gpu.get());
    GpuImage* to = Prepare(destination);
    if (!from || !to || from == to) return 0;
    // Only a draw into the running effect's own destination counts; draws into its scratch images
    // do not.
    if (&destination == effectDestination_) effectDrew_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, to->framebuffer.Get());
    glViewport(0, 0, to->width, to->height);
    // These stay off after the draw; RunImageEffects brings back the baseline once the chain is
    // done.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
    return from->color.Get();
}

void GlRenderer::Blit(const RenderImage& source, RenderImage& destination, const Color& tint) {
    if (GLuint texture = BeginImageDraw(source, destination)) blitter_.Draw(texture, tint);
}

void GlRenderer::BlitNow(const RenderImage& source, RenderImage& destination, const Material& material) {
    GLuint texture = BeginImageDraw(source, destination);
    if (!texture) return;
    // Any other shader falls back to a plain copy, so the destination still gets the picture.
    if (material.Shader() == shader::kEdgeMotionBlur && edgeMotionBlur_.Valid())
        edgeMotionBlur_.Draw(texture, material.GetFloat("_BlurStrength", EdgeMotionBlur::kDefaultStrength));
    else
        blitter_.Draw(texture);
}

void GlRenderer::RunImageEffects(Camera& camera, RenderImage& rendered, GLuint finalFramebuffer, int width,
                                 int height) {
    effectImages_[1]->width = width;
    effectImages_[1]->height = height;
    // The two images swap roles after each effect that draws. With A rendered and three effects of
    // which the second draws nothing, the picture goes A to B, stays in B, then goes back to A,
    // and A is shown.
    RenderImage* source = &rendered;
    RenderImage* destination = effectImages_[1].get();
    for (const ImageEffect& effect : camera.ImageEffects()) {
        effectDestination_ = destination;
        effectDrew_ = false;
        effect(*source, *destination);
        // An effect that drew nothing keeps the picture as it was, with no copy.
        if (effectDrew_) std::swap(source, destination);
    }
    // Cleared so that a later blit into the same image is not taken for an effect's output.
    effectDestination_ = nullptr;
    auto* result = static_cast<GpuImage*>(source->gpu.get());
    // The effects left their own framebuffers bound, so the final one is bound again before the
    // result is copied to it.
    glBindFramebuffer(GL_FRAMEBUFFER, finalFramebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (result) blitter_.Draw(result->color.Get());
    ++stats_.drawCalls;
    SetFrameState();
}

}  // namespace engine::gl

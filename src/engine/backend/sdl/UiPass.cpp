/*
 * Draws the UI system's sorted canvas batches over the finished frame. Draw first settles label
 * layouts and uploads the glyph atlas, then walks the entries of each canvas in order, slipping
 * models in between graphics and keeping scissor and stencil in step with each entry. Quads
 * collect in context.stream, so it must be flushed before any GL state they rely on changes. Open
 * stencil masks wait in masks_ and are undone, innermost first, once an entry outside them comes
 * up.
 */
#include "engine/backend/sdl/UiPass.h"

#include <cmath>
#include <limits>

#include "engine/backend/sdl/GpuAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UISystem.h"

namespace engine::gl {

namespace {

// Texture keys with this prefix mean a page of the glyph atlas and never reach TextureLibrary.
constexpr std::string_view kAtlasPrefix = "text-atlas/";

// UI labels through the renderer's text engine.
class SharedTextService final : public ui::ITextService {
public:
    explicit SharedTextService(TextEngine& engine) : engine_(engine) {}
    TextLayout Layout(std::string_view text, const TextLayoutSettings& settings) override {
        return engine_.Layout(text, settings);
    }
    TextLayout Measure(std::string_view text, const TextLayoutSettings& settings) override {
        return engine_.Measure(text, settings);
    }

private:
    TextEngine& engine_;
};

enum StencilOp { kTest = 0, kIncrement = 1, kDecrement = 2 };

// Group alpha scales only the alpha channel, because blending multiplies the colour by source
// alpha itself.
Color Scale(const Color& c, const Color& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// Models lie within this many canvas units in front of or behind their canvas.
constexpr float kModelDepthRange = 10000.f;

// How a model inside `canvas` maps to the target. An overlay canvas's world is screen
// pixels seen along +z (smaller z is nearer), so the projection keeps x and y as pixels
// and only scales depth; a canvas drawn through a camera uses that camera.
ViewUniforms ModelView(const ui::Canvas& canvas, int width, int height) {
    ViewUniforms view;
    const ui::Canvas* root = canvas.RootCanvas();
    // A canvas in a camera mode whose worldCamera is not a Camera falls through to the pixel
    // projection below.
    if (root && root->renderMode != ui::RenderMode::ScreenSpaceOverlay)
        if (auto* camera = dynamic_cast<const Camera*>(root->worldCamera.Get())) {
            view.view = camera->ViewMatrix();
            view.projection = camera->ProjectionMatrix();
            view.viewProjection = view.projection * view.view;
            view.position = camera->GetTransform()->Position();
            return view;
        }
    // With a width of 1920, x = 0 maps to -1, 960 to 0 and 1920 to 1; y works the same way,
    // upwards from the bottom. Depth is divided by kModelDepthRange, so z = -5000 becomes -0.5,
    // nearer than the canvas plane, and models beyond the range are clipped.
    Mat4 p(1.f);
    p[0][0] = 2.f / static_cast<float>(width);
    p[1][1] = 2.f / static_cast<float>(height);
    p[2][2] = 1.f / kModelDepthRange;
    p[3][0] = -1.f;
    p[3][1] = -1.f;
    view.projection = p;
    view.viewProjection = p;
    view.position = {width * 0.5f, height * 0.5f, -kModelDepthRange};
    return view;
}

}  // namespace

UiPass::UiPass(GlyphText& text) : text_(text) {
    ui::TextServices::Install(std::make_unique<SharedTextService>(text.Engine()));
}

// The installed service holds a bare reference to the text engine, so it is replaced before this
// pass goes away.
UiPass::~UiPass() { ui::TextServices::Install(nullptr); }

// Appends to out without clearing it.
void UiPass::ListModels(std::vector<const Renderer*>& out) const {
    if (!Engine::Exists()) return;
    auto* system = Engine::Instance().FindSystem<ui::UISystem>();
    if (!system) return;
    for (const ui::CanvasBatch& batch : system->Batches())
        for (const ui::ModelEntry& m : batch.models)
            if (m.renderer) out.push_back(m.renderer);
}

void UiPass::RebuildMeshes() {
    auto& system = ui::UISystem::Ensure();
    // A glyph that grows an atlas page moves every UV on it: lay labels out again until
    // the atlas holds still (a page grows a few times at most).
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Building meshes can add glyphs and so change the generation. Say label A is laid out at
        // 3 and label B then grows a page, making it 4: this round ends unequal, the next holds at
        // 4 but finds A still on 3 and marks it dirty, and the third rebuilds A and returns. After
        // four rounds drawing goes ahead with what there is.
        uint64_t generation = text_.Generation();
        for (const ui::CanvasBatch& batch : system.Batches())
            for (const ui::GraphicEntry& e : batch.entries)
                if (e.graphic) e.graphic->Mesh();
        if (text_.Generation() == generation) {
            bool stale = false;
            for (const ui::CanvasBatch& batch : system.Batches())
                for (const ui::GraphicEntry& e : batch.entries)
                    if (auto* label = dynamic_cast<ui::Text*>(e.graphic);
                        label && label->CurrentLayout().atlasGeneration != generation && !label->GetText().empty()) {
                        label->SetVerticesDirty();
                        stale = true;
                    }
            if (!stale) return;
        }
    }
}

// White stands in wherever no texture is found, so the graphic still shows in its vertex colours.
GLuint UiPass::TextureFor(const std::string& key, int page, OverlayContext& context) {
    if (key.empty()) return context.whiteTexture;
    if (key.compare(0, kAtlasPrefix.size(), kAtlasPrefix) == 0) {
        GLuint t = context.atlas.Page(page);
        return t ? t : context.whiteTexture;
    }
    if (auto texture = TextureLibrary::Instance().Get(key)) return Upload(*texture);
    return context.whiteTexture;  // the library logged the miss
}

void UiPass::SetStencil(OverlayContext& context, int depth, int op) {
    // Quads already queued belong to the old stencil state and must be drawn under it.
    context.stream.Flush();
    if (depth == 0 && op == kTest) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    // A mask at depth 0 passes where the stencil holds 0 and raises it to 1; its children test for
    // 1; closing it passes at 1 and lowers it to 0. A mask nested at depth 1 raises only pixels
    // already at 1, so nested masks intersect.
    glStencilFunc(GL_EQUAL, op == kDecrement ? depth + 1 : depth, 0xFF);
    GLenum pass = op == kIncrement ? GL_INCR : op == kDecrement ? GL_DECR : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, pass);
}

void UiPass::Emit(const ui::GraphicEntry& entry, OverlayContext& context, bool stencilOnly) {
    ui::Graphic& g = *entry.graphic;
    const ui::UIMesh& mesh = g.Mesh();
    if (mesh.indices.empty()) return;
    const ui::Canvas* canvas = g.GetCanvas();
    const Mat4& toWorld = g.GetTransform()->LocalToWorldMatrix();
    Color tint = g.Tint();
    // Passes that only write stencil ignore group alpha; a faded group would otherwise push
    // fragments under the clip threshold and shrink the mask.
    float alpha = stencilOnly ? 1.f : entry.alpha;
    std::vector<QuadVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const ui::UIVertex& v : mesh.vertices) {
        Vec3 world = Vec3(toWorld * Vec4(v.position, 1.f));
        // Without a canvas, world x and y are taken as screen pixels.
        Vec2 screen = canvas ? canvas->WorldToScreen(world) : Vec2(world);
        low = glm::min(low, screen);
        high = glm::max(high, screen);
        vertices.push_back({Vec3(screen, 0.f), v.uv, Scale(v.color, tint, alpha)});
    }
    if (vertices.empty()) return;
    // The screen box the graphic covers, so it may batch with an earlier neighbour it does not overlap.
    const Rect cover{low.x, low.y, high.x - low.x, high.y - low.y};
    std::string key = g.TextureKey();
    QuadState state{0, false, BlendMode::Alpha, false};
    // Set when a mask opens and again when it closes, so transparent texels are dropped in both
    // passes.
    state.alphaClip = entry.writesStencil;
    bool atlas = key.compare(0, kAtlasPrefix.size(), kAtlasPrefix) == 0;
    state.coverage = atlas;
    // A label's glyphs may sit on several atlas pages. Each page's index range is queued with its
    // own texture, all over the same vertices.
    if (atlas && !mesh.pages.empty()) {
        for (const auto& range : mesh.pages) {
            // A range reaching past the index array is skipped, as it would read out of bounds.
            if (range.firstIndex + range.indexCount > mesh.indices.size()) continue;
            state.texture = TextureFor(key, range.page, context);
            context.stream.AddCovering(state, cover, vertices.data(), vertices.size(),
                                       mesh.indices.data() + range.firstIndex, range.indexCount);
        }
        return;
    }
    // A texture the graphic holds directly wins over its key.
    if (auto texture = g.TextureRef()) state.texture = Upload(*texture);
    else state.texture = TextureFor(key, 0, context);
    context.stream.AddCovering(state, cover, vertices.data(), vertices.size(), mesh.indices.data(), mesh.indices.size());
}

void UiPass::Draw(OverlayContext& context) {
    if (!Engine::Exists()) return;
    RebuildMeshes();
    // Has to follow RebuildMeshes, which may have added glyphs or grown pages, and come before
    // Page is asked for a texture.
    context.atlas.Sync(text_);
    masks_.clear();
    bool scissor = false;
    ui::Rect scissorRect;
    int stencil = 0;  // the depth the stencil test is set for

    // An entry at stencil depth d sits inside d masks, so keep is that depth. With two masks open
    // and an entry at depth 0 next, the inner one goes first, taking its pixels from 2 to 1, then
    // the outer one from 1 to 0.
    auto popMasks = [&](size_t keep) {
        while (masks_.size() > keep) {
            const ui::GraphicEntry* mask = masks_.back();
            masks_.pop_back();
            // Undo the mask's increment so later siblings see the old depth.
            SetStencil(context, mask->stencilDepth, kDecrement);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            Emit(*mask, context, true);
            // The mask's quads must go out while colour writes are off, or they would show.
            context.stream.Flush();
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // GL is left set up for the decrement; -1 makes the next entry set its own test.
            stencil = -1;
        }
    };

    auto clipTo = [&](const std::optional<ui::Rect>& clip) {
        bool wantScissor = clip.has_value();
        // An unchanged clip is left alone, so neighbours under the same mask can stay in one
        // batch.
        if (wantScissor == scissor && (!wantScissor || *clip == scissorRect)) return;
        scissor = wantScissor;
        if (scissor) {
            scissorRect = *clip;
            // Rounds outwards to keep partly covered pixels: x from 10.4 to 30.6 becomes 10 to 31,
            // a width of 21. Sizes stop at 0 because GL rejects negative ones.
            int x0 = static_cast<int>(std::floor(scissorRect.x)), y0 = static_cast<int>(std::floor(scissorRect.y));
            int x1 = static_cast<int>(std::ceil(scissorRect.XMax())), y1 = static_cast<int>(std::ceil(scissorRect.YMax()));
            context.stream.SetScissor(true, x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            context.stream.SetScissor(false, 0, 0, 0, 0);
        }
    };

    for (const ui::CanvasBatch& batch : ui::UISystem::Ensure().Batches()) {
        size_t nextModel = 0;
        // Models due before graphic `index`: one object's meshes in a row share a depth
        // buffer cleared for them, so they hide each other but nothing drawn earlier.
        auto drawModels = [&](size_t index) {
            // A model with drawAfter 3 is drawn ahead of entry 3, on top of entries 0 to 2. The
            // scan stops at the first model not yet due, so batch.models must be ordered by
            // drawAfter.
            if (nextModel >= batch.models.size() || batch.models[nextModel].drawAfter > index) return;
            context.stream.Flush();
            glClear(GL_DEPTH_BUFFER_BIT);
            ViewUniforms view = ModelView(*batch.canvas, context.width, context.height);
            for (; nextModel < batch.models.size() && batch.models[nextModel].drawAfter <= index; ++nextModel) {
                const ui::ModelEntry& m = batch.models[nextModel];
                if (!m.renderer) continue;
                popMasks(static_cast<size_t>(std::max(m.stencilDepth, 0)));
                clipTo(m.clipRect);
                if (stencil != m.stencilDepth) {
                    SetStencil(context, m.stencilDepth, kTest);
                    stencil = m.stencilDepth;
                }
                context.renderer.DrawOverlayModel(*m.renderer, view);
            }
            // Returns to the state quads need: no depth test or culling, and ordinary alpha
            // blending.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        };
        for (size_t index = 0; index < batch.entries.size(); ++index) {
            drawModels(index);
            const ui::GraphicEntry& e = batch.entries[index];
            if (!e.graphic) continue;
            // Runs before hidden entries are skipped, so they too close masks they lie outside.
            popMasks(static_cast<size_t>(std::max(e.stencilDepth, 0)));
            if (!e.drawn && !e.writesStencil) continue;
            clipTo(e.clipRect);

            if (e.writesStencil) {
                SetStencil(context, e.stencilDepth, kIncrement);
                // A mask that is not itself drawn still writes its shape to the stencil, with
                // colour writes off.
                if (!e.drawn) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                Emit(e, context, !e.drawn);
                context.stream.Flush();
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Points into batch.entries, which therefore must not change until the mask is
                // popped.
                masks_.push_back(&e);
                stencil = -1;
                continue;
            }
            if (stencil != e.stencilDepth) {
                SetStencil(context, e.stencilDepth, kTest);
                stencil = e.stencilDepth;
            }
            Emit(e, context, false);
        }
        // Models due after the last graphic have no entry to trigger them, so they are drawn here,
        // before the remaining masks close.
        drawModels(batch.entries.size());
        popMasks(0);
    }
    context.stream.Flush();
    // Depth 0 turns the stencil test off and colour writes on, so later drawing is not masked.
    SetStencil(context, 0, kTest);
    context.stream.SetScissor(false, 0, 0, 0, 0);
}

}  // namespace engine::gl

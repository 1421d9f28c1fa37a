#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/AtlasTextures.h"
#include "engine/backend/sdl/FrameUniforms.h"
#include "engine/backend/sdl/GlyphText.h"
#include "engine/backend/sdl/MeshPass.h"
#include "engine/backend/sdl/QuadStream.h"
#include "engine/backend/sdl/RenderTargets.h"
#include "engine/render/Graphics.h"

namespace engine {
class Camera;
class Texture;
class Renderer;
class TextMesh;
struct RenderImage;
}

namespace engine::gl {

struct Billboard;

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;  // meshes drawn, over all instanced calls
    int immediateDraws = 0;  // Graphics::DrawMeshNow calls (also in drawCalls)
    int cameras = 0;
};

class GlRenderer;

// What the renderer hands to the screen overlay (the UI) after the cameras.
struct OverlayContext {
    GlRenderer& renderer;
    QuadStream& stream;
    GlyphText& text;
    AtlasTextures& atlas;
    int width, height;  // target pixels
    GLuint whiteTexture;
};
using OverlayPass = std::function<void(OverlayContext&)>;
// Lists the world renderers the overlay draws itself (inside UI); cameras skip them.
using OverlayRenderers = std::function<void(std::vector<const Renderer*>&)>;

// Draws the engine's render world with OpenGL: every camera by depth (clear, opaque meshes
// batched by surface, nearest batch first, the sky where they left the view empty, then
// transparent things back to front, then the camera's image effects), then the overlay.
// Needs a current GL 3.3 context for its life. While it lives it is the engine's immediate
// drawer: DrawMeshNow draws with the camera being drawn (between frames, the last one).
class GlRenderer final : public ImmediateDrawer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The renderer drawing right now (image effects blit through it); null outside a frame.
    static GlRenderer* Current();

    // False when a program failed to build (the log says which).
    bool Valid() const;
    // Draws one frame into the default framebuffer of `width` x `height` pixels.
    void RenderFrame(int width, int height);
    const RenderStats& Stats() const { return stats_; }

    void SetOverlayPass(OverlayPass pass) { overlay_ = std::move(pass); }
    void SetOverlayRenderers(OverlayRenderers list) { overlayRenderers_ = std::move(list); }
    // For the overlay: draws one world renderer with `view`, depth-tested like the world (no
    // fog): a mesh lit, particles, sprites, trails and lines as camera-facing quads. The
    // caller clears depth and restores its own state afterwards.
    void DrawOverlayModel(Renderer& renderer, const ViewUniforms& view);
    GlyphText& Text() { return *text_; }

    void DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix) override;

    // For image effects: copies `source` into `destination`, tinted.
    void Blit(const RenderImage& source, RenderImage& destination, const Color& tint = Color::White());
    // Graphics::Blit: `source` into `destination` through the material's image-effect shader.
    void BlitNow(const RenderImage& source, RenderImage& destination, const Material& material) override;

private:
    struct TextCache {
        uint64_t version = 0;
        GlyphRun run;
        int64_t lastFrame = 0;
    };
    struct TransparentItem {
        Renderer* renderer;
        int order;
        float distance;
    };

    void RenderCamera(Camera& camera, int width, int height);
    // Clears the camera's target; true when its sky is to be drawn after the opaque meshes.
    bool DrawBackground(Camera& camera);
    void DrawSky(const ViewUniforms& view);
    void DrawOpaque(const std::vector<Renderer*>& visible, const ViewUniforms& view);
    void DrawTransparent(const std::vector<Renderer*>& visible, const ViewUniforms& view);
    void AddMeshDraws(Renderer& renderer, std::vector<MeshDraw>& out, bool transparent);
    void AddText(const TextMesh& text);
    // Streams a non-mesh renderer (sprite, particles, trail, line, text) into stream_.
    void AddQuads(Renderer& renderer, const Billboard& billboard, GLuint white);
    // Binds `destination` for a full-screen draw of `source`; its colour texture, or 0 when
    // either image has no GPU side.
    GLuint BeginImageDraw(const RenderImage& source, RenderImage& destination);
    void RunImageEffects(Camera& camera, RenderImage& rendered, GLuint finalFramebuffer, int width, int height);
    void SetFrameState();

    std::unique_ptr<GlyphText> text_;
    AtlasTextures atlas_;
    MeshPass meshes_;
    QuadStream stream_;
    Blitter blitter_;
    EdgeMotionBlur edgeMotionBlur_;
    SkyPainter sky_;
    std::shared_ptr<engine::Texture> white_;
    std::shared_ptr<engine::Texture> particleDisc_;
    std::vector<MeshDraw> meshDraws_;
    std::vector<TransparentItem> transparent_;
    std::unordered_map<const TextMesh*, TextCache> textCache_;
    std::shared_ptr<RenderImage> effectImages_[2];
    RenderImage* effectDestination_ = nullptr;  // of the image effect running
    bool effectDrew_ = false;                   // it drew into its destination
    OverlayPass overlay_;
    OverlayRenderers overlayRenderers_;
    Mat4 overlayProjection_{1.f};  // the overlay's pass of stream_, back after a drawn renderer
    std::vector<const Renderer*> overlayOwned_;  // sorted, this frame
    FogUniforms fog_;
    LightUniforms light_;
    RenderStats stats_;
    int64_t frame_ = 0;
    ViewUniforms cameraView_;  // of the camera drawn last, for immediate draws
    std::vector<MeshDraw> immediate_;
    Graphics::DrawerScope drawerScope_{*this};
};

}  // namespace engine::gl

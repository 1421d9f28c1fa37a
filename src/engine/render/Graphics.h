#pragma once

#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
struct RenderImage;

// What a render backend offers for draws made outside the render world.
class ImmediateDrawer {
public:
    virtual ~ImmediateDrawer() = default;
    virtual void DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix) = 0;
    // Draws `source` into `destination` through `material`; a backend without image effects
    // leaves the destination as it is.
    virtual void BlitNow(const RenderImage& source, RenderImage& destination, const Material& material) {
        (void)source, (void)destination, (void)material;
    }
};

// Draws issued now, not kept in the scene: a component's OnPostRender draws into the
// camera just rendered. Without a drawing backend (headless) the calls do nothing.
class Graphics {
public:
    // Draws `mesh` once with `material`'s first (only) pass at `matrix`.
    static void DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix);

    // For a camera's image effects: fills `destination` with `source` drawn through
    // `material`'s shader (an image-effect shader such as EdgeMotionBlur; any other shader
    // copies the picture unchanged).
    static void Blit(const RenderImage& source, RenderImage& destination, const Material& material);

    // Installs a backend's drawer for the scope's life; the previous one comes back after.
    class DrawerScope {
    public:
        explicit DrawerScope(ImmediateDrawer& drawer);
        ~DrawerScope();
        DrawerScope(const DrawerScope&) = delete;
        DrawerScope& operator=(const DrawerScope&) = delete;

    private:
        ImmediateDrawer* previous_;
    };
};

}  // namespace engine

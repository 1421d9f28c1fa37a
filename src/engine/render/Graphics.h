#pragma once

#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;

// What a render backend offers for draws made outside the render world.
class ImmediateDrawer {
public:
    virtual ~ImmediateDrawer() = default;
    virtual void DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix) = 0;
};

// Draws issued now, not kept in the scene: a component's OnPostRender draws into the
// camera just rendered. Without a drawing backend (headless) the calls do nothing.
class Graphics {
public:
    // Draws `mesh` once with `material`'s first (only) pass at `matrix`.
    static void DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix);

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

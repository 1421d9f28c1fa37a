/*
 * Forwards immediate draws to the drawer held in one process-wide pointer, which a scope swaps in
 * and later puts back, so nested scopes must end in the reverse order of their start.
 */
#include "engine/render/Graphics.h"

namespace engine {

namespace {

// Returned by reference so that a scope can overwrite the pointer.
ImmediateDrawer*& InstalledDrawer() {
    static ImmediateDrawer* drawer = nullptr;
    return drawer;
}

}  // namespace

void Graphics::DrawMeshNow(const Mesh& mesh, const Material& material, const Mat4& matrix) {
    if (ImmediateDrawer* drawer = InstalledDrawer()) drawer->DrawMeshNow(mesh, material, matrix);
}

void Graphics::Blit(const RenderImage& source, RenderImage& destination, const Material& material) {
    if (ImmediateDrawer* drawer = InstalledDrawer()) drawer->BlitNow(source, destination, material);
}

Graphics::DrawerScope::DrawerScope(ImmediateDrawer& drawer) : previous_(InstalledDrawer()) {
    InstalledDrawer() = &drawer;
}

Graphics::DrawerScope::~DrawerScope() { InstalledDrawer() = previous_; }

}  // namespace engine

#pragma once

namespace engine {

// Registers the template types "MeshFilter", "MeshRenderer", "SpriteRenderer",
// "TextMesh", "ParticleSystem", "TrailRenderer", "LineRenderer" and "Camera".
// Idempotent; the game calls it once at start-up after creating the engine.
void RegisterRenderComponents();

}  // namespace engine

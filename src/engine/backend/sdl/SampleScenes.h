#pragma once

namespace engine::samples {

// Scenes the renderer is checked and measured with, built in code so they need no assets.

// Primitives (lit, toon, unlit, a property-block tint), linear fog, a sky gradient, a
// sprite and a text mesh in Latin, Cyrillic and Arabic; camera tagged MainCamera.
void BuildReferenceWorld();
// A canvas (1080x1920 reference) with a sliced panel, a filled bar, a scroll list behind a
// rect mask, and a circle stencil mask with a child larger than it.
void BuildReferenceCanvas();

// The benchmark: 300 lit meshes in rows down a road, and a canvas of 200 UI elements.
void BuildBenchWorld(int meshCount = 300);
void BuildBenchCanvas(int elementCount = 200);

}  // namespace engine::samples

#pragma once

namespace game {
// Registers the framework's component types for templates (UIRoot, widgets, lists).
// Idempotent; also registers the engine's UI and render types it builds on.
void RegisterUIFrameworkComponents();
}  // namespace game

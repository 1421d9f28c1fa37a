#pragma once

namespace engine::ui {

// Registers every UI component type for templates. Idempotent.
void RegisterUIComponents();

}  // namespace engine::ui

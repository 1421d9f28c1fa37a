#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The loop, circular and infinite lists and the extended buttons, by their template names.
void RegisterListExtensionComponents(engine::ComponentRegistry& registry);

}  // namespace game

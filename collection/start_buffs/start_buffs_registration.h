#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk::StartBuffs {

// The start buffs' tiles, for the templates that carry them (the screen is one of the game's
// screens and registers with them).
void RegisterStartBuffsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk::StartBuffs

#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk::StartBuffs {

// The start-buffs screen and its tiles, for the templates that carry them.
void RegisterStartBuffsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk::StartBuffs

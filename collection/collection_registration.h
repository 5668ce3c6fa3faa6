#pragma once
// What the collection layer registers while the program starts: the app (and the tests that boot
// the whole game) call it once before the first scene loads.

namespace Engine {
class ComponentRegistry;
}

namespace Bowfolk {

// The scene components of the gods, the heroes and their screens and figures, the skins and their
// screens, the start buffs, the player's stats and the hero cage, by name.
void RegisterCollectionComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk

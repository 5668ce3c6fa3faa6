#pragma once
// The composition root's rows for the skins.

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

// The catalogue's settings type and its settings instance; SkinsService as one shared instance
// under itself, ISkinsService, its late-initialisation and save contracts, with its record in the
// save document's list; SkinsShop under ISkinsShop, its initialise contract and itself.
void BindSkins(Engine::DiContainer& container);

}  // namespace Bowfolk

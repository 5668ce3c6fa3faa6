#pragma once
#include "framework/boot/program_registries.h"

namespace Bowfolk {

// Registers the economy's modules (the wallet, the currencies and the shop) in their discovery places.
// The composition root calls it once at start.
void RegisterEconomyModules(Thornvale::Core::ModuleCatalog& catalog);

// Registers the economy's component types so scenes and templates can name them (the wallet
// debug views, in development builds).
void RegisterEconomyComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk

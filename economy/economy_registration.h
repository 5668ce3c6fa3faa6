#pragma once

namespace Bowfolk {

// Registers the economy's modules (the wallet and the currencies) in their discovery places.
// The composition root calls it once at start.
void RegisterEconomyModules();

// Registers the economy's component types so scenes and templates can name them (the wallet
// debug views, in development builds).
void RegisterEconomyComponents();

}  // namespace Bowfolk

#pragma once
#include "framework/boot/program_registries.h"

// What the ads and analytics layer registers while the program starts.
namespace Bowfolk {

// The ad provider modules, the ads module and the game's analytics module, each with its place
// in discovery order.
void RegisterAdsAnalyticsModules(Thornvale::Core::ModuleCatalog& catalog);
// The fake provider's window and banner components.
void RegisterAdsAnalyticsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk

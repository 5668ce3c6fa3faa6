#pragma once
#include "framework/boot/program_registries.h"

// What the consent, social, profile and debug layer registers while the program starts.
namespace Bowfolk {

// The debug panel's module, with its place in discovery order.
void RegisterConsentSocialProfileModules(Thornvale::Core::ModuleCatalog& catalog);
// The terms window's, the debug panel's, its option views' and its console's components.
void RegisterConsentSocialProfileComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk

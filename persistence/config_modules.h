#pragma once
#include "framework/boot/program_registries.h"

namespace Bowfolk {

// Puts the config, remote-config and settings modules into the program's module catalogue,
// each at its place in discovery order. The app calls it once before the first scene loads,
// with the other layers' registrations; calling it again changes nothing.
void RegisterConfigModules(Thornvale::Core::ModuleCatalog& catalog);

}  // namespace Bowfolk

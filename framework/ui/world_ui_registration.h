#pragma once
#include "framework/boot/program_registries.h"

// What the framework's world-space UI registers while the program starts; call once before the
// first scene loads (RegisterFrameworkComponents is the natural place). Safe to call more than once.
namespace Bowfolk {

// HealthBar and LookAtCamera, by the names templates use.
void RegisterWorldUiComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk

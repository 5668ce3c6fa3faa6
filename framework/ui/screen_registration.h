#pragma once
#include "framework/boot/program_registries.h"

namespace Engine {
class DiContainer;
}

// What the screen framework registers while the program starts, and the services it needs
// bound. Safe to call more than once.
namespace Bowfolk {

// The screen framework's component types, by the names screen and node templates use.
void RegisterScreenComponents(Engine::ComponentRegistry& registry);

// The application-wide services of the screen framework: the providers of the screen controller
// and the fade overlay (each also as the provider class), the window cache and the content
// loader, each a single instance.
void BindScreenServices(Engine::DiContainer& container);
// The same, one binding each (the game's composition root places them apart).
void BindFadeOverlayProvider(Engine::DiContainer& container);
void BindUIControllerProvider(Engine::DiContainer& container);
void BindUIWindowCache(Engine::DiContainer& container);
void BindContentLoader(Engine::DiContainer& container);

}  // namespace Bowfolk

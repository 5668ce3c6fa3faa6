#pragma once
#include "framework/boot/program_registries.h"

namespace Thornvale::UI {
class UIController;
}

// What the consent layer registers while the program starts.
namespace UCM {

// The terms window's components and the privacy buttons screens put on their buttons.
void RegisterConsentComponents(Engine::ComponentRegistry& registry);
// Opens the start-up terms window in the controller's world, as the terms step does: for the
// screen list of scripts, which reach every window by name.
void OpenGdprWindow(Thornvale::UI::UIController& controller);

}  // namespace UCM

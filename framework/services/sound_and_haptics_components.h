#pragma once
#include "framework/boot/program_registries.h"

namespace Bowfolk {

// Registers SoundManager, MusicController and TapticManager by the names scenes and templates
// use; call once while the program starts (RegisterServicesComponents is the natural place).
// Safe to call more than once.
void RegisterSoundAndHapticsComponents(Engine::ComponentRegistry& registry);

}  // namespace Bowfolk

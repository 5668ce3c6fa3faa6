// Listing the types in a function the app calls keeps them in the program when the layer is
// linked as a static library.
#include "framework/services/sound_and_haptics_components.h"

#include "engine/scene/component_registry.h"
#include "framework/services/music_controller.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

void RegisterSoundAndHapticsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Bowfolk::SoundManager>();
    registry.Register<Bowfolk::MusicController>();
    registry.Register<Bowfolk::TapticManager>();
}

}  // namespace Bowfolk

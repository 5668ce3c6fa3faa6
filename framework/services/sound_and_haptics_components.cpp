// Listing the types in a function the app calls keeps them in the program when the layer is
// linked as a static library.
#include "framework/services/sound_and_haptics_components.h"

#include "engine/scene/component_registry.h"
#include "framework/services/music_controller.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"

namespace Bowfolk {

void RegisterSoundAndHapticsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::Sound::SoundManager>();
    registry.Register<Thornvale::Sound::MusicController>();
    registry.Register<Thornvale::Taptic::TapticManager>();
}

}  // namespace Bowfolk

/*
 * Makes the audio source and listener component types known to the registry it is handed.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component_registry.h"

namespace Engine {

void RegisterAudioComponents(Engine::ComponentRegistry& registry) {
    registry.Register<AudioSource>();
    registry.Register<AudioListener>();
}

}  // namespace Engine

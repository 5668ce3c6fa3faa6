/*
 * Passes listener volume and pause on to the world's AudioSystem, which holds them, and registers
 * the component there while it is enabled. Even the getters create the system when the world has
 * none.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace Engine {

float AudioListener::volume(World& world) {
    return world.GetOrCreateSystem<AudioSystem>().listenerVolume();
}
void AudioListener::SetVolume(World& world, float value) {
    world.GetOrCreateSystem<AudioSystem>().SetListenerVolume(value);
}
bool AudioListener::pause(World& world) {
    return world.GetOrCreateSystem<AudioSystem>().listenerPaused();
}
void AudioListener::SetPause(World& world, bool paused) {
    world.GetOrCreateSystem<AudioSystem>().SetListenerPaused(paused);
}

void AudioListener::OnEnable() {
    world().GetOrCreateSystem<AudioSystem>().Register(*this);
}
void AudioListener::OnDisable() {
    // Disabling must not create a system just to leave it.
    if (auto* system = world().TryGetSystem<AudioSystem>()) system->Unregister(*this);
}

}  // namespace Engine

#pragma once

namespace Engine {

class ComponentRegistry;

// Registers the audio sources and listeners by name; RegisterEngineComponents calls it.
void RegisterAudioComponents(Engine::ComponentRegistry& registry);

}  // namespace Engine

#pragma once

namespace Engine {

// Registers the audio sources and listeners by name; RegisterEngineComponents calls it.
void RegisterAudioComponents();

}  // namespace Engine

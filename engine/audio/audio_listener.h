#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// The ears of the world, at its object's pose (usually the main camera's object): positional
// sources fade and pan relative to the first enabled listener. The world-wide listener volume
// and pause are reached through it, one per world.
class AudioListener : public Component {
    BOWFOLK_COMPONENT(AudioListener)

public:
    // Scales everything heard (0..1), except sources that ignore the listener volume.
    static float volume(World& world);
    static void SetVolume(World& world, float value);
    // Pauses every source (their time stops) except those that ignore the listener pause.
    static bool pause(World& world);
    static void SetPause(World& world, bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine

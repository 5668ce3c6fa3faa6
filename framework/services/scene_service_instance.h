#pragma once
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace Thornvale::Core {

// The class-wide "Instance" of a scene service (SoundManager, TapticManager), kept per world:
// the service that initialised last. It is held through a weak handle, so it reads empty once
// that service's scene has unloaded, until the next scene's service publishes itself.
template <typename T>
class SceneServiceInstance final : public Engine::WorldSystem {
public:
    explicit SceneServiceInstance(Engine::World& /*world*/) {}

    T* Get() const { return instance_.Get(); }
    void Set(T* service) { instance_ = service; }

    // The world's instance; null before any published itself and once it is gone.
    static T* Of(Engine::World& world) {
        const auto* slot = world.TryGetSystem<SceneServiceInstance>();
        return slot ? slot->Get() : nullptr;
    }
    static void Publish(T& service) {
        service.world().template GetOrCreateSystem<SceneServiceInstance>().Set(&service);
    }

private:
    Engine::Ref<T> instance_;
};

}  // namespace Thornvale::Core

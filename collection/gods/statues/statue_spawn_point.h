#pragma once
#include "collection/contracts/i_statue_spawn_point.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"

namespace Bowfolk {

// The battle scene's node the god statue is made under; it registers itself for its provider.
class StatueSpawnPoint final : public Thornvale::Core::MonoProvided<StatueSpawnPoint, IStatueSpawnPoint>,
                               public IStatueSpawnPoint {
    BOWFOLK_COMPONENT(StatueSpawnPoint)

public:
    // Registers for the provider when there is one (a scene loaded without the gods has none).
    void Inject(Engine::Injector& injector) override {
        if (auto registry = injector.TryGet<Thornvale::Core::IRegistry<IStatueSpawnPoint>>())
            Construct(*registry);
    }
    Engine::GameObject& Object() override { return gameObject(); }
};

}  // namespace Bowfolk

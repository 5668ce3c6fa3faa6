/*
 * Wires the reward effect into a container, from its settings type to the service that plays it.
 * The settings type is registered before its instance is bound, and the remaining bindings supply
 * what RewardParticles looks up when injected.
 */
#include "economy/reward_particles/reward_particles_bindings.h"

#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles.h"
#include "economy/reward_particles/reward_particles_settings.h"
#include "economy/reward_particles/reward_particles_window.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Thornvale::Bowfolk::UI {

void BindRewardParticles(Engine::DiContainer& container) {
    auto settings = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    settings->Register<RewardParticlesSettings>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(settings);
    Thornvale::Settings::BindSettingsInstance<RewardParticlesSettings>(container);
    container.Bind<ParticlesAttractors>().AsSingle();
    Core::BindProvider<RewardParticlesWindow>(container);
    // Binding both lifecycle interfaces along with the class lets one shared instance be
    // initialized, ticked and asked to play effects.
    container.Bind<RewardParticles, Engine::IInitializable, Engine::ITickable>().To<RewardParticles>().AsSingle();
}

}  // namespace Thornvale::Bowfolk::UI

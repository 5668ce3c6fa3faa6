#pragma once
#include <map>
#include <memory>

#include "economy/reward_particles/i_particles_attractor.h"
#include "engine/core/ref.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::UI {

class RewardParticlesSettings;

// The attractors on screen by key. Attractors are scene objects held weakly, so one that died
// with its scene reads as missing until its scene's replacement registers.
class ParticlesAttractors {
public:
    ParticlesAttractors() = default;
    explicit ParticlesAttractors(
        std::shared_ptr<Settings::ISettingsInstance<RewardParticlesSettings>> settings)
        : Settings(std::move(settings)) {}
    void Inject(Engine::Injector& injector);

    // Stores the attractor under its key, replacing an earlier one.
    void Register(IParticlesAttractor* attractor);
    bool TryGetAttractor(AttractorKey key, IParticlesAttractor*& attractor) const;
    // The attractor under the settings' default key, else the first registered one alive.
    bool TryGetDefaultAttractor(IParticlesAttractor*& attractor) const;

    std::shared_ptr<Settings::ISettingsInstance<RewardParticlesSettings>> Settings;

private:
    std::map<AttractorKey, Engine::Ref<IParticlesAttractor>> _attractorsPerKey;
};

}  // namespace Thornvale::Bowfolk::UI

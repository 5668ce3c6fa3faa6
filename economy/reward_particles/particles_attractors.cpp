/*
 * Keeps the registry through which icons find their landing spot: attractors register by key, and
 * lookups return one that is still alive or report failure.
 */
#include "economy/reward_particles/particles_attractors.h"

#include "economy/reward_particles/reward_particles_settings.h"
#include "engine/di/injector.h"

namespace Thornvale::Bowfolk::UI {

void ParticlesAttractors::Inject(Engine::Injector& injector) {
    Settings = injector.TryGet<Settings::ISettingsInstance<RewardParticlesSettings>>();
}

void ParticlesAttractors::Register(IParticlesAttractor* attractor) {
    if (!attractor) return;
    _attractorsPerKey[attractor->Key()] = attractor;
}

bool ParticlesAttractors::TryGetAttractor(AttractorKey key, IParticlesAttractor*& attractor) const {
    // Cleared first, so a failed lookup never leaves the caller's old pointer in place.
    attractor = nullptr;
    auto it = _attractorsPerKey.find(key);
    if (it != _attractorsPerKey.end()) attractor = it->second.Get();
    // An entry whose object has died stays in the map but counts as not found.
    return attractor != nullptr;
}

bool ParticlesAttractors::TryGetDefaultAttractor(IParticlesAttractor*& attractor) const {
    std::shared_ptr<RewardParticlesSettings> settings = Settings ? Settings->S() : nullptr;
    if (settings && TryGetAttractor(settings->DefaultAttractor, attractor)) return true;
    // "First registered" in key order: the map keeps one entry per key.
    for (const auto& [key, ref] : _attractorsPerKey) {
        if (IParticlesAttractor* alive = ref.Get()) {
            attractor = alive;
            return true;
        }
    }
    // Needed when no settings were available, as TryGetAttractor has then not cleared the pointer.
    attractor = nullptr;
    return false;
}

}  // namespace Thornvale::Bowfolk::UI

#pragma once
#include "economy/contracts/amount.h"
#include "economy/reward_particles/reward_particles_types.h"
#include "engine/core/fwd.h"

namespace Thornvale::Bowfolk::UI {

// A screen spot reward icons fly to.
class IParticlesAttractor {
public:
    virtual ~IParticlesAttractor() = default;
    virtual AttractorKey Key() const = 0;
    virtual Engine::Transform* Transform() const = 0;
};

// An attractor that stands for a currency counter and hears how its icons arrive.
class ICurrencyParticlesAttractor : public IParticlesAttractor {
public:
    virtual void OnParticlesStart(Wallet::Amount from, Wallet::Amount to, int particlesCount) = 0;
    virtual void OnFirstParticleFinish() = 0;
    virtual void OnParticleFinish() = 0;
    virtual void OnLastParticlesFinish() = 0;
};

}  // namespace Thornvale::Bowfolk::UI

#pragma once
#include <string>

#include "economy/contracts/amount.h"
#include "economy/reward_particles/i_particles_attractor.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/ui/ui_particle_emitter.h"

namespace Thornvale::Bowfolk::UI {

// One fly-to-counter effect: what flies where, and its arrival events.
class RewardParticlesClip {
public:
    ParticleImagePreset Preset = ParticleImagePreset::Default;
    std::string Sprite;
    Engine::Ref<IParticlesAttractor> Attractor;
    int ParticleCount = 0;
    bool HasWorldFromPosition = false;
    Engine::Vector3 WorldFromPosition;
    float StartDelay = 0.0f;
    bool UpdateCurrencyText = false;
    Wallet::Amount AmountFrom;
    Wallet::Amount AmountTo;
    Engine::Ref<Engine::UIParticleEmitter> Emitter;
    bool Finished = false;

    Engine::Event<> FirstParticleFinishEvent;
    Engine::Event<> ParticleFinishEvent;
    Engine::Event<> LastParticleFinishEvent;

    // Flies the icons on the emitter; with no emitter, no attractor or no icons the effect is
    // skipped and finishes at once, so callers waiting for its end still hear it.
    void Play(Engine::UIParticleEmitter* emitter);
    // Ends a playing effect whose emitter died with its window (a scene change mid-flight).
    void AbandonLostEmitter();

private:
    void OnParticleArrived();
    void OnLastParticleArrived();
    void Finish();

    Engine::Ref<ICurrencyParticlesAttractor> _currencyParticlesAttractor;
    bool _firstParticleFinishDirty = false;
    Engine::Connection particleConnection_;
    Engine::Connection lastParticleConnection_;
};

}  // namespace Thornvale::Bowfolk::UI

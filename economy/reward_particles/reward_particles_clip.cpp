/*
 * Runs one effect from launch to its closing event, relaying icon arrivals to listeners and, if
 * asked, to a currency counter. Play connects to the emitter, whose callbacks drive the rest. A
 * missing target, the last arrival and a lost emitter all end in Finish, which raises the closing
 * event.
 */
#include "economy/reward_particles/reward_particles_clip.h"

#include "engine/core/game_object.h"

namespace Thornvale::Bowfolk::UI {

void RewardParticlesClip::Play(Engine::UIParticleEmitter* emitter) {
    Finished = false;
    _firstParticleFinishDirty = true;
    Emitter = emitter;
    IParticlesAttractor* attractor = Attractor.Get();
    // On this path the counter gets no OnParticlesStart, and of the clip's own events only
    // LastParticleFinishEvent fires.
    if (!emitter || !attractor) {
        // Nothing can fly; the counter still shows the new balance.
        if (UpdateCurrencyText)
            if (auto* currency = dynamic_cast<ICurrencyParticlesAttractor*>(attractor))
                currency->OnFirstParticleFinish();
        Finish();
        return;
    }
    if (HasWorldFromPosition) emitter->transform().SetPosition(WorldFromPosition);
    emitter->SetSpriteName(Sprite);
    emitter->SetAttractor(attractor->Transform());
    emitter->SetStartDelay(StartDelay);
    emitter->SetBurst(0.0f, ParticleCount);
    // The callbacks hold a bare pointer to this clip, so its owner must keep it alive until Finish
    // resets the connections.
    particleConnection_ = emitter->onParticleArrived().Subscribe([this](int) { OnParticleArrived(); });
    lastParticleConnection_ = emitter->onLastParticleArrived().Subscribe([this] { OnLastParticleArrived(); });
    if (UpdateCurrencyText) {
        if (auto* currency = dynamic_cast<ICurrencyParticlesAttractor*>(attractor)) {
            _currencyParticlesAttractor = currency;
            currency->OnParticlesStart(AmountFrom, AmountTo, ParticleCount);
        }
    }
    emitter->gameObject().SetActive(true);
    emitter->Play();
}

void RewardParticlesClip::OnParticleArrived() {
    ICurrencyParticlesAttractor* currency = UpdateCurrencyText ? _currencyParticlesAttractor.Get() : nullptr;
    // With three icons, the first raises both the first-arrival and the per-icon notices, and the
    // other two only the per-icon ones.
    if (_firstParticleFinishDirty) {
        _firstParticleFinishDirty = false;
        FirstParticleFinishEvent.Invoke();
        if (currency) currency->OnFirstParticleFinish();
    }
    ParticleFinishEvent.Invoke();
    if (currency) currency->OnParticleFinish();
}

void RewardParticlesClip::OnLastParticleArrived() {
    // The counter must hear this before Finish, which clears both the flag and the reference used
    // here.
    if (UpdateCurrencyText)
        if (ICurrencyParticlesAttractor* currency = _currencyParticlesAttractor.Get()) currency->OnLastParticlesFinish();
    Finish();
}

// The counter gets its first-arrival call only if no icon had landed yet. The clip's per-icon
// events are not raised for the lost icons.
void RewardParticlesClip::AbandonLostEmitter() {
    if (Finished) return;
    // The window died with its scene: the icons never land, so land the counter and the end now.
    if (_firstParticleFinishDirty && UpdateCurrencyText)
        if (ICurrencyParticlesAttractor* currency = _currencyParticlesAttractor.Get()) currency->OnFirstParticleFinish();
    _firstParticleFinishDirty = false;
    OnLastParticleArrived();
}

void RewardParticlesClip::Finish() {
    // Handlers may start new effects; the clip's own state is settled first.
    particleConnection_ = {};
    lastParticleConnection_ = {};
    // The emitter is switched off but its reference is kept, because RewardParticles reads it to
    // return the emitter to the pool.
    if (Engine::UIParticleEmitter* emitter = Emitter.Get()) emitter->gameObject().SetActive(false);
    _currencyParticlesAttractor = nullptr;
    Sprite.clear();
    Attractor = nullptr;
    UpdateCurrencyText = false;
    Finished = true;
    LastParticleFinishEvent.Invoke();
    LastParticleFinishEvent.DisconnectAll();
    ParticleFinishEvent.DisconnectAll();
    FirstParticleFinishEvent.DisconnectAll();
}

}  // namespace Thornvale::Bowfolk::UI

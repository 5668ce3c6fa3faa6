#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "economy/reward_particles/reward_particles_builder.h"
#include "economy/reward_particles/reward_particles_window.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/commands/provider.h"
#include "persistence/settings/settings_instance.h"

namespace Engine {
class DiContainer;
}

namespace Thornvale::Bowfolk::UI {

// The fly-to-counter effect for rewards: queues requests, plays each at the next frame on a
// pooled emitter under the scene's RewardParticlesWindow, and returns emitters when done.
class RewardParticles : public Engine::IInitializable, public Engine::ITickable {
public:
    void Inject(Engine::Injector& injector);
    void Initialize() override;
    void Tick() override;

    // A new effect to configure now; it plays at the next tick.
    RewardParticlesBuilder& Play();

    // For tests and debug views.
    size_t PlayingCount() const { return _playingClips.size(); }
    size_t IdleEmitterCount(ParticleImagePreset preset) const;

    Engine::DiContainer* Instantiator = nullptr;
    std::shared_ptr<Settings::ISettingsInstance<RewardParticlesSettings>> SettingsInstance;
    std::shared_ptr<Core::IProvider<RewardParticlesWindow>> WindowProvider;
    std::shared_ptr<Wallet::CurrencyFactory> CurrencyFactory;
    std::shared_ptr<Wallet::CurrencyDataCollection> CurrencyDataCollection;
    std::shared_ptr<ParticlesAttractors> Attractors;
    std::shared_ptr<Wallet::IWallet> Wallet;

private:
    void DropDestroyedEmitters();
    Engine::UIParticleEmitter* TakeEmitter(ParticleImagePreset preset);
    Engine::UIParticleEmitter* SpawnEmitter(ParticleImagePreset preset);

    std::map<ParticleImagePreset, std::deque<Engine::Ref<Engine::UIParticleEmitter>>> _availableParticleImages;
    std::vector<std::shared_ptr<RewardParticlesBuilder>> _buildersToPlay;
    std::vector<std::shared_ptr<RewardParticlesClip>> _playingClips;
    Engine::Ref<RewardParticlesWindow> _lastRewardParticlesWindow;
};

}  // namespace Thornvale::Bowfolk::UI

/*
 * Turns queued reward requests into icon flights and recycles the emitters they fly on. Play hands
 * out a builder to configure, and the next Tick moves its clip into the playing list with an
 * emitter from the pool of its preset. A clip marks itself finished from its own callbacks; Tick
 * then takes the emitter back and drops the clip. The pools only reference objects owned by the
 * scene, so dead emitters are purged when the window changes and again before one is taken.
 */
#include "economy/reward_particles/reward_particles.h"

#include <algorithm>

#include "economy/contracts/i_wallet.h"
#include "economy/reward_particles/particles_attractors.h"
#include "economy/reward_particles/reward_particles_settings.h"
#include "economy/wallet/currency_data_collection.h"
#include "economy/wallet/currency_factory.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"

namespace Thornvale::Bowfolk::UI {

namespace {
// More idle emitters than this under one window means clips are not giving theirs back.
constexpr int kPoolLeakChildren = 30;
}  // namespace

// Any of these lookups may leave a null, which later code checks for. Without a window provider,
// for instance, no emitter can be spawned, so effects finish as soon as they are played.
void RewardParticles::Inject(Engine::Injector& injector) {
    Instantiator = &injector.container();
    SettingsInstance = injector.TryGet<Settings::ISettingsInstance<RewardParticlesSettings>>();
    WindowProvider = injector.TryGet<Core::IProvider<RewardParticlesWindow>>();
    CurrencyFactory = injector.TryGet<Wallet::CurrencyFactory>();
    CurrencyDataCollection = injector.TryGet<Wallet::CurrencyDataCollection>();
    Attractors = injector.TryGet<ParticlesAttractors>();
    Wallet = injector.TryGet<Wallet::IWallet>();
}

void RewardParticles::Initialize() {
    for (ParticleImagePreset preset : kAllParticleImagePresets) _availableParticleImages[preset];
}

// The builder lives on the heap, so the returned reference survives further Play calls that grow
// the list. It dies at the end of the Tick that plays it, while the clip lives on in the playing
// list.
RewardParticlesBuilder& RewardParticles::Play() {
    RewardParticlesBuilder::Services services{SettingsInstance ? SettingsInstance->S() : nullptr, Wallet,
                                              CurrencyFactory, CurrencyDataCollection, Attractors};
    _buildersToPlay.push_back(std::make_shared<RewardParticlesBuilder>(std::move(services)));
    return *_buildersToPlay.back();
}

void RewardParticles::Tick() {
    RewardParticlesWindow* window = WindowProvider ? WindowProvider->instance() : nullptr;
    if (window != _lastRewardParticlesWindow.Get()) {
        _lastRewardParticlesWindow = window;
        DropDestroyedEmitters();
    }

    // Effects requested while these play wait for the next tick.
    std::vector<std::shared_ptr<RewardParticlesBuilder>> builders;
    builders.swap(_buildersToPlay);
    for (const auto& builder : builders) {
        const std::shared_ptr<RewardParticlesClip>& clip = builder->Clip();
        _playingClips.push_back(clip);
        // An effect with nowhere to fly is skipped without claiming an emitter.
        clip->Play(clip->Attractor.Get() ? TakeEmitter(clip->Preset) : nullptr);
    }

    // Runs before the collecting pass so that an abandoned effect also leaves the list in this
    // tick. Handlers fired here may call Play, which touches only the builder list and not the one
    // being walked.
    for (const auto& clip : _playingClips)
        if (!clip->Finished && !clip->Emitter.Get()) {
            Engine::Log::Warning("[RewardParticles] An effect's emitter died with its window; ending the effect");
            clip->AbandonLostEmitter();
        }
    // A finished clip still holds its emitter until this pass pools it. Clips that never got one,
    // or lost it, are simply erased below.
    for (const auto& clip : _playingClips)
        if (clip->Finished)
            if (Engine::UIParticleEmitter* emitter = clip->Emitter.Get()) {
                _availableParticleImages[clip->Preset].push_back(emitter);
                clip->Emitter = nullptr;
            }
    std::erase_if(_playingClips, [](const auto& clip) { return clip->Finished; });
}

size_t RewardParticles::IdleEmitterCount(ParticleImagePreset preset) const {
    auto it = _availableParticleImages.find(preset);
    if (it == _availableParticleImages.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const auto& emitter) { return emitter.Get() != nullptr; }));
}

void RewardParticles::DropDestroyedEmitters() {
    // An emitter whose object is marked for destruction may still be reachable through its
    // reference, so that state is tested separately from null.
    for (auto& [preset, queue] : _availableParticleImages)
        std::erase_if(queue, [](const Engine::Ref<Engine::UIParticleEmitter>& emitter) {
            return emitter.Get() == nullptr || emitter->gameObject().IsDestroyPending();
        });
}

Engine::UIParticleEmitter* RewardParticles::TakeEmitter(ParticleImagePreset preset) {
    DropDestroyedEmitters();
    auto& queue = _availableParticleImages[preset];
    // SpawnEmitter puts the new emitter into this same queue, so its return value is not needed
    // here. The second check catches a failed spawn, and the null then makes the clip finish at
    // once.
    if (queue.empty()) SpawnEmitter(preset);
    if (queue.empty()) return nullptr;
    Engine::UIParticleEmitter* emitter = queue.front().Get();
    queue.pop_front();
    return emitter;
}

Engine::UIParticleEmitter* RewardParticles::SpawnEmitter(ParticleImagePreset preset) {
    RewardParticlesWindow* window = WindowProvider ? WindowProvider->instance() : nullptr;
    if (!window || window->gameObject().IsDestroyPending()) {
        Engine::Log::Warning("Cannot find RewardParticlesWindow");
        return nullptr;
    }
    // The check comes before the new copy is added: 30 children pass silently, 31 log an error,
    // and the spawn goes ahead either way.
    Engine::Transform* parent = window->ParticleImagesParent();
    if (parent->childCount() > kPoolLeakChildren)
        Engine::Log::Error("RewardParticlesWindow has over 30 children - possible pool leak");
    const std::shared_ptr<RewardParticlesSettings> settings = SettingsInstance ? SettingsInstance->S() : nullptr;
    const std::string prefab = settings ? settings->GetParticleImagePrefab(preset) : std::string();
    if (prefab.empty() || !Instantiator) {
        Engine::Log::Warning("Cannot find prefab for " + EnumName(preset));
        return nullptr;
    }
    Engine::GameObject* copy = Instantiator->InstantiateTemplate(prefab, parent);
    Engine::UIParticleEmitter* emitter = copy ? copy->GetComponentInChildren<Engine::UIParticleEmitter>(true) : nullptr;
    if (!emitter) {
        Engine::Log::Warning("Cannot find prefab for " + EnumName(preset));
        // A copy without an emitter never enters a pool, so it would stay under the window, with
        // one more added at each retry.
        if (copy) copy->world().Destroy(copy);
        return nullptr;
    }
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation({});
    _availableParticleImages[preset].push_back(emitter);
    copy->SetActive(false);
    return emitter;
}

}  // namespace Thornvale::Bowfolk::UI

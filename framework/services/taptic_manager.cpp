/*
 * Plays vibrations through the injected device and keeps one cooldown entry for each settings
 * asset. A request passes the saved switch, the asset check and the device check before its entry
 * is found or made, and the entry then decides whether to vibrate. The frame update runs all
 * entries down, so the cooldowns follow the world's delta time.
 */
#include "framework/services/taptic_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/services/scene_service_instance.h"
#include "framework/services/taptic_settings.h"
#include "platform/device/i_haptics_device.h"

namespace Bowfolk {

void TapticManager::Inject(Engine::Injector& injector) {
    settingsSave_ = injector.TryGet<IVibrationSettings>();
    device_ = injector.TryGet<Platform::IHapticsDevice>();
}

void TapticManager::Initialize() {
    Thornvale::Core::SceneServiceInstance<TapticManager>::Publish(*this);
}

TapticManager* TapticManager::Instance(Engine::World& world) {
    return Thornvale::Core::SceneServiceInstance<TapticManager>::Of(world);
}

void TapticManager::Play(const std::shared_ptr<const TapticSettings>& settings) {
    // Without a settings save the switch reads as its default, on.
    if (settingsSave_ && settingsSave_->Taptic() == IVibrationSettings::kOff) return;
    if (!settings) return;
    if (!device_) {
        if (!warnedNoDevice_)
            Engine::Log::Warning("[TapticManager] '{}' has no haptics device; vibrations are skipped",
                                 gameObject().name());
        // Set after the first warning, so a manager without a device logs once and not at each
        // request.
        warnedNoDevice_ = true;
        return;
    }
    auto found = tapticInfo_.find(settings.get());
    // A new entry starts with its cooldown at zero, so an asset's first request is never held
    // back. It stays in the map even when the draw was too weak to vibrate.
    if (found == tapticInfo_.end()) found = tapticInfo_.emplace(settings.get(), TapticInfo(settings)).first;
    found->second.Play(world().random(), *device_);
}

const TapticInfo* TapticManager::InfoOf(const TapticSettings& settings) const {
    auto found = tapticInfo_.find(&settings);
    // Adding other assets does not move a std::map element, so the returned pointer survives later
    // plays.
    return found == tapticInfo_.end() ? nullptr : &found->second;
}

void TapticManager::Update() {
    const float delta = world().time().deltaTime();
    for (auto& [key, info] : tapticInfo_) info.Tick(delta);
}

}  // namespace Bowfolk

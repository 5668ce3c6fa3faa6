#pragma once
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/scene/component_registry.h"
#include "framework/services/i_vibration_settings.h"
#include "framework/services/taptic_info.h"

namespace Platform {
class IHapticsDevice;
}

namespace Bowfolk {

class TapticSettings;

// Plays the scene's short vibrations on the device unless the player switched vibration off,
// with one cooldown per settings asset so that frequent ones (each hit, each shot) are thinned
// out. Each scene that vibrates binds its own; the one that initialised last is the world's
// Instance, which reads empty once its scene has gone.
class TapticManager : public Engine::Component, public Engine::IInitializable {
    BOWFOLK_COMPONENT(TapticManager)

public:
    // Takes the saved vibration switch (IVibrationSettings) and the device
    // (Platform::IHapticsDevice) when the container has them.
    void Inject(Engine::Injector& injector) override;
    // Publishes this manager as the world's Instance.
    void Initialize() override;

    // One vibration of the asset, if vibration is on and the asset is not cooling down. A
    // missing asset is ignored.
    void Play(const std::shared_ptr<const TapticSettings>& settings);

    // The world's manager that initialised last; null when there is none or it is gone.
    static TapticManager* Instance(Engine::World& world);

    const std::shared_ptr<IVibrationSettings>& SettingsSave() const { return settingsSave_; }
    void SetSettingsSave(std::shared_ptr<IVibrationSettings> settings) {
        settingsSave_ = std::move(settings);
    }
    const std::shared_ptr<Platform::IHapticsDevice>& device() const { return device_; }
    void SetDevice(std::shared_ptr<Platform::IHapticsDevice> device) { device_ = std::move(device); }

    // The cooldown entry of an asset once it has been played; null before.
    const TapticInfo* InfoOf(const TapticSettings& settings) const;
    size_t infoCount() const { return tapticInfo_.size(); }

protected:
    // Runs the cooldowns down by the frame's delta time.
    void Update() override;

private:
    std::shared_ptr<IVibrationSettings> settingsSave_;
    std::shared_ptr<Platform::IHapticsDevice> device_;
    // Keyed by the asset's identity; each entry keeps its asset alive, so the key stays unique.
    std::map<const TapticSettings*, TapticInfo> tapticInfo_;
    bool warnedNoDevice_ = false;
};

}  // namespace Bowfolk

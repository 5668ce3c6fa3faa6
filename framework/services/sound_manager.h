#pragma once
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/services/i_sound_settings.h"

namespace Engine {
class AudioMixerGroup;
}

namespace Bowfolk {

class SoundData;
class SoundObject;

// Plays the scene's sound effects, each sound through its own voice pool (made on first use,
// kept for the scene's life), and turns the saved volume switches into the mixer's levels.
// Each scene with effects binds its own; the one that initialised last is the world's
// Instance, which reads empty once its scene has gone.
class SoundManager : public Engine::Component, public Engine::IInitializable {
    BOWFOLK_COMPONENT(SoundManager)

public:
    // Mixer parameters the three volumes are applied to.
    static constexpr const char* kSfxParameter = "sfxVol";
    static constexpr const char* kMusicParameter = "musicVol";
    static constexpr const char* kAmbientParameter = "ambientVol";

    // Takes the saved settings (ISoundSettings) when the container has them.
    void Inject(Engine::Injector& injector) override;
    // sfxGroup as {"mixer": asset name, "group": name}, startMasterVol and the three full levels.
    void Visit(Engine::FieldVisitor& visitor) override;
    // Publishes this manager as the world's Instance.
    void Initialize() override;

    // Plays one effect at a world position (callers pass the origin for flat sounds); a
    // missing sound does nothing.
    void PlaySound(const std::shared_ptr<SoundData>& sound, const Engine::Vector3& position = {});
    // Stops every voice of the sound and ends its streak; nothing for a sound never played.
    void StopSound(const std::shared_ptr<SoundData>& sound);
    // Applies the saved effects, music and ambient volumes to the mixer of sfxGroup.
    void SoundControl();

    // The world's manager that initialised last; null when there is none or it is gone.
    static SoundManager* Instance(Engine::World& world);

    // level (dB) = (full level + 80) x clamp(saved, 0, 1) - 80.
    static float MixerLevel(float fullLevelDb, float savedValue);

    const std::shared_ptr<ISoundSettings>& SettingsSave() const { return settingsSave_; }
    void SetSettingsSave(std::shared_ptr<ISoundSettings> settings) { settingsSave_ = std::move(settings); }
    const std::shared_ptr<Engine::AudioMixerGroup>& sfxGroup() const { return sfxGroup_; }
    void SetSfxGroup(std::shared_ptr<Engine::AudioMixerGroup> group) { sfxGroup_ = std::move(group); }
    float startMasterVol() const { return startMasterVol_; }
    float sfxVol() const { return sfxVol_; }
    float musicVol() const { return musicVol_; }
    float ambientVol() const { return ambientVol_; }
    void SetFullLevels(float sfxDb, float musicDb, float ambientDb);

    // The pool of a sound, once it has played; null before.
    SoundObject* PoolOf(const SoundData& sound) const;

protected:
    // Applies the saved volumes as soon as the manager exists.
    void Awake() override;

private:
    struct Pool {
        std::shared_ptr<SoundData> data;  // keeps the key alive
        Engine::Ref<SoundObject> object;
    };

    std::shared_ptr<ISoundSettings> settingsSave_;
    std::shared_ptr<Engine::AudioMixerGroup> sfxGroup_;
    std::map<const SoundData*, Pool> soundDataset_;
    float startMasterVol_ = 0.0f;
    float sfxVol_ = 0.0f;
    float musicVol_ = 0.0f;
    float ambientVol_ = 0.0f;
    bool warnedNoGroup_ = false;
};

}  // namespace Bowfolk

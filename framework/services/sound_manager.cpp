/*
 * Routes each sound effect to a pool of its own and sets three mixer levels from the saved
 * volumes. The first play of a sound creates a child object with its pool, and later plays find
 * that pool by the sound's address. Reading the scene data fills the effects group and the full
 * levels, which the volume step then combines with the saved settings. The effects group serves
 * both paths: new pools play through it, and its mixer receives the levels.
 */
#include "framework/services/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/scene_service_instance.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_object.h"

namespace Bowfolk {

namespace {

// A mixer group as data names it: the mixer's asset name and the group's name or path.
struct MixerGroupName {
    std::string mixer;
    std::string group;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("mixer", mixer);
        v.Field("group", group);
    }
};

}  // namespace

void SoundManager::Inject(Engine::Injector& injector) {
    settingsSave_ = injector.TryGet<ISoundSettings>();
}

void SoundManager::Visit(Engine::FieldVisitor& v) {
    std::optional<MixerGroupName> group;
    // The group is written as two names taken from the live object; with no group the optional
    // stays empty.
    if (sfxGroup_) group = MixerGroupName{sfxGroup_->audioMixer().name(), sfxGroup_->path()};
    v.Field("sfxGroup", group);
    v.Field("startMasterVol", startMasterVol_);
    v.Field("sfxVol", sfxVol_);
    v.Field("musicVol", musicVol_);
    v.Field("ambientVol", ambientVol_);
    // Writing ends here; what follows turns the names just read back into a live group.
    if (!v.IsReading()) return;
    if (!group || group->mixer.empty()) {
        // Data without a group clears the one held before, so reading into a used manager leaves
        // no old group behind.
        sfxGroup_.reset();
        return;
    }
    auto mixer = world().GetOrCreateSystem<Engine::AudioSystem>().mixers().Load(group->mixer);
    sfxGroup_ = mixer->FindGroup(group->group);
    if (!sfxGroup_)
        Engine::Log::Error("[SoundManager] '{}': mixer '{}' has no group '{}'; effects go straight out",
                           gameObject().name(), group->mixer, group->group);
}

void SoundManager::Awake() {
    SoundControl();
}

void SoundManager::Initialize() {
    Thornvale::Core::SceneServiceInstance<SoundManager>::Publish(*this);
}

SoundManager* SoundManager::Instance(Engine::World& world) {
    return Thornvale::Core::SceneServiceInstance<SoundManager>::Of(world);
}

float SoundManager::MixerLevel(float fullLevelDb, float savedValue) {
    // Maps 0..1 linearly onto -80 dB up to the full level. With a full level of 0 dB, a saved 0.5
    // gives 80 x 0.5 - 80 = -40 dB. A saved 0 gives -80 dB whatever the full level is, and values
    // outside 0..1 count as the nearest end.
    return (fullLevelDb + 80.0f) * std::clamp(savedValue, 0.0f, 1.0f) - 80.0f;
}

// Only stores the levels; the mixer hears of them at the next SoundControl.
void SoundManager::SetFullLevels(float sfxDb, float musicDb, float ambientDb) {
    sfxVol_ = sfxDb;
    musicVol_ = musicDb;
    ambientVol_ = ambientDb;
}

void SoundManager::SoundControl() {
    // The mixer is reached through the effects group, so without that group the music and ambient
    // levels are not applied either. The warning is logged once per manager, however often this
    // runs.
    if (!sfxGroup_) {
        if (!warnedNoGroup_)
            Engine::Log::Warning(
                "[SoundManager] '{}' has no effects mixer group; the volumes are not applied",
                gameObject().name());
        warnedNoGroup_ = true;
        return;
    }
    // Without a settings save every switch reads as its default, on.
    const float sfx = settingsSave_ ? settingsSave_->SFXVol() : 1.0f;
    const float music = settingsSave_ ? settingsSave_->MusicVol() : 1.0f;
    const float ambient = settingsSave_ ? settingsSave_->AmbientVol() : 1.0f;
    Engine::AudioMixer& mixer = sfxGroup_->audioMixer();
    mixer.SetFloat(kSfxParameter, MixerLevel(sfxVol_, sfx));
    mixer.SetFloat(kMusicParameter, MixerLevel(musicVol_, music));
    mixer.SetFloat(kAmbientParameter, MixerLevel(ambientVol_, ambient));
}

void SoundManager::PlaySound(const std::shared_ptr<SoundData>& sound, const Engine::Vector3& position) {
    if (!sound) return;
    // The lookup inserts an empty entry for a new sound, and its null data marks that the pool
    // still has to be built.
    Pool& pool = soundDataset_[sound.get()];
    if (!pool.data) {
        // Holding the sound keeps its address from being freed and reused by another sound, which
        // would then find this pool.
        pool.data = sound;
        Engine::GameObject* child = world().CreateGameObject(sound->name, &transform());
        auto* object = child->AddComponent<SoundObject>();
        // The pool keeps the group it gets here, so a later SetSfxGroup affects only pools made
        // afterwards.
        object->Setup(sound, sfxGroup_);
        pool.object = object;
    }
    // A pool is never removed; one destroyed with its object from outside plays nothing.
    if (SoundObject* object = pool.object.Get()) object->AddSound(position);
}

void SoundManager::StopSound(const std::shared_ptr<SoundData>& sound) {
    if (!sound) return;
    // Uses find rather than the index operator, so stopping a sound that never played adds no
    // empty entry.
    auto found = soundDataset_.find(sound.get());
    if (found == soundDataset_.end()) return;
    if (SoundObject* object = found->second.object.Get()) object->StopAll();
}

SoundObject* SoundManager::PoolOf(const SoundData& sound) const {
    auto found = soundDataset_.find(&sound);
    return found == soundDataset_.end() ? nullptr : found->second.object.Get();
}

}  // namespace Bowfolk

/*
 * Limits and plays the overlapping voices of one sound. A request first passes the gate, which
 * counts the plays of the current streak against the sound's limits. An accepted one picks a
 * random clip, extends the streak to that clip's end and starts it on an idle or new voice. The
 * random choices come from the pool's own generator, so their order is part of what a seeded run
 * repeats. Setup must come before the first request, since without a sound nothing is played.
 */
#include "framework/services/sound_object.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "framework/services/sound_data.h"

namespace Bowfolk {

double NextUnitDouble(Engine::Random& random) {
    // Divides by 2^32, so a draw of 2147483648 gives 0.5 and the largest 32-bit draw stays just
    // below 1.
    return static_cast<double>(random.NextUInt()) * (1.0 / 4294967296.0);
}

void SoundObject::Setup(std::shared_ptr<SoundData> soundData,
                        std::shared_ptr<Engine::AudioMixerGroup> group) {
    rand_.InitState(static_cast<int32_t>(world().random().NextUInt()));
    soundData_ = std::move(soundData);
    audioSoundGroup_ = std::move(group);
}

void SoundObject::AddSound(const Engine::Vector3& position) {
    // A loop that still sounds is not started a second time, whatever the counts allow.
    if (soundData_ && soundData_->loop && IsPlaying()) return;
    // The comparison is strict: a request at the very moment the last clip ends still belongs to
    // the old streak.
    if (nextSoundTimer_ < world().time().time()) currentCount_ = 0;
    const int32_t guaranteed = soundData_ ? soundData_->count.x : 1;
    const int32_t most = soundData_ ? soundData_->count.y : 1;
    // With count (2, 4) and a probability of 0.5, the first two requests of a streak play, the
    // next two plays each need a draw below 0.5, and after four plays requests are dropped until
    // the streak ends.
    if (currentCount_ < guaranteed) {
        PlaySound(position);
        return;
    }
    if (currentCount_ >= most) return;
    const double chance = soundData_ ? soundData_->probabilityAfterGuaranteeCount : 1.0;
    if (NextUnitDouble(rand_) < chance) PlaySound(position);
}

void SoundObject::PlaySound(const Engine::Vector3& position) {
    if (!soundData_) {
        Engine::Log::Error("SoundData ERROR:SoundData not set");
        return;
    }
    soundData_->ResolveClips(world().GetOrCreateSystem<Engine::AudioSystem>().clips());
    const auto& clips = soundData_->clips;
    if (clips.empty()) return;
    const int index = rand_.Range(0, static_cast<int>(clips.size()));
    const std::shared_ptr<Engine::AudioClip>& clip = clips[static_cast<size_t>(index)];
    if (!clip) {
        Engine::Log::Error("SoundData ERROR:Clip not set");
        return;
    }
    const float end = world().time().time() + clip->length();
    // Keeps the later end: a 2 s clip started at 10 s ends at 12 s, and a 0.5 s clip started at 11
    // s leaves that unchanged.
    if (end > nextSoundTimer_) nextSoundTimer_ = end;

    Engine::AudioSource* voice = GetFreeSource(clip);
    // Volume is drawn before pitch, and both after the clip index; changing this order changes the
    // results of a seeded run.
    const float volumeT = Engine::Mathf::Clamp01(static_cast<float>(NextUnitDouble(rand_)));
    const float pitchT = Engine::Mathf::Clamp01(static_cast<float>(NextUnitDouble(rand_)));
    const Engine::Vector2& volume = soundData_->randomVolume;
    const Engine::Vector2& pitch = soundData_->randomPitch;
    // Blends between the two ends of the range: (0.8, 1.0) with a draw of 0.25 gives 0.85. A range
    // with equal ends gives a fixed value.
    voice->SetVolume(volume.x + (volume.y - volume.x) * volumeT);
    voice->SetPitch(pitch.x + (pitch.y - pitch.x) * pitchT);
    voice->transform().SetPosition(position);
    // A reused voice still carries its previous play's values, so clip, loop, volume, pitch and
    // position are all set before it starts.
    voice->SetClip(clip);
    voice->SetLoop(soundData_->loop);
    voice->Play();
    ++currentCount_;
    ++playCount_;
}

Engine::AudioSource* SoundObject::GetFreeSource(const std::shared_ptr<Engine::AudioClip>& clip) {
    // Voices whose object has been destroyed give null here and are passed over.
    for (const auto& source : sources_)
        if (Engine::AudioSource* s = source.Get(); s && !s->isPlaying()) return s;
    Engine::GameObject* voiceObject = world().CreateGameObject(clip ? clip->name() : "Voice", &transform());
    auto* voice = voiceObject->AddComponent<Engine::AudioSource>();
    voice->SetPlayOnAwake(false);
    // Group and spatial settings are the same for every play of the pool, so they are set once,
    // when the voice is made.
    voice->SetOutputAudioMixerGroup(audioSoundGroup_);
    if (soundData_ && soundData_->sound3d) {
        voice->SetSpatialBlend(1.0f);
        voice->SetRolloffMode(Engine::AudioRolloffMode::Linear);
    }
    sources_.emplace_back(voice);
    return voice;
}

bool SoundObject::IsPlaying() const {
    for (const auto& source : sources_)
        if (const Engine::AudioSource* s = source.Get(); s && s->isPlaying()) return true;
    return false;
}

void SoundObject::StopAll() {
    for (const auto& source : sources_)
        if (Engine::AudioSource* s = source.Get()) s->Stop();
    // Without this reset the stopped clips would still count against the limits until their
    // original end time.
    currentCount_ = 0;
    nextSoundTimer_ = 0.0f;
}

}  // namespace Bowfolk

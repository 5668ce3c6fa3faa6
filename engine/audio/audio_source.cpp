/*
 * Holds the settings and voices of one sound-emitting component; AudioSystem does the actual
 * output. Play and PlayOneShot just create Voice entries, and the system's next Tick submits them
 * to the backend, advances them and removes those that finish. Settings are read at each tick, so
 * changing one reaches voices already playing. system_ is set between OnEnable and OnDisable, and
 * starting a sound without it is refused.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

namespace {

// Setters keep the old value for NaN and infinities: a broken formula must not poison the mix.
bool Usable(float v) {
    return std::isfinite(v);
}

// A mixer group as data names it: the mixer's asset name and the group's name or path.
struct MixerGroupName {
    std::string mixer;
    std::string group;
    void Visit(FieldVisitor& v) {
        v.Field("mixer", mixer);
        v.Field("group", group);
    }
};

// The numbers must stay equal to the enumerator values in AudioRolloffMode, where Logarithmic is 0
// and Linear is 1.
constexpr EnumEntry kRolloffNames[] = {{"Logarithmic", 0}, {"Linear", 1}};

}  // namespace

constexpr EnumNames FieldEnumNames(AudioRolloffMode) {
    return {"AudioRolloffMode", kRolloffNames};
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves a playing voice and a stored seek as they are.
    if (clip == clip_) return;
    if (main_) {
        // The backend voice is stopped first, because dropping the Voice loses the id needed to
        // stop it. One-shots hold their own clip pointer and play on.
        EndVoice(*main_);
        main_.reset();
    }
    seekTime_ = 0.0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float value) {
    if (Usable(value)) volume_ = std::clamp(value, 0.0f, 1.0f);
}
void AudioSource::SetPitch(float value) {
    // At pitch 0 a voice's time stands still, so it does not reach its end until the pitch rises
    // again.
    if (Usable(value)) pitch_ = std::clamp(value, 0.0f, 3.0f);
}
void AudioSource::SetSpatialBlend(float value) {
    if (Usable(value)) spatialBlend_ = std::clamp(value, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float value) {
    // No order between the two distances is enforced here; RolloffGain copes with a maximum at or
    // below the minimum.
    if (Usable(value)) minDistance_ = std::max(value, 0.0f);
}
void AudioSource::SetMaxDistance(float value) {
    if (Usable(value)) maxDistance_ = std::max(value, 0.0f);
}
void AudioSource::SetPanStereo(float value) {
    if (Usable(value)) panStereo_ = std::clamp(value, -1.0f, 1.0f);
}

// Ranged values travel through local copies so that read data passes the setters' clamping and
// finite checks. Flags and the rolloff mode have no range to enforce and are visited in place.
// When writing, nothing on the source changes.
void AudioSource::Visit(FieldVisitor& v) {
    std::string clipName = clip_ ? clip_->name() : std::string();
    std::optional<MixerGroupName> output;
    if (output_) output = MixerGroupName{output_->audioMixer().name(), output_->path()};
    float volume = volume_, pitch = pitch_, pan = panStereo_, blend = spatialBlend_;
    float minDistance = minDistance_, maxDistance = maxDistance_;

    v.Field("clip", clipName);
    v.Field("outputAudioMixerGroup", output);
    v.Field("mute", mute_);
    v.Field("playOnAwake", playOnAwake_);
    v.Field("loop", loop_);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("panStereo", pan);
    v.Field("spatialBlend", blend);
    v.Field("rolloffMode", rolloffMode_);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
    v.Field("ignoreListenerPause", ignoreListenerPause_);
    v.Field("ignoreListenerVolume", ignoreListenerVolume_);
    if (!v.IsReading()) return;

    SetVolume(volume);
    SetPitch(pitch);
    SetPanStereo(pan);
    SetSpatialBlend(blend);
    SetMinDistance(minDistance);
    SetMaxDistance(maxDistance);
    auto& audio = world().GetOrCreateSystem<AudioSystem>();
    // Clips are compared by name, so reading data that names the current clip neither reloads it
    // nor cuts off the main voice.
    if (clipName.empty())
        SetClip(nullptr);
    else if (!clip_ || clip_->name() != clipName)
        SetClip(audio.clips().Load(clipName));
    if (!output || output->mixer.empty()) {
        output_.reset();
    } else if (!output_ || output_->audioMixer().name() != output->mixer ||
               output_->path() != output->group) {
        output_ = audio.mixers().Load(output->mixer)->FindGroup(output->group);
        if (!output_)
            Log::Error("[AudioSource] '{}': mixer '{}' has no group '{}'; the sound goes straight out",
                       gameObject().name(), output->mixer, output->group);
    }
}

// system_ has to be set before Play, which refuses to run without it.
void AudioSource::OnEnable() {
    system_ = &world().GetOrCreateSystem<AudioSystem>();
    system_->Register(*this);
    if (playOnAwake_ && clip_) Play();
}

// Stop must come while system_ is still set: EndVoice reaches the backend through it, and would
// otherwise leave the voices sounding there.
void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

// The system also clears the voice's id and submitted flag, so a Voice that is kept afterwards is
// started afresh by the next tick.
void AudioSource::EndVoice(Voice& voice) {
    if (system_) system_->EndVoice(voice);
}

void AudioSource::Play() {
    if (!system_) {
        Log::Warning("[AudioSource] Can not play a disabled audio source ('{}')", gameObject().name());
        return;
    }
    // A failed clip logged when it was loaded; playing it is silent, not another line.
    if (!clip_ || !clip_->isPlayable()) return;
    const double length = clip_->lengthSeconds();
    // A stored seek counts just when there is no main voice. On a 10 s clip, SetTime(2.5) then
    // Play starts at 2.5; a second Play restarts at 0. A seek to the very end, 10, also starts at
    // 0.
    double start = main_ ? 0.0 : seekTime_;
    if (start >= length) start = 0.0;
    if (main_) EndVoice(*main_);
    main_ = Voice();  // not emplace(): clang 14 takes the nested type as not default-constructible
    main_->clip = clip_;
    main_->time = start;
    seekTime_ = 0.0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Error("[AudioSource] PlayOneShot was called with a null AudioClip ('{}')", gameObject().name());
        return;
    }
    if (!system_) {
        Log::Warning("[AudioSource] Can not play a disabled audio source ('{}')", gameObject().name());
        return;
    }
    if (!clip->isPlayable()) return;
    Voice v;
    v.clip = std::move(clip);
    v.oneShot = true;
    // A non-finite scale counts as 1 and a negative one as 0. There is no upper limit here: a flat
    // source at volume 0.25 with scale 2 asks for a gain of 0.5.
    v.volumeScale = Usable(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
    oneShots_.push_back(std::move(v));
}

void AudioSource::Stop() {
    if (main_) EndVoice(*main_);
    main_.reset();
    for (Voice& v : oneShots_) EndVoice(v);
    oneShots_.clear();
    // This also forgets a seek made while stopped, so a SetTime meant for the next Play has to
    // follow Stop.
    seekTime_ = 0.0;
}

// Just sets flags; the next tick passes the pause to the backend. Voices started after this call
// are not paused by it.
void AudioSource::Pause() {
    if (main_) main_->paused = true;
    for (Voice& v : oneShots_) v.paused = true;
}

void AudioSource::UnPause() {
    if (main_) main_->paused = false;
    for (Voice& v : oneShots_) v.paused = false;
}

// A voice counts from the moment Play creates it, before the backend has it. A pause of the
// listener is not considered.
bool AudioSource::isPlaying() const {
    if (main_ && !main_->paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
    return static_cast<float>(main_ ? main_->time : seekTime_);
}

void AudioSource::SetTime(float seconds) {
    if (!Usable(seconds) || !clip_ || !clip_->isPlayable()) return;
    const double t = std::clamp(static_cast<double>(seconds), 0.0, clip_->lengthSeconds());
    if (!main_) {
        seekTime_ = t;
        return;
    }
    // Backends cannot jump inside a playing voice: it restarts there on the next update.
    EndVoice(*main_);
    // The Voice itself stays, so its paused flag survives the seek and is applied again after the
    // restart.
    main_->time = t;
}

int AudioSource::timeSamples() const {
    if (!clip_ || clip_->frequency() <= 0) return 0;
    // At 44100 Hz, 1.5 s gives sample 66150.
    return static_cast<int>(std::floor(static_cast<double>(time()) * clip_->frequency()));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!clip_ || clip_->frequency() <= 0) return;
    // Negative positions count as 0, and SetTime clamps the upper end to the clip length.
    SetTime(static_cast<float>(static_cast<double>(std::max(samples, 0)) / clip_->frequency()));
}

float AudioSource::RolloffGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    // Written as a negation so that a NaN distance also gives full volume.
    if (!(distance > minDistance)) return 1.0f;
    switch (mode) {
        case AudioRolloffMode::Linear:
            // With no width between the distances the sound drops straight from full to silent.
            // Otherwise, with 1 and 5, a distance of 2 gives (5 - 2) / (5 - 1) = 0.75.
            if (distance >= maxDistance || maxDistance <= minDistance) return 0.0f;
            return (maxDistance - distance) / (maxDistance - minDistance);
        case AudioRolloffMode::Logarithmic:
            // Leaving early here avoids 0 / 0 when both distances are 0.
            if (minDistance <= 0.0f) return 0.0f;
            // With 1 and 500, distance 4 gives 0.25 and anything beyond 500 stays at 0.002. The
            // inner max keeps the divisor from falling below minDistance, so the gain cannot
            // exceed 1.
            return minDistance / std::min(distance, std::max(maxDistance, minDistance));
    }
    return 1.0f;
}

float AudioSource::SpatialGain(float spatialBlend, float rolloffGain) {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // Half blended with a roll-off of 0.2, the gain is 1 - 0.8 * 0.5 = 0.6.
    return 1.0f + (rolloffGain - 1.0f) * blend;
}

}  // namespace Engine

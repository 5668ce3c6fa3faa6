/*
 * Drives the voices of the enabled sources once per frame and forwards them to one exchangeable
 * backend. Tick computes a source's parameters with ParamsFor, then TickVoice submits new voices,
 * advances running ones and reports those that ended. The system keeps the authoritative time of a
 * voice; the backend is told about starts, stops, pauses and changed parameters. That is what lets
 * a voice move to another backend or seek by being stopped and submitted again.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_store.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"

namespace Engine {

// The null backend goes in first so that backend_ is valid from the start; OpenDevice replaces it
// if a device opens.
AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {
    hook_ = world_.AddHook(FramePhase::LateUpdate, kHookOrder, [this] { Tick(); });
    // A windowed run plays on the device when there is one; headless runs (and tests) keep the
    // record, so what they hear never depends on the machine.
    if (!world_.options().fixedFrameDelta) OpenDevice();
}

AudioSystem::~AudioSystem() {
    // Sources are disabled before systems go, so nothing should play; be safe anyway.
    for (AudioSource* s : sources_) {
        if (s->main_) EndVoice(*s->main_);
        for (auto& v : s->oneShots_) EndVoice(v);
        // A source that outlives the system must not call back into it; with a null system_, its
        // EndVoice and OnDisable skip the call.
        s->system_ = nullptr;
    }
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // Other methods dereference backend_ unchecked, so a null replacement is ignored.
    if (!backend) return;
    // Voices are ended on the old backend before it is replaced, since their ids mean nothing to
    // the new one. The Voice objects stay with their time, and the next tick submits them again
    // from there.
    for (AudioSource* s : sources_) {
        if (s->main_) EndVoice(*s->main_);
        for (auto& v : s->oneShots_) EndVoice(v);
    }
    backend_ = std::move(backend);
    Log::Info("[AudioSystem] audio goes to the {} backend", backend_->name());
}

bool AudioSystem::OpenDevice() {
    auto device = SdlMixerAudioBackend::Open();
    if (!device) return false;
    SetBackend(std::move(device));
    return true;
}

NullAudioBackend* AudioSystem::nullBackend() const {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::SetAssetRoot(const std::filesystem::path& root) {
    // From here on FollowAssetStore does nothing, so the explicit root wins over the AssetStore.
    rootSet_ = true;
    clips_.SetRoot(root);
    mixers_.SetRoot(root);
}

// Runs on each access to a loader, because the AssetStore may appear or change its root after this
// system is built. Both loaders are moved together, so comparing the clip loader's root is enough.
void AudioSystem::FollowAssetStore() {
    if (rootSet_) return;
    const AssetStore* store = world_.TryGetSystem<AssetStore>();
    if (!store || store->root() == clips_.root()) return;
    clips_.SetRoot(store->root());
    mixers_.SetRoot(store->root());
}

AudioClipLoader& AudioSystem::clips() {
    FollowAssetStore();
    return clips_;
}

AudioMixerLoader& AudioSystem::mixers() {
    FollowAssetStore();
    return mixers_;
}

void AudioSystem::SetListenerVolume(float value) {
    if (std::isfinite(value)) listenerVolume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be ticked twice a frame and its voices would advance at double
    // speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::Register(AudioListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) != listeners_.end()) return;
    listeners_.push_back(&listener);
    // Warns on the step from one listener to two; a third adds no further line.
    if (listeners_.size() == 2)
        Log::Warning("[AudioSystem] There are 2 audio listeners in the scene; sound is heard from '{}'",
                     listeners_.front()->gameObject().name());
}

void AudioSystem::Unregister(AudioListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

// Can be called repeatedly: once the id is cleared, the backend is not asked again. An id of 0
// also marks a voice the backend could not start.
void AudioSystem::EndVoice(AudioSource::Voice& voice) {
    if (voice.submitted && voice.id != 0) backend_->StopVoice(voice.id, world_.time().frameCount());
    voice.submitted = false;
    voice.id = 0;
}

AudioVoiceParams AudioSystem::ParamsFor(const AudioSource& s) const {
    AudioVoiceParams p;
    p.pitch = s.pitch_;
    p.loop = s.loop_;
    // The factors multiply: volume 0.8, mixer gain 0.5 and listener volume 0.5 give 0.2, and a
    // fully positional roll-off of 0.25 brings that to 0.05.
    float gain = s.mute_ ? 0.0f : s.volume_;
    if (s.output_) gain *= s.output_->effectiveGain();
    if (!s.ignoreListenerVolume_) gain *= listenerVolume_;
    float pan = s.panStereo_;
    if (s.spatialBlend_ > 0.0f) {
        // These values hold when there is no listener: no distance fade, and a centred positional
        // pan.
        float rolloff = 1.0f, pan3d = 0.0f;
        if (const AudioListener* l = listener()) {
            const Vector3 offset = s.transform().position() - l->transform().position();
            rolloff =
                AudioSource::RolloffGain(s.rolloffMode_, offset.magnitude(), s.minDistance_, s.maxDistance_);
            // Left and right as the listener faces; height does not pan.
            const Vector3 local = l->transform().InverseTransformDirection(offset);
            const float flat = std::sqrt(local.x * local.x + local.z * local.z);
            // A source straight above, below or at the listener has no horizontal direction, so it
            // stays centred and the division by almost zero is skipped. For a local offset of x 3,
            // z 4 the pan is 3 / 5 = 0.6.
            if (flat > 1e-5f) pan3d = local.x / flat;
        }
        gain *= AudioSource::SpatialGain(s.spatialBlend_, rolloff);
        // Moves from the flat pan to the positional one: -0.2 and 0.6 at blend 0.5 give 0.2.
        pan += (pan3d - pan) * s.spatialBlend_;
    }
    p.gain = gain;
    p.pan = std::clamp(pan, -1.0f, 1.0f);
    return p;
}

void AudioSystem::Submit(AudioSource& source, AudioSource::Voice& voice, const AudioVoiceParams& params,
                         int64_t frame) {
    if (source.spatialBlend_ > 0.0f && !listener() && !warnedNoListener_) {
        warnedNoListener_ = true;
        Log::Warning("[AudioSystem] no AudioListener is enabled: positional sounds play without roll-off");
    }
    AudioVoiceStart start;
    start.clip = voice.clip;
    start.sourceId = source.GetInstanceID();
    start.sourceName = source.gameObject().name();
    start.oneShot = voice.oneShot;
    start.startTime = voice.time;
    start.frame = frame;
    start.params = params;
    voice.id = backend_->StartVoice(start);
    // Set even if the backend returned 0, so a clip it cannot play is not submitted again every
    // frame; the voice runs on silently and ends on time.
    voice.submitted = true;
    voice.backendPaused = false;
    voice.last = params;
}

// Works on a copy of the source's parameters, adding what differs per voice. Returning false means
// the backend voice is already stopped and the caller must drop the Voice.
bool AudioSystem::TickVoice(AudioSource& source, AudioSource::Voice& voice, const AudioVoiceParams& base,
                            double delta, int64_t frame) {
    AudioVoiceParams params = base;
    params.gain *= voice.volumeScale;
    if (voice.oneShot) params.loop = false;
    const bool paused = voice.paused || (listenerPaused_ && !source.ignoreListenerPause_);

    if (!voice.submitted) {
        // A voice starts where its time is and does not advance in its first frame.
        Submit(source, voice, params, frame);
    } else if (!paused) {
        // A 0.02 s frame at pitch 1.5 advances the voice by 0.03 s.
        voice.time += delta * params.pitch;
        const double length = voice.clip->lengthSeconds();
        if (voice.time >= length) {
            if (!params.loop) {
                EndVoice(voice);
                return false;
            }
            // The remainder keeps the overshoot, so the loop does not drift, and it also handles a
            // frame longer than the clip: 25 s in a 10 s clip becomes 5 s.
            voice.time = std::fmod(voice.time, length);
        }
    }
    // This also runs for a voice submitted just above: if it is paused, the backend hears so in
    // the same tick, while its unchanged parameters are not sent again.
    if (voice.id != 0) {
        if (paused != voice.backendPaused) backend_->SetVoicePaused(voice.id, paused);
        if (!(params == voice.last)) backend_->UpdateVoice(voice.id, params);
    }
    voice.backendPaused = paused;
    voice.last = params;
    return true;
}

void AudioSystem::Tick() {
    const int64_t frame = world_.time().frameCount();
    const double delta = world_.time().unscaledDeltaTime();
    // Nothing called in this loop may enable or disable a source, since that would change sources_
    // during the iteration.
    for (AudioSource* s : sources_) {
        const AudioVoiceParams base = ParamsFor(*s);
        if (s->main_ && !TickVoice(*s, *s->main_, base, delta, frame)) {
            s->main_.reset();
            s->seekTime_ = 0.0;
        }
        auto& shots = s->oneShots_;
        // Compacts the surviving one-shots in place and in order; the index check avoids moving an
        // element onto itself.
        size_t kept = 0;
        for (size_t i = 0; i < shots.size(); ++i) {
            if (!TickVoice(*s, shots[i], base, delta, frame)) continue;
            if (kept != i) shots[kept] = std::move(shots[i]);
            ++kept;
        }
        shots.resize(kept);
    }
    // Comes last, so the backend has received this frame's starts, stops and changes before it
    // closes the frame.
    backend_->EndFrame(frame);
}

}  // namespace Engine

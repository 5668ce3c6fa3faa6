#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace Engine {

class NullAudioBackend;

// The world's sound: it owns the backend and the clip and mixer loaders, keeps the enabled
// sources and listeners, and once a frame, in phase 5 after LateUpdate (so every position,
// the camera's included, is final for the frame), advances each voice, works out its gain
// (source volume, mixer chain, roll-off, listener volume), pan and pitch, and hands them to the
// backend. Headless worlds (fixed frame delta) use the null backend; a windowed world opens the
// device through SDL2_mixer when there is one. OpenDevice and SetBackend switch later.
class AudioSystem : public WorldSystem {
public:
    // Its place among the LateUpdate hooks: after the container's late ticks.
    static constexpr int kHookOrder = 500;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    IAudioBackend& backend() const { return *backend_; }
    // Switches the output; voices that play go on in the new backend from their current time.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    // Opens the audio device through SDL2_mixer; false (staying on the current backend) when
    // none opens.
    bool OpenDevice();
    // The null backend when that is the one in use (tests read its record), else null.
    NullAudioBackend* nullBackend() const;

    // The loaders read from the asset directory: the world's AssetStore root unless SetAssetRoot
    // named another.
    AudioClipLoader& clips();
    AudioMixerLoader& mixers();
    void SetAssetRoot(const std::filesystem::path& root);

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float value);
    bool listenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }
    // The listener positional sound is heard from: the first one enabled; null when none is.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    // Enabled sources in the order they were enabled.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    // What a source's voices get now, before a one-shot's volume scale.
    AudioVoiceParams ParamsFor(const AudioSource& source) const;

private:
    friend class AudioSource;
    friend class AudioListener;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    void EndVoice(AudioSource::Voice& voice);

    void Tick();
    // Advances one voice; false when it ended.
    bool TickVoice(AudioSource& source, AudioSource::Voice& voice, const AudioVoiceParams& base, double delta,
                   int64_t frame);
    void Submit(AudioSource& source, AudioSource::Voice& voice, const AudioVoiceParams& params,
                int64_t frame);

    void FollowAssetStore();

    World& world_;
    bool rootSet_ = false;
    std::unique_ptr<IAudioBackend> backend_;
    AudioClipLoader clips_;
    AudioMixerLoader mixers_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    bool warnedNoListener_ = false;
    Connection hook_;
};

}  // namespace Engine

#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace Engine {

// Plays voices on the audio device through SDL2_mixer: each clip is decoded once into a chunk
// (WAV, Ogg Vorbis, Ogg Opus: whatever SDL2_mixer decodes), each voice plays on a free mixer
// channel with its gain and pan. SDL2_mixer has no pitch control, so pitch is not heard (the
// engine still advances time by it), and gains above 1 (mixer groups over 0 dB) are clipped.
// One device is open per process: a second Open is refused.
class SdlMixerAudioBackend : public IAudioBackend {
public:
    // Opens the default device; null after one information line when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> Open(int frequency = 48000, int bufferFrames = 1024);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    const char* name() const override { return "SDL2_mixer"; }
    AudioVoiceId StartVoice(const AudioVoiceStart& start) override;
    void UpdateVoice(AudioVoiceId voice, const AudioVoiceParams& params) override;
    void SetVoicePaused(AudioVoiceId voice, bool paused) override;
    void StopVoice(AudioVoiceId voice, int64_t frame) override;
    void EndFrame(int64_t frame) override;

    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }
    const std::string& driverName() const { return driver_; }
    // Voices the engine has not stopped yet.
    size_t voiceCount() const { return voices_.size(); }
    // Whether a voice is on a device channel now (a finished non-looping one no longer is).
    bool IsVoiceSounding(AudioVoiceId voice) const;

private:
    SdlMixerAudioBackend() = default;
    struct Voice {
        int channel = -1;
        // Owned chunk over the tail of the clip's chunk, for voices that start part-way.
        Mix_Chunk* tail = nullptr;
        std::shared_ptr<const AudioClip> clip;
        AudioVoiceParams params;
    };
    struct Decoded {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;  // null when decoding failed (logged once)
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
    bool OwnsChannel(AudioVoiceId id, const Voice& voice) const;
    void Apply(int channel, const AudioVoiceParams& params);
    void Release(Voice& voice);

    int frequency_ = 0;
    int channels_ = 0;
    int frameBytes_ = 0;
    std::string driver_;
    std::unordered_map<AudioVoiceId, Voice> voices_;
    std::vector<AudioVoiceId> channelOwner_;
    std::unordered_map<const AudioClip*, Decoded> decoded_;
    AudioVoiceId nextVoice_ = 1;
};

}  // namespace Engine

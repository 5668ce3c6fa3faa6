#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_file_format.h"

namespace Engine {

// Whether a clip's audio is there to play.
enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound asset: its name, length, sample rate, channel count and sample frames. The file's
// encoded bytes are kept as they are for the backend to decode; the engine itself only needs
// the length, so headless runs never decode audio.
class AudioClip {
public:
    // From a whole WAV or Ogg Vorbis file image; null with `error` set when it does not parse.
    static std::shared_ptr<AudioClip> FromFileBytes(std::string name, std::vector<uint8_t> bytes,
                                                    std::string& error);
    // A clip made in code from interleaved samples in [-1, 1], kept as 16-bit PCM
    // (generated tones and tests). lengthSamples counts frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::span<const float> interleaved);
    // Stands in for a clip that could not be loaded: it keeps its name and plays nothing.
    static std::shared_ptr<AudioClip> Failed(std::string name);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    int samples() const { return samples_; }
    AudioDataLoadState loadState() const { return loadState_; }
    // Loaded and at least one sample long.
    bool isPlayable() const {
        return loadState_ == AudioDataLoadState::Loaded && samples_ > 0 && frequency_ > 0;
    }
    AudioClipEncoding encoding() const { return encoding_; }
    // The whole file image (WAV or Ogg) for the backend.
    std::span<const uint8_t> encodedData() const { return data_; }

private:
    AudioClip() = default;

    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
    AudioDataLoadState loadState_ = AudioDataLoadState::Unloaded;
    AudioClipEncoding encoding_ = AudioClipEncoding::None;
    std::vector<uint8_t> data_;
};

}  // namespace Engine

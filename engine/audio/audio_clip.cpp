/*
 * Builds clips from an encoded file image, from raw samples or as a failed placeholder. Both
 * loaded kinds end up holding a whole file image in data_, so a backend decodes them alike.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <limits>

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::FromFileBytes(std::string name, std::vector<uint8_t> bytes,
                                                    std::string& error) {
    AudioFileInfo info;
    if (!AudioFileFormat::ReadInfo(bytes, info, error)) return nullptr;
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = info.frequency;
    clip->channels_ = info.channels;
    // Capped, since a count beyond int could wrap negative and make the clip unplayable.
    clip->samples_ = static_cast<int>(std::min<int64_t>(info.samples, std::numeric_limits<int>::max()));
    clip->encoding_ = info.encoding;
    clip->loadState_ = AudioDataLoadState::Loaded;
    clip->data_ = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::span<const float> interleaved) {
    channels = std::max(channels, 1);
    frequency = std::max(frequency, 1);
    // A negative length would turn into a huge size_t in the allocation below.
    lengthSamples = std::max(lengthSamples, 0);
    // Missing samples are silence; extra ones are ignored.
    std::vector<float> frames(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    // With 3 frames of 2 channels, 6 floats are needed; given 4, the last frame stays silent.
    std::copy_n(interleaved.begin(), std::min(frames.size(), interleaved.size()), frames.begin());
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    clip->samples_ = lengthSamples;
    clip->encoding_ = AudioClipEncoding::Pcm;
    clip->loadState_ = AudioDataLoadState::Loaded;
    clip->data_ = AudioFileFormat::EncodeWav16(channels, frequency, frames);
    return clip;
}

// Sample count and frequency stay 0, so the length is 0 seconds and isPlayable() is false.
std::shared_ptr<AudioClip> AudioClip::Failed(std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->loadState_ = AudioDataLoadState::Failed;
    return clip;
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// How a clip's bytes are encoded; the backend decodes them.
enum class AudioClipEncoding { None, Pcm, Vorbis, Opus };

// What a sound file's headers say about the audio in it.
struct AudioFileInfo {
    AudioClipEncoding encoding = AudioClipEncoding::None;
    int frequency = 0;
    int channels = 0;
    // Sample frames (one sample per channel each).
    int64_t samples = 0;
};

// Reads the headers of WAV (RIFF PCM or float) and Ogg (Vorbis or Opus) files without decoding them, and
// writes the small 16-bit WAV images that clips made in code are kept as.
class AudioFileFormat {
public:
    // Fills `info` from a whole file image; false with a short reason in `error` when the bytes
    // are not a WAV or Ogg file the backends can play.
    static bool ReadInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);
    static bool ReadWavInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);
    static bool ReadOggInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error);

    // A 16-bit PCM WAV image of interleaved samples in [-1, 1] (out-of-range values are clipped).
    static std::vector<uint8_t> EncodeWav16(int channels, int frequency, std::span<const float> interleaved);
};

}  // namespace Engine

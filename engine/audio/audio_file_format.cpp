/*
 * Works out the encoding, rate, channel count and length of WAV and Ogg images from their headers,
 * and builds 16-bit WAV images. ReadInfo picks a reader by the leading four-byte tag. Both readers
 * check lengths before they use the byte helpers, gather values in locals and fill info only after
 * every check has passed, so a false return leaves info as it was and puts the reason in error.
 */
#include "engine/audio/audio_file_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Engine {

namespace {

// The ReadU helpers assemble little-endian values whatever the host's byte order and do no bounds
// check, so callers must first prove the bytes exist. Bytes 80 BB give 0xBB80, which is 48000.
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint64_t ReadU64(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint64_t>(ReadU32(b, at)) | (static_cast<uint64_t>(ReadU32(b, at + 4)) << 32);
}
bool Matches(std::span<const uint8_t> b, size_t at, const char* tag) {
    const size_t n = std::strlen(tag);
    // The length test comes first, so a tag that would run past the end is a mismatch and not an
    // out-of-bounds read.
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // Copies exactly four characters, so a tag must have at least that many; "fmt " needs its
    // trailing space.
    out.insert(out.end(), tag, tag + 4);
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveExtensible = 0xFFFE;
// Far above any real device rate; guards the length computation against nonsense headers.
constexpr uint32_t kMaxFrequency = 768000;
constexpr int kMaxChannels = 8;

}  // namespace

bool AudioFileFormat::ReadInfo(std::span<const uint8_t> bytes, AudioFileInfo& info, std::string& error) {
    if (Matches(bytes, 0, "RIFF")) return ReadWavInfo(bytes, info, error);
    if (Matches(bytes, 0, "OggS")) return ReadOggInfo(bytes, info, error);
    error = bytes.empty() ? "the file is empty" : "not a WAV or Ogg file";
    return false;
}

bool AudioFileFormat::ReadWavInfo(std::span<const uint8_t> b, AudioFileInfo& info, std::string& error) {
    if (b.size() < 12 || !Matches(b, 0, "RIFF") || !Matches(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false, haveData = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t frequency = 0;
    uint64_t dataBytes = 0;
    size_t at = 12;
    // Chunks may come in any order, and unknown ones are stepped over. The walk stops once both
    // needed chunks are seen, so whatever follows them is not examined.
    while (at + 8 <= b.size() && !(haveFormat && haveData)) {
        const uint32_t size = ReadU32(b, at + 4);
        const size_t body = at + 8;
        const size_t available = b.size() - body;
        if (Matches(b, at, "fmt ")) {
            if (size < 16 || available < 16) {
                error = "the WAV format chunk is cut short";
                return false;
            }
            // The fields sit at fixed offsets in the chunk. The byte rate at offset 8 is not read;
            // blockAlign and bits are checked against each other after the walk.
            format = ReadU16(b, body);
            channels = ReadU16(b, body + 2);
            frequency = ReadU32(b, body + 4);
            blockAlign = ReadU16(b, body + 12);
            bits = ReadU16(b, body + 14);
            // The extensible header names the real encoding in the first two bytes of its GUID.
            if (format == kWaveExtensible && size >= 40 && available >= 26) format = ReadU16(b, body + 24);
            haveFormat = true;
        } else if (Matches(b, at, "data")) {
            // Writers that stream (and crash) leave sizes too large: take the bytes that are there.
            dataBytes = std::min<uint64_t>(size, available);
            haveData = true;
        }
        // The step uses the declared size, not the available one, so an oversized chunk moves past
        // the end and ends the loop. A chunk of 5 bytes advances 8 + 5 + 1 = 14.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "the WAV file has no format chunk";
        return false;
    }
    if (!haveData) {
        error = "the WAV file has no data chunk";
        return false;
    }
    const bool pcm = format == kWavePcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = format == kWaveFloat && bits == 32;
    if (!pcm && !floats) {
        error = "unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits)";
        return false;
    }
    // One frame must hold exactly one sample per channel: 16-bit stereo needs a blockAlign of 4,
    // 24-bit stereo 6. This also proves blockAlign is not zero before the division below.
    if (channels < 1 || channels > kMaxChannels || frequency == 0 || frequency > kMaxFrequency ||
        blockAlign != channels * (bits / 8)) {
        error = "the WAV format chunk is inconsistent";
        return false;
    }
    info.encoding = AudioClipEncoding::Pcm;
    info.channels = channels;
    info.frequency = static_cast<int>(frequency);
    // Whole frames only: 10 data bytes with a blockAlign of 4 count as 2 frames. An empty data
    // chunk gives 0 samples and still succeeds.
    info.samples = static_cast<int64_t>(dataBytes / blockAlign);
    return true;
}

bool AudioFileFormat::ReadOggInfo(std::span<const uint8_t> b, AudioFileInfo& info, std::string& error) {
    constexpr size_t kPageHeader = 27;
    if (b.size() < kPageHeader || !Matches(b, 0, "OggS") || b[4] != 0) {
        error = "not an Ogg file";
        return false;
    }
    const uint32_t serial = ReadU32(b, 14);
    const size_t segments = b[26];
    // The segment table, one byte per segment, lies between the fixed header and the first packet,
    // so the packet's start depends on the segment count.
    const size_t packet = kPageHeader + segments;
    if (packet > b.size()) {
        error = "the first Ogg page is cut short";
        return false;
    }
    AudioClipEncoding encoding;
    int channels;
    uint32_t frequency;
    int64_t preSkip = 0;
    if (Matches(b, packet, "OpusHead")) {
        // Opus: version, channels, pre-skip, input rate; it always decodes at 48 kHz.
        if (packet + 19 > b.size() || (b[packet + 8] & 0xF0) != 0) {
            error = "the Opus identification header is inconsistent";
            return false;
        }
        encoding = AudioClipEncoding::Opus;
        channels = b[packet + 9];
        // Pre-skip counts decoded frames to drop at the start, so it is taken off the final length
        // below.
        preSkip = ReadU16(b, packet + 10);
        frequency = 48000;
    } else if (packet + 30 <= b.size() && b[packet] == 1 && Matches(b, packet + 1, "vorbis")) {
        // Vorbis: packet type 1, "vorbis", version 0, channels, rate.
        encoding = AudioClipEncoding::Vorbis;
        channels = b[packet + 11];
        frequency = ReadU32(b, packet + 12);
        if (ReadU32(b, packet + 7) != 0) {
            error = "the Vorbis identification header is inconsistent";
            return false;
        }
    } else {
        error = "the Ogg file holds neither Vorbis nor Opus audio";
        return false;
    }
    if (channels < 1 || channels > kMaxChannels || frequency == 0 || frequency > kMaxFrequency) {
        error = "the Ogg identification header is inconsistent";
        return false;
    }
    // The length is the granule position (sample frames decoded so far) of the stream's last page.
    int64_t lastGranule = -1;
    size_t at = 0;
    while (at + kPageHeader <= b.size() && Matches(b, at, "OggS")) {
        const size_t count = b[at + 26];
        if (at + kPageHeader + count > b.size()) break;
        size_t bodySize = 0;
        // A page stores no total body size; it is the sum of the segment table. Entries 255, 255
        // and 10 make a body of 520 bytes.
        for (size_t i = 0; i < count; ++i) bodySize += b[at + kPageHeader + i];
        const uint64_t granule = ReadU64(b, at + 6);
        // Pages of other streams in the same file are ignored. An all-ones position means that no
        // packet ends on the page, and values above the signed range would turn negative in the
        // cast.
        if (ReadU32(b, at + 14) == serial && granule != std::numeric_limits<uint64_t>::max() &&
            granule <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            lastGranule = std::max(lastGranule, static_cast<int64_t>(granule));
        // A last page with a cut-off body has already given its position; this step then passes
        // the end and the loop stops.
        at += kPageHeader + count + bodySize;
    }
    if (lastGranule <= 0) {
        error = "the Ogg file has no audio pages";
        return false;
    }
    info.encoding = encoding;
    info.channels = channels;
    info.frequency = static_cast<int>(frequency);
    // With a last position of 48312 and a pre-skip of 312, the length is 48000 frames, one second
    // of Opus. A pre-skip beyond the end gives 0, not a negative length.
    info.samples = std::max<int64_t>(lastGranule - preSkip, 0);
    return true;
}

std::vector<uint8_t> AudioFileFormat::EncodeWav16(int channels, int frequency,
                                                  std::span<const float> interleaved) {
    // Values below 1 are raised to 1, which also keeps the frame division from dividing by zero.
    const uint32_t ch = static_cast<uint32_t>(std::max(channels, 1));
    const uint32_t rate = static_cast<uint32_t>(std::max(frequency, 1));
    // An incomplete last frame is dropped: 5 stereo samples give 2 frames, so 4 samples are
    // written.
    const size_t frames = interleaved.size() / ch;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * ch * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36 plus
    // the data.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kWavePcm);
    PutU16(out, ch);
    PutU32(out, rate);
    PutU32(out, rate * ch * 2);
    PutU16(out, ch * 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (size_t i = 0; i < frames * ch; ++i) {
        float s = interleaved[i];
        // NaN is handled apart because clamp would pass it through, and rounding it to an integer
        // has no defined value.
        s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767. A
        // sample of 0.5 gives 16383.5, rounded away from zero to 16384.
        const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
        PutU16(out, static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace Engine

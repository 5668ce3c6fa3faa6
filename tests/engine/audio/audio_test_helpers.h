#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Sound files made in the tests, so no audio assets need to ship with them.
namespace AudioTest {

inline void PutU16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
inline void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    PutU16(b, v & 0xffff);
    PutU16(b, v >> 16);
}
inline void PutU64(std::vector<uint8_t>& b, uint64_t v) {
    PutU32(b, static_cast<uint32_t>(v & 0xffffffffu));
    PutU32(b, static_cast<uint32_t>(v >> 32));
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The shape of a synthesised WAV file.
struct WavSpec {
    uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 1;
    uint32_t frequency = 8000;
    uint16_t bits = 16;
    uint32_t frames = 800;
    uint16_t subFormat = 1;          // for the extensible header
    bool listChunkFirst = false;     // an odd-sized chunk before the data, which must be padded
    int64_t declaredDataBytes = -1;  // a header that claims more (or less) than is there
};

// A WAV file with a quiet 440 Hz tone (its contents matter only to the device backend).
inline std::vector<uint8_t> MakeWav(const WavSpec& s = {}) {
    const uint32_t blockAlign = s.channels * (s.bits / 8u);
    const uint32_t dataBytes = s.frames * blockAlign;
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    PutTag(body, "fmt ");
    const bool ext = s.format == 0xFFFE;
    PutU32(body, ext ? 40 : 16);
    PutU16(body, s.format);
    PutU16(body, s.channels);
    PutU32(body, s.frequency);
    PutU32(body, s.frequency * blockAlign);
    PutU16(body, static_cast<uint16_t>(blockAlign));
    PutU16(body, s.bits);
    if (ext) {
        PutU16(body, 22);
        PutU16(body, s.bits);
        PutU32(body, 0);
        PutU16(body, s.subFormat);
        const uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), guidTail, guidTail + 14);
    }
    if (s.listChunkFirst) {
        PutTag(body, "LIST");
        PutU32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    }
    PutTag(body, "data");
    PutU32(body, s.declaredDataBytes >= 0 ? static_cast<uint32_t>(s.declaredDataBytes) : dataBytes);
    for (uint32_t i = 0; i < s.frames; ++i) {
        const double v = 0.2 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / s.frequency);
        for (uint32_t c = 0; c < s.channels; ++c) {
            if (s.bits == 16) {
                PutU16(body, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
            } else if (s.bits == 8) {
                body.push_back(static_cast<uint8_t>(128 + v * 127));
            } else {
                for (uint32_t k = 0; k < s.bits / 8u; ++k) body.push_back(0);
            }
        }
    }
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    PutU32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// One Ogg page holding the given packet bytes (the CRC is not checked by the header reader).
inline void AppendOggPage(std::vector<uint8_t>& out, uint8_t headerType, uint64_t granule, uint32_t serial,
                          uint32_t sequence, const std::vector<uint8_t>& packet) {
    PutTag(out, "OggS");
    out.push_back(0);
    out.push_back(headerType);
    PutU64(out, granule);
    PutU32(out, serial);
    PutU32(out, sequence);
    PutU32(out, 0);  // CRC
    std::vector<uint8_t> lacing;
    size_t left = packet.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<uint8_t>(left));
    out.push_back(static_cast<uint8_t>(lacing.size()));
    out.insert(out.end(), lacing.begin(), lacing.end());
    out.insert(out.end(), packet.begin(), packet.end());
}

// The headers of an Ogg Vorbis stream whose last page ends at `samples` (no real audio packets).
inline std::vector<uint8_t> MakeOggVorbisHeaders(int channels, uint32_t frequency, uint64_t samples) {
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutU32(id, 0);
    id.push_back(static_cast<uint8_t>(channels));
    PutU32(id, frequency);
    PutU32(id, 0);
    PutU32(id, 128000);
    PutU32(id, 0);
    id.push_back(0xB8);
    id.push_back(1);
    std::vector<uint8_t> out;
    AppendOggPage(out, 0x02, 0, 77, 0, id);
    AppendOggPage(out, 0x00, ~0ull, 77, 1, std::vector<uint8_t>(300, 0));  // a page that ends no packet
    AppendOggPage(out, 0x00, samples / 2, 77, 2, std::vector<uint8_t>(40, 0));
    AppendOggPage(out, 0x00, samples * 9, 99, 0, std::vector<uint8_t>(10, 0));  // another stream's page
    AppendOggPage(out, 0x04, samples, 77, 3, std::vector<uint8_t>(40, 0));
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace AudioTest

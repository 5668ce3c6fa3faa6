/*
 * Builds the client request and turns a server's datagram into either a UTC time or a refusal
 * text. ReadReply checks length, mode, version and stratum in that order, then reads the two
 * transmit words and passes them to TimestampToUtc. Nothing here keeps state.
 */
#include "framework/services/sntp_packet.h"

#include <fmt/core.h>

namespace Thornvale::Time::SntpPacket {

namespace {

constexpr uint8_t kClientRequestHeader = 0x1B;
constexpr int kServerMode = 4;
constexpr int kMaxStratum = 15;
constexpr uint64_t kEraSeconds = uint64_t{1} << 32;

// The caller guarantees four bytes from `at`. Each byte is widened before its shift, so a high top
// byte cannot overflow a signed int.
uint32_t ReadBigEndian(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

// The four-letter code a kiss-of-death reply carries in its reference identifier.
std::string KissCode(std::span<const uint8_t> bytes) {
    std::string code;
    for (size_t i = 12; i < 16; ++i) {
        const char c = static_cast<char>(bytes[i]);
        // Unprintable bytes become '?', so the code can go into an error text.
        code += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return code;
}

}  // namespace

std::array<uint8_t, kSize> MakeRequest() {
    std::array<uint8_t, kSize> request{};
    request[0] = kClientRequestHeader;
    return request;
}

uint32_t SwapEndianness(uint32_t value) {
    return ((value & 0x0000'00FFu) << 24) | ((value & 0x0000'FF00u) << 8) | ((value & 0x00FF'0000u) >> 8) |
           ((value & 0xFF00'0000u) >> 24);
}

Engine::DateTime TimestampToUtc(uint32_t seconds, uint32_t fraction) {
    static constexpr int64_t kTicks1900 = 599'266'080'000'000'000;  // 1900-01-01 00:00:00
    // Seconds 0 becomes 2^32, the first second of era 1.
    const uint64_t eraSeconds =
        (seconds & 0x8000'0000u) ? uint64_t{seconds} : uint64_t{seconds} + kEraSeconds;
    // The 64-bit product cannot overflow, and a fraction of 0x80000000 gives 500 ms.
    const uint64_t milliseconds = eraSeconds * 1000 + ((uint64_t{fraction} * 1000) >> 32);
    return Engine::DateTime(kTicks1900 + static_cast<int64_t>(milliseconds) * 10'000,
                            Engine::DateTimeKind::Utc);
}

Reading ReadReply(std::span<const uint8_t> datagram) {
    Reading reading;
    // Comes first, since everything below indexes into the 48 bytes.
    if (datagram.size() < kSize) {
        reading.error = fmt::format("reply of {} bytes is shorter than {}", datagram.size(), kSize);
        return reading;
    }
    // A first byte of 0x24 gives mode 4 and version 4.
    const int mode = datagram[0] & 0x07;
    const int version = (datagram[0] >> 3) & 0x07;
    const int stratum = datagram[1];
    if (mode != kServerMode) {
        reading.error = fmt::format("reply has mode {}, not a server's", mode);
        return reading;
    }
    if (version != 3 && version != 4) {
        reading.error = fmt::format("reply has version {}", version);
        return reading;
    }
    // Tested apart from the upper limit because only stratum 0 carries a code worth reporting.
    if (stratum == 0) {
        reading.error = fmt::format("kiss-of-death reply ({})", KissCode(datagram));
        return reading;
    }
    if (stratum > kMaxStratum) {
        reading.error = fmt::format("reply has stratum {}: the server is not synchronised", stratum);
        return reading;
    }
    const uint32_t seconds = ReadBigEndian(datagram, 40);
    const uint32_t fraction = ReadBigEndian(datagram, 44);
    if (seconds == 0 && fraction == 0) {
        reading.error = "reply has no transmit time";
        return reading;
    }
    reading.transmitUtc = TimestampToUtc(seconds, fraction);
    return reading;
}

}  // namespace Thornvale::Time::SntpPacket

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/datetime/date_time.h"

namespace Thornvale::Time {

// The SNTP wire format of a client (RFC 4330): the request it sends, and the checks a reply
// must pass before its transmit time is trusted, since that time drives rewards.
namespace SntpPacket {

inline constexpr size_t kSize = 48;
inline constexpr uint16_t kPort = 123;

// 48 bytes: byte 0 = 0x1B (leap indicator 0, version 3, mode 3 = client), the rest zero.
std::array<uint8_t, kSize> MakeRequest();

// Reverses the byte order of a 32-bit word (network words are big-endian).
uint32_t SwapEndianness(uint32_t value);

// An NTP timestamp as UTC. The 32-bit seconds wrap in 2036: a value with the top bit clear
// counts from 2036-02-07 06:28:16 (era 1), one with it set from 1900 (era 0), which covers
// 1968 to 2104. Milliseconds = seconds * 1000 + ((fraction * 1000) >> 32).
Engine::DateTime TimestampToUtc(uint32_t seconds, uint32_t fraction);

// What a reply says, or why it is refused.
struct Reading {
    std::optional<Engine::DateTime> transmitUtc;
    std::string
        error;  // when refused: "reply of 47 bytes is shorter than 48", "kiss-of-death reply (RATE)" ...
};

// Accepts a server reply (mode 4) of version 3 or 4, stratum 1 to 15, with a non-zero transmit
// timestamp, at least 48 bytes long; reads its transmit timestamp (bytes 40 to 47).
Reading ReadReply(std::span<const uint8_t> datagram);

}  // namespace SntpPacket

}  // namespace Thornvale::Time

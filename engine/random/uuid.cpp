/*
 * Turns random bytes or text into 16-byte identifiers and writes them back as lower-case hex.
 * Parsing picks a layout by length alone, then one digit reader does all the checking, and both
 * text forms share one formatter. New identifiers pass through the bit stamping last, whichever
 * source filled the bytes.
 */
#include "engine/random/uuid.h"

#include <openssl/rand.h>

#include <random>

#include "engine/log/log.h"
#include "engine/text/number_parse.h"

namespace Engine {

namespace {

// Reads 32 hex digits, skipping hyphens exactly at the 8-4-4-4-12 positions when grouped.
std::optional<Uuid::Bytes> ReadDigits(std::string_view s, bool grouped) {
    Uuid::Bytes out{};
    size_t digit = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (grouped && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (s[i] != '-') return std::nullopt;
            continue;
        }
        const int v = HexDigitValue(s[i]);
        // The digit count is tested before the write below, so a 33rd digit can't index past the
        // 16 bytes.
        if (v < 0 || digit >= 32) return std::nullopt;
        // The high nibble comes first: for "3f" the byte becomes 0x30, then 0x30 | 0x0f = 0x3f.
        out[digit / 2] = static_cast<uint8_t>(digit % 2 == 0 ? v << 4 : out[digit / 2] | v);
        ++digit;
    }
    if (digit != 32) return std::nullopt;
    return out;
}

std::string Format(const Uuid::Bytes& b, bool grouped) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        // Byte indices, two digits each: hyphens before bytes 4, 6, 8 and 10 land at text
        // positions 8, 13, 18 and 23, where ReadDigits expects them.
        if (grouped && (i == 4 || i == 6 || i == 8 || i == 10)) s.push_back('-');
        s.push_back(kDigits[b[i] >> 4]);
        s.push_back(kDigits[b[i] & 15]);
    }
    return s;
}

}  // namespace

Uuid Uuid::FromRandomBytes(Bytes bytes) {
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

Uuid Uuid::NewV4() {
    Bytes bytes{};
    // OpenSSL returns 1 only on success.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        Log::Error("[Uuid] RAND_bytes failed; using std::random_device instead");
        std::random_device device;
        for (size_t i = 0; i < bytes.size(); i += 4) {
            const uint32_t v = device();
            for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
        }
    }
    return FromRandomBytes(bytes);
}

// Version and variant bits aren't checked, so the nil UUID parses too.
std::optional<Uuid> Uuid::Parse(std::string_view text) {
    std::optional<Bytes> bytes;
    if (text.size() == 32) {
        bytes = ReadDigits(text, false);
    } else if (text.size() == 36) {
        bytes = ReadDigits(text, true);
    } else if (text.size() == 38 &&
               ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')'))) {
        bytes = ReadDigits(text.substr(1, 36), true);
    }
    if (!bytes) return std::nullopt;
    return Uuid(*bytes);
}

std::string Uuid::ToString() const {
    return Format(bytes_, true);
}

std::string Uuid::ToCompactString() const {
    return Format(bytes_, false);
}

}  // namespace Engine

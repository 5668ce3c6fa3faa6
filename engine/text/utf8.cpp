#include "engine/text/utf8.h"

#include <cstdint>

namespace Engine::Utf8 {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// How many bytes the well-formed sequence at `at` takes, or 0 when none starts there; `consumed`
// says how many bytes the ill-formed prefix covers (at least one), so one replacement stands for it.
size_t SequenceLength(std::string_view text, size_t at, size_t& consumed) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const size_t left = text.size() - at;
    const uint8_t lead = byte(0);
    consumed = 1;
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong forms
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (i >= left) return 0;
        const uint8_t b = byte(i);
        const bool fits = i == 1 ? (b >= low && b <= high) : IsContinuation(b);
        if (!fits) return 0;
        consumed = i + 1;
    }
    return length;
}

}  // namespace

std::string Sanitize(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        size_t consumed = 1;
        if (const size_t length = SequenceLength(bytes, at, consumed)) {
            out.append(bytes.substr(at, length));
            at += length;
        } else {
            out.append(kReplacement);
            at += consumed;
        }
    }
    return out;
}

}  // namespace Engine::Utf8

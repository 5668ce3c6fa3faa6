#pragma once
#include <string>
#include <string_view>

namespace UCM {

// UTF-8 to code points and back for the consent texts, which come from settings and later from
// the network: a byte sequence that is not UTF-8 becomes U+FFFD, one per bad byte, so every
// output is at most a fixed factor of its input.
struct Utf8Text {
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

}  // namespace UCM

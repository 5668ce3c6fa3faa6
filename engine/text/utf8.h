#pragma once
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, one per maximal ill-formed
// subpart (what decoders that replace rather than fail give): overlong forms, surrogates, code
// points past U+10FFFF, stray continuation bytes and cut sequences all count as ill-formed.
std::string Sanitize(std::string_view bytes);

}  // namespace Engine::Utf8

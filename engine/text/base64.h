#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Base64 {

// Standard Base64 (RFC 4648 alphabet) with padding and without line breaks.
std::string Encode(const std::vector<uint8_t>& bytes);
// The bytes of standard padded Base64; none for text of another length or with other characters.
std::optional<std::vector<uint8_t>> Decode(std::string_view text);

}  // namespace Engine::Base64

#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A 128-bit identifier. New ones are random version-4 UUIDs (bytes from OpenSSL); the text
// form is lower-case hex in groups 8-4-4-4-12, e.g. "3f2b8c1e-9d4a-4f6b-8e2d-1a7c5b9e0f34".
class Uuid {
public:
    using Bytes = std::array<uint8_t, 16>;

    // The nil UUID (all zero).
    constexpr Uuid() = default;
    constexpr explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A new random version-4 UUID. If the OpenSSL source fails it is logged and
    // std::random_device supplies the bytes instead.
    static Uuid NewV4();
    // NewV4() as text.
    static std::string NewText() { return NewV4().ToString(); }
    // Stamps the version-4 and RFC 4122 variant bits onto 16 random bytes.
    static Uuid FromRandomBytes(Bytes bytes);

    // Reads "8-4-4-4-12", the same inside braces or parentheses, or 32 bare digits; hex digits
    // in either case. Anything else gives nullopt.
    static std::optional<Uuid> Parse(std::string_view text);
    static bool IsValid(std::string_view text) { return Parse(text).has_value(); }

    // Lower-case "8-4-4-4-12" (36 characters).
    std::string ToString() const;
    // Lower-case 32 digits without separators.
    std::string ToCompactString() const;

    const Bytes& bytes() const { return bytes_; }
    // The version nibble (4 for random UUIDs).
    int version() const { return bytes_[6] >> 4; }
    // True for the RFC 4122 variant (top bits of byte 8 are 10).
    bool isRfc4122Variant() const { return (bytes_[8] & 0xC0) == 0x80; }
    bool isNil() const { return bytes_ == Bytes{}; }

    constexpr bool operator==(const Uuid& o) const = default;
    constexpr auto operator<=>(const Uuid& o) const = default;

private:
    Bytes bytes_{};
};

}  // namespace Engine

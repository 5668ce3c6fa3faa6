#pragma once
#include <type_traits>

namespace Thornvale::Core {

// The builds a module belongs in; a bit mask tested bit by bit.
enum class BuildType : int {
    Debug = 1,
    Release = 2,
    Any = 3,
};

// The platforms a module belongs on; a bit mask tested bit by bit (WebGL is 5, Mobile is
// IOS plus Android).
enum class PlatformType : int {
    Editor = 1,
    IOS = 2,
    Android = 4,
    WebGL = 5,
    Mobile = 6,
    Any = 7,
};

// The install order of modules: smaller installs first.
enum class Priority : int {
    Highest = 5,
    High = 10,
    Simple = 100,
    Low = 1000,
};

// True when every bit of `bit` is set in `mask`.
template <typename E>
requires std::is_enum_v<E>
constexpr bool HasBit(E mask, E bit) {
    const auto m = static_cast<std::underlying_type_t<E>>(mask);
    const auto b = static_cast<std::underlying_type_t<E>>(bit);
    return (m & b) == b;
}

}  // namespace Thornvale::Core

#pragma once
#include <string_view>

namespace Bowfolk {

// The screens a battle ends on, by their addressable keys: the level opens them by key, so the
// battle layer needs nothing of the screens above it.
inline constexpr std::string_view kWinScreenKey = "UIWinScreen";
inline constexpr std::string_view kLoseScreenKey = "UILoseScreen";

}  // namespace Bowfolk

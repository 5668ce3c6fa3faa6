#pragma once
#include <functional>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Bowfolk {

// The screens the level start opens over the battle screen, by their addressable keys: the
// level-start chain and the hero balloon open them by key, so their layers need nothing of the
// screens above them.
inline constexpr std::string_view kStartBuffsScreenKey = "StartBuffsScreen";
inline constexpr std::string_view kStartBuffsTutorialKey = "StartBuffsTutorial";
inline constexpr std::string_view kSpotlightPopupKey = "SpotlightPopup";

// The stored boolean that says the start-buffs tutorial was taught.
inline constexpr std::string_view kStartBuffsTutorialShownKey = "StartBuffsTutorialShown";

// The spotlight popup as the hero balloon prepares it after opening it by key.
class ISpotlightPopup {
public:
    virtual ~ISpotlightPopup() = default;
    // Points the popup at the balloon; `callback` runs once, after the player's first tap has
    // closed the popup.
    virtual void Setup(Engine::Transform& ballon, std::function<void()> callback) = 0;
};

}  // namespace Bowfolk

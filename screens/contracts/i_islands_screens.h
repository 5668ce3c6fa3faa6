#pragma once
#include <string_view>

namespace Bowfolk {

// The islands map's two screens, as the map and its traveller drive them: they open each by key
// and call one of these before showing it.

// Greets a conquered land: claims it and opens its island's chest.
class INewLandUnlockedScreen {
public:
    static constexpr std::string_view kAddressableKey = "UINewLandScreen";

    virtual ~INewLandUnlockedScreen() = default;
    // Called after the switch to the screen and before it is shown.
    virtual void Setup() = 0;
};

// The map's buttons: attack (leave for the next battle) or exit (back to the battle when dragging).
class IIslandsScreen {
public:
    static constexpr std::string_view kAddressableKey = "IslandsScreen";

    virtual ~IIslandsScreen() = default;
    // After the ship reached the new island.
    virtual void AttackMode() = 0;
    // When the map opens for free dragging.
    virtual void DragMode() = 0;
};

}  // namespace Bowfolk

#pragma once
#include <string_view>

#include "economy/chests/chest_setup.h"
#include "framework/ui/ui_screen.h"

namespace Bowfolk {

// What the chest opening needs of the chest-opening screen, which the game screens above this
// layer provide: the screen loads under this key and derives from this base.
class OpenChestScreenBase : public Thornvale::UI::UIScreen {
public:
    static constexpr std::string_view kAddressableKey = "OpenChestScreen";

    // Presents an opening whose loot is already credited: a card per loot, the chest model of
    // the type, then the reveal.
    virtual void Initialize(ChestType chestType, const LootResult& loot, ChestOpenSource source) = 0;

protected:
    OpenChestScreenBase() = default;
};

}  // namespace Bowfolk

#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::UI {

// The persistent interface nodes a screen can ask to see above itself. An enumerator's name
// is also the asset key of the node's template ("Gold", "MainPanel", ...).
enum class UINodeId : int32_t {
    Undefine = 0,
    Gold = 1,
    Gem = 2,
    MainPanel = 3,
    Davizer = 4,
    SlingshotTickets = 5,
    SlingshotCoins = 6,
};

inline constexpr Engine::EnumEntry kUINodeIdNames[] = {
    {"Undefine", 0},         {"Gold", 1},           {"Gem", 2}, {"MainPanel", 3}, {"Davizer", 4},
    {"SlingshotTickets", 5}, {"SlingshotCoins", 6},
};
constexpr Engine::EnumNames FieldEnumNames(UINodeId) {
    return {"UINodeId", kUINodeIdNames};
}

// The enumerator's name, or the number for a value without one.
std::string NameOf(UINodeId id);

}  // namespace Thornvale::UI

/*
 * Maps offer placements and popup sources to fixed placement and reason strings. Both lookups
 * match exactly, case included, and fall back to a default instead of failing.
 */
#include "screens/offers/offer_reasons.h"

#include <array>
#include <utility>

namespace Bowfolk::Offers {

std::string ReasonOfPlacement(std::string_view placement) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kReasons{{
        {"win_screen", "end_level"},
        {"start_buff_screen", "level_start"},
        {"ability_popup", "ability_icon_click"},
        {"get_new_skin_popup", "complete_level"},
    }};
    for (const auto& [where, why] : kReasons)
        if (where == placement) return std::string(why);
    return "screen_open";
}

// An empty or unknown source gives the last pair, main_window with end_level.
PopupPlacement PlacementOfSource(std::string_view source) {
    if (source == "menu") return {"main_window", "icon_click"};
    if (source == "shop") return {"shop_window", "icon_click"};
    return {"main_window", "end_level"};
}

}  // namespace Bowfolk::Offers

#pragma once
#include <string>
#include <string_view>

namespace Bowfolk::Offers {

// Why an in-screen offer widget (gems, Davizer, no-ads) is shown, by the placement it is shown in.
std::string ReasonOfPlacement(std::string_view placement);

// Where an offer popup is shown and why, by the source that opened it ("menu", "shop", else a
// proposal's "popup").
struct PopupPlacement {
    std::string placement;
    std::string reason;
};
PopupPlacement PlacementOfSource(std::string_view source);

}  // namespace Bowfolk::Offers

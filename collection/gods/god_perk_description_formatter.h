#pragma once
#include <string>
#include <string_view>

#include "collection/gods/god_perk_progression.h"

namespace Bowfolk {

// Fills a perk's description template for the gods screen: "p0" (optionally "p0%") becomes the
// value, "(+p1)" (or "(p1)", either with "%") the next tier's increment, each in its colour.
class GodPerkDescriptionFormatter {
public:
    static constexpr std::string_view MainValueColor = "#FFFF00";
    static constexpr std::string_view IncrementColor = "#71CE6A";

    // An increment is shown only when the perk will grow; otherwise it is cut out along with
    // the double space it leaves. No perk or description gives "".
    static std::string Format(const GodPerkProgression& progression);
    static std::string Format(std::string_view description, const GodPerkProgression& progression);
};

}  // namespace Bowfolk

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/shop/pricing.h"
#include "engine/datetime/date_time.h"

namespace Thornvale::Shop {

// The part of a stored pricing that an item takes back at start-up (the price, the limit and
// the reload time always come from the asset).
struct StoredPricingState {
    int32_t CurrentStack = 0;
    Engine::DateTime LastBoughtTime = Engine::DateTime::MinValue;
    Engine::DateTime NextStackTime = Engine::DateTime::MinValue;
    bool Available = true;
};

// An item's pricings as the preferences keep them under the item's id: a compact JSON array,
// one object per pricing with the keys in a fixed order, whole floats with ".0", durations in
// the constant form and dates in ISO 8601 ("0001-01-01T00:00:00", "...Z" for UTC).
class PricingStateText {
public:
    static std::string Write(const std::vector<Pricing>& pricings);
    // The entries in list order; nothing (with `error` saying why) when the text is not a list
    // of pricings.
    static std::optional<std::vector<StoredPricingState>> Read(std::string_view text, std::string& error);
};

}  // namespace Thornvale::Shop

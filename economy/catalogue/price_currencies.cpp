#include "economy/catalogue/price_currencies.h"

#include <cmath>

namespace Bowfolk {

std::optional<int32_t> WholePrice(float price) {
    // 2^31 itself is the first float past the int range.
    if (!(price >= 0.0f && static_cast<double>(price) < 2147483648.0)) return std::nullopt;
    return static_cast<int32_t>(std::trunc(price));
}

}  // namespace Bowfolk

#pragma once
#include <cstdint>

// The values the analytics texts spell, with the numbers the ads and rewards code gives them. What
// an upgrade was paid with is the signals' own `Signals::CurrencyType`, so it is not repeated here.
namespace Bowfolk {

// The kinds of advertisement.
enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

// How an offered advertisement ended.
enum class AdWatchResult : int32_t { Watched = 0, Closed = 1, NotAvailable = 2, Disabled = 3, Clicked = 4 };

}  // namespace Bowfolk

#pragma once
#include <cstdint>
#include <string_view>

namespace Bowfolk {

// How one advertisement ended.
enum class AdWatchResult : int32_t { Watched = 0, Closed = 1, NotAvailable = 2, Disabled = 3, Clicked = 4 };

// The kinds of advertisement.
enum class AdFormat : int32_t { Interstitial = 0, Rewarded = 1, Banner = 2 };

// Whether the result pays the reward it was shown for.
constexpr bool ShouldReceivedReward(AdWatchResult result) {
    return result == AdWatchResult::Watched || result == AdWatchResult::Disabled ||
           result == AdWatchResult::Clicked;
}

constexpr std::string_view ToString(AdWatchResult result) {
    switch (result) {
        case AdWatchResult::Watched:
            return "Watched";
        case AdWatchResult::Closed:
            return "Closed";
        case AdWatchResult::NotAvailable:
            return "NotAvailable";
        case AdWatchResult::Disabled:
            return "Disabled";
        case AdWatchResult::Clicked:
            return "Clicked";
    }
    return "Unknown";
}

}  // namespace Bowfolk

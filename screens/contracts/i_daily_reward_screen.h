#pragma once
#include <string>
#include <string_view>

namespace Bowfolk {

// The free daily reward popup as the entry chain opens it: by key, told why it shows before
// it is shown.
class IDailyRewardScreen {
public:
    static constexpr std::string_view kAddressableKey = "DailyRewardScreen";

    virtual ~IDailyRewardScreen() = default;
    // The show reason its analytics report ("launch" from the entry chain, "tap" from the menu).
    virtual void SetupAnalytics(std::string showReason) = 0;
};

}  // namespace Bowfolk

#pragma once
#include <string_view>

namespace Bowfolk {

// The level-five no-ads choice, which the entry-popup chain opens by key and asks, as the popup
// starts to close, whether the player chose to play on with advertisements.
class INoAdsChoicePopup {
public:
    static constexpr std::string_view kAddressableKey = "Popup_NoAds_2";
    virtual ~INoAdsChoicePopup() = default;
    virtual bool PlayWithAdsChosen() const = 0;
};

}  // namespace Bowfolk

#pragma once
#include <string>
#include <string_view>

namespace Bowfolk {

// The announcement of one newly opened feature, as the entry chain's feature service fills it:
// the service opens the screen by key and hands it the feature's icon and name before showing it.
class IFeatureUnlockPopup {
public:
    static constexpr std::string_view kAddressableKey = "UIFeatureUnlockPopup";

    virtual ~IFeatureUnlockPopup() = default;
    // The feature's icon (a sprite name; empty: no icon) and display name.
    virtual void Setup(const std::string& icon, const std::string& featureName) = 0;
};

}  // namespace Bowfolk

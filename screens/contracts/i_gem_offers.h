#pragma once
#include <string>
#include <string_view>

namespace Bowfolk {

// An in-screen offer block for one shop item (a gem pack, whatever its template names). Screens
// below the offers folder hold it by its object and reach it through this.
class IGemsOfferBlock {
public:
    virtual ~IGemsOfferBlock() = default;
    // Shows the block and reports the offer with the reason of the placement.
    virtual void Show(const std::string& placement) = 0;
    virtual void Show(const std::string& placement, const std::string& reason) = 0;
    virtual void Hide() = 0;
    virtual const std::string& placement() const = 0;
};

// The gem offer popup that the god upgrade button opens by key when the gems are short.
class IGemOfferPopup {
public:
    static constexpr std::string_view kAddressableKey = "Popup_GemOffer";
    virtual ~IGemOfferPopup() = default;
    // Called by the opener before it shows the popup.
    virtual void Setup() = 0;
};

}  // namespace Bowfolk

#pragma once
#include <string>

namespace Bowfolk {

// An offer block placed inside another screen (the Davizer offer). Screens below the offers'
// folder find it on their slot's object through this.
class IInScreenOffer {
public:
    virtual ~IInScreenOffer() = default;
    // Shows the offer when it applies; true when shown.
    virtual bool TryShow(const std::string& placement) = 0;
    virtual void Hide() = 0;
};

}  // namespace Bowfolk

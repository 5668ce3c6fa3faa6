#pragma once
#include <string>

namespace Bowfolk {

// An offer popup that reports where it was opened from ("menu", "shop", "popup"). The menu opens
// the offer popups by key from below their folder and names its source through this.
class ISourcedPopup {
public:
    virtual ~ISourcedPopup() = default;
    virtual void SetSource(std::string source) = 0;
};

}  // namespace Bowfolk

#pragma once
#include <string>

namespace Bowfolk {

// Whether a placement waits out its capping after the last recorded watch.
class IAdCapping {
public:
    virtual ~IAdCapping() = default;
    virtual bool IsCapped(const std::string& placement) const = 0;
};

}  // namespace Bowfolk

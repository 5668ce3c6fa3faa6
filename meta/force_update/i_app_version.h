#pragma once
#include <string>

namespace Thornvale::ForceUpdate {

// The running app's version text, as the device reports it; tests give any version they need.
class IAppVersion {
public:
    virtual ~IAppVersion() = default;
    virtual std::string Current() const = 0;
};

}  // namespace Thornvale::ForceUpdate

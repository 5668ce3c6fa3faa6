#pragma once
#include <string>

namespace Platform {

// The phone's language and region as the system reports them ("de", "AT"); the region may be
// empty. Main thread only.
class IDeviceLanguage {
public:
    virtual ~IDeviceLanguage() = default;
    virtual std::string Language() const = 0;
    virtual std::string Region() const = 0;
};

}  // namespace Platform

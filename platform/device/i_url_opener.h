#pragma once
#include <string>

namespace Platform {

// Hands a web address to the device to open (the store app or a browser). Main thread only.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // True when the address was handed on; a refused address gets one log line and false.
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace Platform

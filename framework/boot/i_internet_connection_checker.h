#pragma once

namespace Bowfolk {

// Whether the network can be reached now.
class IInternetConnectionChecker {
public:
    virtual ~IInternetConnectionChecker() = default;
    // Asked of the platform at every read; nothing is kept.
    virtual bool available() const = 0;
};

}  // namespace Bowfolk

#pragma once
#include <cstdint>

namespace Thornvale::Bowfolk {

// What the balance formulas read of the level progress: the pack the current level is in
// (0 for the first pack), read anew by every call.
class ILevelProgress {
public:
    virtual ~ILevelProgress() = default;
    virtual int32_t CurrentPack() const = 0;
};

}  // namespace Thornvale::Bowfolk

#pragma once
#include <cstdint>

namespace Thornvale::Bowfolk {

// The saved upgrade levels the upgrade prices grow with.
class IUpgradeLevels {
public:
    virtual ~IUpgradeLevels() = default;
    virtual int32_t CastleLevel() const = 0;
    virtual int32_t GearLevel() const = 0;
    virtual int32_t KillRewardLevel() const = 0;
    virtual int32_t ArmyLevel() const = 0;
};

}  // namespace Thornvale::Bowfolk

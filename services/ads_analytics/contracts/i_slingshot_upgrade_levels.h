#pragma once
#include <cstdint>

namespace Thornvale::Analytics {

// What the analytics default context reads of the slingshot mode: the levels of its launch-force,
// aerodynamics and income upgrades, 0-based. The mode's upgrades service binds it.
class ISlingshotUpgradeLevels {
public:
    virtual ~ISlingshotUpgradeLevels() = default;
    virtual int32_t LaunchForceLevel() const = 0;
    virtual int32_t AerodynamicsLevel() const = 0;
    virtual int32_t IncomeLevel() const = 0;
};

}  // namespace Thornvale::Analytics

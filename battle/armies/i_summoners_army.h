#pragma once
#include <cstdint>
#include <memory>

namespace Bowfolk {
class Warrior;
namespace Armies {
class BattleGroup;
}

// The enemy's army as its summoners call into it: the group a warrior marches in, the set-up of a
// summoned warrior, and the pack being played, whose number multiplies a summoned warrior's kill
// reward as it does the army's own.
class ISummonersArmy {
public:
    virtual ~ISummonersArmy() = default;
    // The first group whose warriors include `warrior`; null when none does.
    virtual std::shared_ptr<Armies::BattleGroup> GetBattleGroupFor(const Warrior* warrior) const = 0;
    // Damage and death tracking of a warrior of this army.
    virtual void SetupUnit(Warrior* warrior) = 0;
    // The 0-based pack of the level being played; 0 without a level.
    virtual int32_t PackId() const = 0;
};

}  // namespace Bowfolk

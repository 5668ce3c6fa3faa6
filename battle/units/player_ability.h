#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "persistence/game_configs/ability_type.h"

namespace Bowfolk {

// One of the player's battle abilities, shared by every battle: its name and kind, and the
// event its use raises. The effects of the five kinds build on Apply.
class PlayerAbility {
public:
    PlayerAbility() = default;
    PlayerAbility(std::string abilityName, Thornvale::Bowfolk::AbilityType type)
        : abilityName_(std::move(abilityName)), type_(type) {}
    virtual ~PlayerAbility() = default;

    const std::string& AbilityName() const { return abilityName_; }
    Thornvale::Bowfolk::AbilityType Type() const { return type_; }

    // The base only raises OnApply.
    virtual void Apply() { RaiseOnApply(); }
    virtual void Remove() {}

    Engine::Event<>& OnApply() { return onApply_; }

protected:
    void RaiseOnApply() { onApply_.Invoke(); }

private:
    std::string abilityName_;
    Thornvale::Bowfolk::AbilityType type_ = Thornvale::Bowfolk::AbilityType::None;
    Engine::Event<> onApply_;
};

// The abilities the player can use, in order.
class PlayerAbilityCollection {
public:
    std::vector<std::shared_ptr<PlayerAbility>> Abilities;

    // The first ability of the kind, or null.
    std::shared_ptr<PlayerAbility> GetAbilityBy(Thornvale::Bowfolk::AbilityType type) const;
};

}  // namespace Bowfolk

#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "collection/gods/god_perk.h"

namespace Bowfolk {

// Where a listed perk stands at the god's tier.
enum class GodPerkState { Locked = 0, Active = 1, Retired = 2 };

// One listed perk's line on the gods screen: its state, its value and what the next tier adds.
struct GodPerkProgression {
    // The perk's asset name; Perk is the resolved asset (null where only the table was read).
    std::string PerkName;
    std::shared_ptr<const GodPerk> Perk;
    GodPerkState State = GodPerkState::Retired;
    // The first tier with a value of at least 1; 0 when there is none.
    int32_t UnlockTier = 0;
    // Locked: the first later tier with a value of at least 1; otherwise 0.
    int32_t NextActivationTier = 0;
    // Active: the value now; Locked: the value at NextActivationTier; Retired: 0.
    int32_t DisplayValue = 0;
    // Active: what the next tier adds (never below 0); otherwise 0.
    int32_t NextIncrement = 0;

    bool IsUnlocked() const { return State == GodPerkState::Active; }
    bool WillUpgrade() const { return State == GodPerkState::Active && NextIncrement > 0; }
    int32_t DisplayTier() const {
        if (State == GodPerkState::Locked) return NextActivationTier;
        return State == GodPerkState::Active ? UnlockTier : 0;
    }
};

}  // namespace Bowfolk

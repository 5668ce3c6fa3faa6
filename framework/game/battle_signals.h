#pragma once
// Signals of the battle: turns, shots, drags, explosions and booster chests.
#include <cstdint>
#include <string>

#include "framework/game/signal_enums.h"
#include "framework/game/signal_payloads.h"

namespace Bowfolk::Signals {

// A side's turn has begun.
struct TurnBegin {};

// A side's turn has ended, with the level's state at that moment.
class TurnEnd {
public:
    explicit TurnEnd(LevelState state) : state_(state) {}
    LevelState State() const { return state_; }

private:
    LevelState state_;
};

// The player released a shot.
class PlayerShot {
public:
    explicit PlayerShot(ShotData data) : data_(data) {}
    const ShotData& Data() const { return data_; }

private:
    ShotData data_;
};

// The enemy released its volley.
struct EnemyShot {};

// The player's aiming drag ended: its direction, and whether it started inside the centre band.
class DragEnd {
public:
    DragEnd(int32_t aimDirection, bool inCenterBounds)
        : aimDirection_(aimDirection), inCenterBounds_(inCenterBounds) {}
    int32_t AimDirection() const { return aimDirection_; }
    bool InCenterBounds() const { return inCenterBounds_; }

private:
    int32_t aimDirection_;
    bool inCenterBounds_;
};

// An explosive arrow went off.
struct ArrowExplosion {};

// A booster chest on the battlefield was destroyed and handed out this ability.
struct BoosterChestCollected {
    Bowfolk::AbilityType AbilityType = Bowfolk::AbilityType::None;
};

// At the enemy's defeat: whether the level had a booster chest, whether it was opened, and
// the ability it gave.
struct LevelBoosterChestResult {
    int32_t LevelNumber = 0;
    bool HadChest = false;
    bool WasOpened = false;
    std::string AbilityName;
};

}  // namespace Bowfolk::Signals

#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"

namespace Engine {
class World;
}

namespace Bowfolk {

// What the menu's upgrade buttons read of the battle scene and change in it: the castle's unit
// places, the archers standing on it, the castle's steps, the archer skin's tiers and the four
// upgrade steps. The buttons reach the scene only through this, so each answer has one meaning
// whether the scene is the real battle level or a test's small stand-in.
class IMenuUpgradeScene {
public:
    virtual ~IMenuUpgradeScene() = default;

    // The unit places of the player's castle (its active modules).
    virtual int UnitPlaces() const = 0;
    // The archer units standing on the castle.
    virtual int PlacedArchers() const = 0;
    // The castle's upgrade steps; -1 when the player has no castle.
    virtual int CastleModuleCount() const = 0;
    // Unit places the castle's modules would give after castle step `step`, less the places of its
    // current modules; -1 when there is no castle to ask.
    virtual int ExtraPlacesAfterStep(int step) const = 0;

    // The level ids and positions the panel's advertisement and bounce rules read.
    virtual int LevelId() const = 0;
    virtual int LevelInPack() const = 0;
    virtual int PackId() const = 0;

    // The archer skin's icon for a gear tier; empty without a skin.
    virtual std::string SkinIcon(int tier) const = 0;
    // Whether the archer skin exists and names a unit template for the tier.
    virtual bool HasTierTemplate(int tier) const = 0;
    // The tier template's health + damage (before truncation); 0 without one.
    virtual float TierStrength(int tier) const = 0;
    // How many tier templates the skin lists.
    virtual int TierTemplateCount() const = 0;

    // The four upgrade steps of the level, and what a new gear tier changes in the scene.
    virtual void UpdateArmy() = 0;
    virtual void UpdateCastle() = 0;
    virtual void UpdateGear() = 0;
    virtual void UpdateKillReward(int amount) = 0;
    virtual void RefreshUnitSkin() = 0;
    virtual void PlayLevelUpVfx() = 0;
};

// The buttons' scene in the game: the battle level, its player side and castle spawner as the
// container gives them (each may be missing: the answers are then empty ones).
std::shared_ptr<IMenuUpgradeScene> MakeLevelUpgradeScene(Engine::Injector& injector, Engine::World& world);

// The container's scene when one is bound (a test's), else the battle level's.
std::shared_ptr<IMenuUpgradeScene> ResolveUpgradeScene(Engine::Injector& injector, Engine::World& world);

}  // namespace Bowfolk

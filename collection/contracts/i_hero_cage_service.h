#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"
#include "persistence/contracts/hero_archetype.h"

namespace Thornvale::Bowfolk::HeroCage {

// One cage of the configured list: which hero waits in it, from which level it stands and drops
// keys, how many locks it has and how often a won level drops a key once it is introduced.
struct HeroCageEntry {
    int32_t heroIndex = 0;       // into the heroes' settings list
    int32_t showAfterLevel = 0;  // level id (0-based)
    int32_t keysRequired = 0;
    int32_t keyDropInterval = 1;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("heroIndex", heroIndex);
        v.Field("showAfterLevel", showAfterLevel);
        v.Field("keysRequired", keysRequired);
        v.Field("keyDropInterval", keyDropInterval);
    }
};

}  // namespace Thornvale::Bowfolk::HeroCage

namespace Bowfolk {

// The hero cage as the battle, the win screen and the main menu see it: whether the cage stands
// on the battlefield, the key a won level may drop for it, and the active cage's progress. The
// progress reads default to a list with no cage left, for sides that only place the cage.
class IHeroCageService {
public:
    virtual ~IHeroCageService() = default;
    // Whether the cage stands on this level's battlefield.
    virtual bool ShouldSpawnCage(int levelId) const = 0;
    // The hero of the active cage; null without one.
    virtual const Settings::HeroArchetype* ActiveHeroArchetype() const = 0;
    // Drops a cage key when one is due at that level.
    virtual void OnLevelWon(int levelId) = 0;
    // The first cage whose hero is still to be won; null when none is left.
    virtual const Thornvale::Bowfolk::HeroCage::HeroCageEntry* ActiveCageEntry() const { return nullptr; }
    // Its place in the configured list; -1 without one.
    virtual int ActiveCageIndex() const { return -1; }
    // Whether some cage has ever dropped a key (never cleared).
    virtual bool WasIntroduced() const { return false; }
    // Whether the last won level dropped a key (not kept across a restart).
    virtual bool HasPendingKey() const { return false; }
};

// The main menu's hero cage button as the menu sees it: a refresh of its picture and badge.
class IHeroCageButton {
public:
    virtual ~IHeroCageButton() = default;
    virtual void UpdateView() = 0;
};

}  // namespace Bowfolk

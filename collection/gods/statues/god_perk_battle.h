#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "battle/armies/battle_group_spawn_info.h"
#include "battle/sides/units_boost_service.h"
#include "engine/core/ref.h"

namespace Engine {
class Injector;
}
namespace Bowfolk {
class Castle;
class CastleUnitSpawner;
class GodUnitsService;
class PlayerArmyService;
class PlayerController;
class PlayerHeroesService;
class Unit;
class UnitArchetype;

// What the god perks change on the player's side of a battle, in the few steps the perk runtime
// takes. The runtime decides; this carries it out on the battle's services (and tests record it).
class IGodPerkBattle {
public:
    virtual ~IGodPerkBattle() = default;
    // The boost every player unit gets on top of its own kind's; made empty when absent.
    virtual UnitBoostInfo& DefaultBoost() = 0;
    // The player army's spawn list.
    virtual std::vector<BattleGroupSpawnInfo>& ArmyInfo() = 0;
    virtual void DestroyArmy() = 0;
    virtual void CreateArmy() = 0;
    // The player has a castle with a god module.
    virtual bool HasGodModule() const = 0;
    virtual void EnableGodModule() = 0;
    // New god units of these kinds, in order, in the god module's places (the tail that does not
    // fit is dropped): colliders off, handed to the god units' service, the previous ones
    // destroyed. Returns how many now stand.
    virtual size_t ReplaceGodUnits(const std::vector<const UnitArchetype*>& archetypes) = 0;
    // The spawn effect of the god unit at `index` of the last replacement.
    virtual void PlayGodUnitSpawn(size_t index) = 0;
    // Forgets and destroys every god unit.
    virtual void ClearGodUnits() = 0;
    // Boosts and gear anew on archers, army and god units, then heroes, then the side's totals.
    virtual void RefreshPlayerUnits() = 0;
};

// The perk steps on the battle scene's own services; a missing service skips its steps.
class GodPerkBattle final : public IGodPerkBattle {
public:
    struct Services {
        std::shared_ptr<UnitsBoostService> boosts;
        PlayerController* player = nullptr;
        std::shared_ptr<PlayerHeroesService> heroes;
        std::shared_ptr<PlayerArmyService> army;
        CastleUnitSpawner* spawner = nullptr;
        std::shared_ptr<GodUnitsService> godUnits;
        // The player's castle when there is no player controller (benchmarks).
        Castle* castle = nullptr;
    };

    GodPerkBattle() = default;
    explicit GodPerkBattle(const Services& services) { Use(services); }
    void Inject(Engine::Injector& injector);
    void Use(const Services& services);

    UnitBoostInfo& DefaultBoost() override;
    std::vector<BattleGroupSpawnInfo>& ArmyInfo() override;
    void DestroyArmy() override;
    void CreateArmy() override;
    bool HasGodModule() const override;
    void EnableGodModule() override;
    size_t ReplaceGodUnits(const std::vector<const UnitArchetype*>& archetypes) override;
    void PlayGodUnitSpawn(size_t index) override;
    void ClearGodUnits() override;
    void RefreshPlayerUnits() override;

    // The god units of the last replacement that still exist.
    std::vector<Unit*> GodUnits() const;

private:
    Castle* PlayerCastle() const;

    std::shared_ptr<UnitsBoostService> boosts_;
    Engine::Ref<PlayerController> player_;
    std::shared_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<PlayerArmyService> army_;
    Engine::Ref<CastleUnitSpawner> spawner_;
    std::shared_ptr<GodUnitsService> godUnits_;
    Engine::Ref<Castle> castle_;
    std::vector<Engine::Ref<Unit>> units_;
    // Stands in for the services that are missing, so the references stay valid.
    UnitBoostInfo spareBoost_;
    std::vector<BattleGroupSpawnInfo> spareArmyInfo_;
};

}  // namespace Bowfolk

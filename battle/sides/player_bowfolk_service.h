#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "battle/units/i_ability_side.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace Thornvale::Bowfolk::Save {
class EconomySave;
}

namespace Bowfolk {
class ISkinsService;
}

namespace Engine {
class Material;
}

namespace Bowfolk {

class Castle;
class CastleUnitSpawner;
class IBarrageShooter;
class PlayerShootService;
class ShootTrajectory;
class Unit;
class UnitArchetype;
class UnitsBoostService;

// The player's archer units on the castle's slots: spawns a whole set or adds one archer to the
// next free slot, keeps the living ones in spawn order with running health totals, stamps god
// boosts and gear level on them, reports changes and the last death, and gives the shooting code
// the archers that may shoot (the unfrozen ones).
class PlayerBowfolkService : public IAbilityArchers {
public:
    // The unit team of the player's side.
    static constexpr int kTeam = 0;
    // An added archer pops in over this many seconds before it takes an arrow.
    static constexpr float kPopInTime = 0.6f;

    PlayerBowfolkService() = default;
    // Running pop-ins stop with the service, so none calls back into it.
    ~PlayerBowfolkService();
    PlayerBowfolkService(const PlayerBowfolkService&) = delete;
    PlayerBowfolkService& operator=(const PlayerBowfolkService&) = delete;

    void Inject(Engine::Injector& injector);
    // Outside a container; any may be null (no boosts, gear level 0, no aiming volley).
    void Use(CastleUnitSpawner* spawner, std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
             std::shared_ptr<UnitsBoostService> boosts = nullptr,
             std::shared_ptr<PlayerShootService> shootService = nullptr);

    // The skins whose active colour the archers wear (null: they keep their own material).
    void UseSkins(std::shared_ptr<ISkinsService> skins) { skins_ = std::move(skins); }

    // The player's castle, the aim and the node the archers go under (each may be null).
    void Setup(Castle* castle, ShootTrajectory* shootTrajectory, Engine::Transform* unitsParent);
    // Replaces every archer with `unitsCount` new ones of the archetype, slot by slot at the
    // spawner's step, each boosted and scaled to the saved gear level with its collider off. A
    // count the castle cannot hold spawns nobody (the spawner says so).
    void SpawnBowfolk(int unitsCount, const UnitArchetype* archetype);
    // One more archer on the next free slot, or on slot `index` counted from 1; it pops in and,
    // when the volley of the turn has not been fired, takes an arrow once it stands.
    Unit* AddArcher(const UnitArchetype* skin);
    Unit* AddArcherOnIndex(const UnitArchetype* skin, int index);
    // Rebuilds the aiming volley on the current aim for the unfrozen archers (and their shadow
    // shooters); nothing while the player's shooting turn is off.
    void PrepareArrow();
    // The arrows changed: the current aiming ends and a new one begins.
    void ChangeArrows() override;
    // For every archer: collider on while it is not the player's turn, then its own turn set-up.
    void SetupForTurn(bool isOurTurn);
    // Shows or hides every archer.
    void SetActiveBowfolk(bool isActive);
    void SetGear(int level);
    // God boosts and gear level anew on every archer, then a recount.
    void UpdateBowfolkPower();
    void SetupBowfolkBoost();
    // The tutorial's damage boost, until the next UpdateBowfolkPower.
    void SetDamageBoost(int boostPercent);
    // Counts every archer's frozen turns down once.
    void FreezeTick();
    // The mean position of the archers; zero without any.
    Engine::Vector3 GetCenterOfLivingUnits() const;
    // MaxHealth = CurrentHealth = the archers' summed health.
    void UpdateStats();

    // The living archers in spawn order.
    std::vector<Unit*> Bowfolk() const;
    int BowfolkCount() const { return static_cast<int>(Bowfolk().size()); }
    // The archers that are not frozen.
    std::vector<Unit*> ActiveUnits() const override;
    // The volley's shooters among `units`, in volley order: the archers, then the shadow
    // shooters of those whose arrows are doubled (what the player's side shoots with comes
    // between and after them).
    static void AppendArchers(const std::vector<Unit*>& units, std::vector<IBarrageShooter*>& shooters);
    static void AppendShadowShooters(const std::vector<Unit*>& units,
                                     std::vector<IBarrageShooter*>& shooters);
    float Power() const;
    bool UncompletedReleasement() const { return false; }
    // The castle slots the archers take.
    int GetAbstractUnitsCount() const { return bowfolkZonePositionIndex_; }
    int TotalUnitCount() const { return totalUnitCount_; }
    float MaxHealth() const { return maxHealth_; }
    float CurrentHealth() const { return currentHealth_; }

    Engine::Event<>& OnBowfolkStateChanged() { return onBowfolkStateChanged_; }
    Engine::Event<>& OnAllBowfolkDie() { return onAllBowfolkDie_; }

private:
    // Boost, gear level, health totals, death and damage handlers, collider off.
    void SetupUnit(Unit& unit);
    Unit* PlaceAdded(const UnitArchetype* skin, int slot);
    void OnUnitDead(Unit* unit);
    int GearLevel() const;
    // The material of the active colour skin, or null.
    std::shared_ptr<Engine::Material> SkinMaterial() const;

    Engine::Ref<CastleUnitSpawner> spawner_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<UnitsBoostService> boosts_;
    std::shared_ptr<PlayerShootService> shootService_;
    std::shared_ptr<ISkinsService> skins_;
    Engine::Ref<Castle> castle_;
    Engine::Ref<ShootTrajectory> shootTrajectory_;
    Engine::Ref<Engine::Transform> unitsParent_;
    std::vector<Engine::Ref<Unit>> bowfolk_;
    // Dropped with the set they belong to, or with the service: a unit outliving it calls nothing.
    std::vector<Engine::Connection> connections_;
    std::vector<Engine::Tween> popIns_;
    int bowfolkZonePositionIndex_ = 0;
    int totalUnitCount_ = 0;
    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
    Engine::Event<> onBowfolkStateChanged_;
    Engine::Event<> onAllBowfolkDie_;
};

}  // namespace Bowfolk

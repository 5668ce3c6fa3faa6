#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"

namespace Thornvale::Bowfolk::Save {
class EconomySave;
}

namespace Bowfolk {

class Castle;
class CastleUnitSpawner;
class Unit;
class UnitArchetype;

// The player's archer units on the castle's slots: spawns a whole set, keeps the living ones in
// spawn order and counts the slots they take. Boosts, aiming and the pop-in of single added
// archers join it with the player's shooting.
class PlayerBowfolkService {
public:
    // The unit team of the player's side.
    static constexpr int kTeam = 0;

    void Inject(Engine::Injector& injector);
    // Outside a container; the save may be null (gear level 0).
    void Use(CastleUnitSpawner* spawner, std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy);

    // The player's castle and the node its archers go under (may be null).
    void Setup(Castle* castle, Engine::Transform* unitsParent);
    // Replaces every archer with `unitsCount` new ones of the archetype, slot by slot at the
    // spawner's step, each scaled to the saved gear level with its collider off. A count the
    // castle cannot hold spawns nobody (the spawner says so).
    void SpawnBowfolk(int unitsCount, const UnitArchetype* archetype);
    // For every archer: collider on while it is not the player's turn, then its own turn set-up.
    void SetupForTurn(bool isOurTurn);
    // Shows or hides every archer.
    void SetActiveBowfolk(bool isActive);

    // The living archers in spawn order.
    std::vector<Unit*> Bowfolk() const;
    int BowfolkCount() const { return static_cast<int>(Bowfolk().size()); }
    // The castle slots the archers take.
    int GetAbstractUnitsCount() const { return bowfolkZonePositionIndex_; }
    int TotalUnitCount() const { return totalUnitCount_; }
    float MaxHealth() const { return maxHealth_; }
    float CurrentHealth() const { return currentHealth_; }

    Engine::Event<>& OnBowfolkStateChanged() { return onBowfolkStateChanged_; }
    Engine::Event<>& OnAllBowfolkDie() { return onAllBowfolkDie_; }

private:
    void OnUnitDead(Unit* unit);

    Engine::Ref<CastleUnitSpawner> spawner_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    Engine::Ref<Castle> castle_;
    Engine::Ref<Engine::Transform> unitsParent_;
    std::vector<Engine::Ref<Unit>> bowfolk_;
    std::vector<Engine::Connection> connections_;
    int bowfolkZonePositionIndex_ = 0;
    int totalUnitCount_ = 0;
    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
    Engine::Event<> onBowfolkStateChanged_;
    Engine::Event<> onAllBowfolkDie_;
};

}  // namespace Bowfolk

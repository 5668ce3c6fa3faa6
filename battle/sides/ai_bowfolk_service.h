#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace Thornvale::Bowfolk::Save {
class EconomySave;
}

namespace Bowfolk {

class Archer;
class Boss;
class IBattleLevel;
class Castle;
class CastleUnitSpawner;
class LevelContent;
class Unit;

// The enemy's archer units, bosses among them: set up with every module of the enemy castle and
// an archer on every slot, with their summed health, their deaths, their kill money and their
// turn set-up; the enemy side's balance step gives each its health and damage by power weight.
class AIBowfolkService {
public:
    static constexpr float kCastlePointHeight = 10.0f;

    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(CastleUnitSpawner* spawner);
    // Outside a container: the level (its pack pays the kill multiplier) and the saved kill reward.
    void UseLevel(IBattleLevel* level, std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave);

    // Sets the content's castle up with all its modules and fills every slot for `sideTeam`;
    // nothing without a castle.
    void Setup(LevelContent* levelContent, int sideTeam);
    // Shows or hides every archer, mirrored as the enemy draws.
    void SetActiveBowfolk(bool isActive);
    // While it is the enemy's turn its castle and archers let the enemy's own volley through.
    void SetupForTurn(bool turn);
    void FreezeTick();
    // Each archer's power is its weight x unitPower: two thirds health, the rest arrow damage,
    // each a whole number of at least 1; MaxHealth and CurrentHealth are summed anew.
    void SetPower(float unitPower);
    // The sum of the living archers' power weights.
    float GetPowerWeight() const;

    // The living archers in spawn order.
    std::vector<Archer*> Bowfolk() const;
    Castle* castle() const { return castle_.Get(); }
    // The castle's position raised by kCastlePointHeight; zero without a castle.
    Engine::Vector3 GetViewCenterPoint() const;
    Engine::Bounds GetViewBounds() const;
    int TotalUnitCount() const { return totalUnitCount_; }
    float MaxHealth() const { return maxHealth_; }
    float CurrentHealth() const { return currentHealth_; }

    Engine::Event<>& OnUnitsStateChanged() { return onUnitsStateChanged_; }
    Engine::Event<>& OnAllBowfolkDie() { return onAllBowfolkDie_; }

private:
    void OnUnitDead(Unit* unit);

    Engine::Ref<CastleUnitSpawner> spawner_;
    Engine::Ref<IBattleLevel> level_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    Engine::Ref<Castle> castle_;
    std::vector<Engine::Ref<Archer>> bowfolk_;
    std::vector<Engine::Ref<Boss>> bosses_;
    std::vector<Engine::Connection> connections_;
    int totalUnitCount_ = 0;
    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
    Engine::Event<> onUnitsStateChanged_;
    Engine::Event<> onAllBowfolkDie_;
};

}  // namespace Bowfolk

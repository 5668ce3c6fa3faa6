#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/armies/i_summoners_army.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}

namespace Bowfolk {

class IBattleLevel;
class LevelContent;
class PlayerController;
class Unit;
class Warrior;
namespace Armies {
class BattleArmiesController;
class BattleArmy;
class BattleGroup;
class BattleGroupsConfig;
}  // namespace Armies

// The enemy's ground army: builds the battle groups its content's groups configuration lists,
// registers them as one army with the armies controller, which marches and fights it in the
// enemy's turns, keeps its summed health and unit counts for the health bar, gives its warriors
// their share of the enemy's power and reports once the whole army has fallen.
class AIArmyService : public ISummonersArmy {
public:
    // The enemy army marches towards the player, along -x.
    static constexpr int32_t kDirectionFactor = -1;
    // The march ends this far beyond the player castle's far corner, along x.
    static constexpr float kTargetPointOffset = 2.0f;

    AIArmyService();
    ~AIArmyService();
    AIArmyService(const AIArmyService&) = delete;
    AIArmyService& operator=(const AIArmyService&) = delete;

    void Inject(Engine::Injector& injector);
    // Outside a container; any may be null (no registration, no targets, warriors not injected).
    void Use(std::shared_ptr<Armies::BattleArmiesController> armiesController, PlayerController* player,
             Engine::DiContainer* instantiator);
    // Outside a container: the level (its pack pays the kill multiplier) and the saved kill reward.
    void UseLevel(IBattleLevel* level, std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave);

    // Builds the groups of the content's groups configuration with their warriors for `sideTeam`
    // and counts them; nothing for a content without one (a castle-only enemy).
    void Setup(LevelContent* content, int32_t sideTeam);
    // Registers the army with the armies controller for the enemy's team; nothing without groups.
    void SetupArmy();
    // Renews the army's castle targets with the controller: the player's archer units, heroes and
    // god units. Called by itself when a hero is built or the god units change.
    void UpdateTargets();
    // Each warrior's power is its weight x unitPower: two thirds health, the rest fight damage,
    // each a whole number in 1 .. 2147483647; then a recount.
    void SetPower(float unitPower);
    // The sum of every warrior's power weight.
    float GetPowerWeight() const;
    // Colliders off while it is the enemy's turn (its own volley flies through), then each
    // group's turn set-up.
    void SetupForTurn(bool turn);
    // Counts every warrior's frozen turns down once.
    void FreezeTick();
    // The army's part of the enemy turn, run to its end.
    Engine::Routine TakeTurn();
    // Stops the armies controller's camera and regrouping routines.
    void StopBattle();

    // Damage and death tracking of a warrior of this army (the summoner's warriors too).
    void SetupUnit(Warrior* warrior) override;
    // The first group whose warriors include `warrior`; null when none does.
    std::shared_ptr<Armies::BattleGroup> GetBattleGroupFor(const Warrior* warrior) const override;
    // The pack of the level it plays in, which multiplies its warriors' kill reward; 0 without one.
    int32_t PackId() const override;
    // Every warrior of every group, group by group.
    std::vector<Unit*> GetUnits() const;

    // The army's box; a zero box at the origin without a living group.
    Engine::Bounds GetViewBounds() const;
    Engine::Vector3 GetViewCenterPoint() const;

    const std::vector<std::shared_ptr<Armies::BattleGroup>>& BattleGroups() const { return battleGroups_; }
    const std::shared_ptr<Armies::BattleArmy>& BattleArmy() const { return battleArmy_; }
    Armies::BattleGroupsConfig* BattleGroupsConfig() const { return groupsConfig_.Get(); }
    int32_t SideTeam() const { return sideTeam_; }
    float MaxHealth() const { return maxHealth_; }
    float CurrentHealth() const { return currentHealth_; }
    int32_t TotalUnitCount() const { return totalUnitCount_; }
    int32_t CurrentUnitsCount() const { return currentUnitsCount_; }
    bool HasLivingUnits() const { return currentUnitsCount_ > 0; }

    Engine::Event<>& OnArmyStateChanged() { return onArmyStateChanged_; }
    Engine::Event<>& OnAllGroupsDestroyed() { return onAllGroupsDestroyed_; }

private:
    std::shared_ptr<Armies::BattleGroup> BuildGroup(const Armies::BattleGroupsConfig& config, size_t index);
    std::shared_ptr<std::vector<Engine::Ref<Unit>>> CollectTargets() const;
    void Recount();
    void OnUnitDead();
    void OnGroupDestroyed();

    std::shared_ptr<Armies::BattleArmiesController> armiesController_;
    Engine::Ref<PlayerController> player_;
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<IBattleLevel> level_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;

    std::vector<std::shared_ptr<Armies::BattleGroup>> battleGroups_;
    std::shared_ptr<Armies::BattleArmy> battleArmy_;
    Engine::Ref<Armies::BattleGroupsConfig> groupsConfig_;
    int32_t sideTeam_ = 1;
    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
    int32_t totalUnitCount_ = 0;
    int32_t currentUnitsCount_ = 0;
    // Warriors' damage and death; kept for the service's life, so a warrior outliving it calls nothing.
    Engine::ConnectionSet unitConnections_;
    Engine::ConnectionSet groupDestroyed_;
    // The player's hero and god unit changes that renew the targets.
    Engine::ConnectionSet targetWatch_;
    // Dropped once the army has fallen: a summoner's late warriors trigger no recount.
    Engine::ConnectionSet groupAdded_;
    Engine::Event<> onArmyStateChanged_;
    Engine::Event<> onAllGroupsDestroyed_;
};

}  // namespace Bowfolk

/*
 * Builds the enemy's battle groups, keeps their health and unit totals, and passes the army to the
 * armies controller, which runs its turns. Dependencies come first, through Inject or through Use
 * and UseLevel, since Setup already reads them while making warriors; SetupArmy comes after Setup.
 * From then on events drive the state: reserved damage and deaths adjust the totals one by one,
 * while an added unit or a new power makes Recount rebuild them from the groups. Either a unit's
 * death or a group's destruction can announce the army's fall.
 */
#include "battle/sides/ai_army_service.h"

#include <algorithm>

#include "battle/armies/army_info.h"
#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/armies/battle_groups_config.h"
#include "battle/scene/level_content.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/dynamic_construction.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_death_tracker.h"
#include "battle/units/unit_settings.h"
#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

AIArmyService::AIArmyService() = default;
AIArmyService::~AIArmyService() = default;

void AIArmyService::Inject(Engine::Injector& injector) {
    armiesController_ = injector.TryGet<Armies::BattleArmiesController>();
    // Player and level are kept as Refs, which do not share ownership as the shared pointers here
    // do; that is why their users call Get() and test the result each time.
    if (auto player = injector.TryGet<PlayerController>()) player_ = player.get();
    if (auto level = injector.TryGet<IBattleLevel>()) level_ = level.get();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    instantiator_ = &injector.container();
}

void AIArmyService::Use(std::shared_ptr<Armies::BattleArmiesController> armiesController,
                        PlayerController* player, Engine::DiContainer* instantiator) {
    armiesController_ = std::move(armiesController);
    player_ = player;
    instantiator_ = instantiator;
}

void AIArmyService::UseLevel(IBattleLevel* level,
                             std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave) {
    level_ = level;
    economySave_ = std::move(economySave);
}

int32_t AIArmyService::PackId() const {
    const IBattleLevel* level = level_.Get();
    return level ? level->PackId() : 0;
}

void AIArmyService::Setup(LevelContent* content, int32_t sideTeam) {
    sideTeam_ = sideTeam;
    Armies::BattleGroupsConfig* config = content ? content->GroupsConfig() : nullptr;
    // Stored before the early return. An enemy without a configuration keeps battleArmy_ null and
    // battleGroups_ empty, the state that the later methods test for.
    groupsConfig_ = config;
    if (!config) return;  // a castle-only enemy
    for (size_t i = 0; i < config->groupsInfo().size(); ++i)
        if (std::shared_ptr<Armies::BattleGroup> group = BuildGroup(*config, i)) {
            // Subscribed only after BuildGroup has filled the group, so its first warriors cause
            // no Recount each; the single one below counts them all.
            groupDestroyed_ += group->OnDestroyed.Subscribe([this] { OnGroupDestroyed(); });
            groupAdded_ += group->OnAddUnit.Subscribe([this] { Recount(); });
            battleGroups_.push_back(std::move(group));
        }
    battleArmy_ = std::make_shared<Armies::BattleArmy>();
    battleArmy_->Setup(battleGroups_, kDirectionFactor);
    Recount();
    // A hero built or a change of the god units renews what the army goes for.
    targetWatch_.Clear();
    if (PlayerController* player = player_.Get()) {
        if (PlayerHeroesService* heroes = player->HeroesService())
            targetWatch_ += heroes->OnDynamicConstructionAdded.Subscribe(
                [this](DynamicConstruction*) { UpdateTargets(); });
        if (GodUnitsService* gods = player->GodsService())
            targetWatch_ += gods->OnUnitsStateChanged.Subscribe([this] { UpdateTargets(); });
    }
}

std::shared_ptr<Armies::BattleGroup> AIArmyService::BuildGroup(const Armies::BattleGroupsConfig& config,
                                                               size_t index) {
    const Armies::SpawnGroupInfo& info = config.groupsInfo()[index];
    if (!info.Archetype) {
        // The configuration already named the missing archetype.
        Engine::Log::Error("[AIArmyService] '{}': group {} has no archetype; it is left out",
                           config.gameObject().name(), index);
        return nullptr;
    }
    const Engine::Transform* marker = info.PositionMarker.Get();
    if (!marker)
        Engine::Log::Error(
            "[AIArmyService] '{}': group {} has no position marker; it stands at the army's node",
            config.gameObject().name(), index);
    const Engine::Vector3 anchor = marker ? marker->position() : config.transform().position();
    const Engine::Quaternion heading = Engine::Quaternion::Euler(0.0f, config.SpawnAngle, 0.0f);
    auto group = std::make_shared<Armies::BattleGroup>();
    group->Setup(info.Archetype, info.Format, anchor);
    const IBattleLevel* level = level_.Get();
    auto& configNode = const_cast<Engine::Transform&>(config.transform());
    for (int32_t i = 0; i < info.UnitsCount; ++i) {
        Unit* unit = info.Archetype->Instantiate(config.world(), instantiator_, 0, &configNode);
        if (!unit) continue;  // the archetype said why
        auto* warrior = dynamic_cast<Warrior*>(unit);
        if (!warrior) {
            Engine::Log::Error("[AIArmyService] '{}': the unit of '{}' is no warrior; it is left out",
                               config.gameObject().name(), info.Archetype->name);
            // Switched off first, so the rejected unit stays inert even if its destruction comes
            // later than this call.
            unit->gameObject().SetActive(false);
            Engine::Destroy(&unit->gameObject());
            continue;
        }
        // The group's warriors all get the same anchor and heading here; info.Format went to the
        // group, not into this placement.
        warrior->transform().SetPositionAndRotation(anchor, heading);
        warrior->Setup(sideTeam_, info.Archetype->UnitType);
        warrior->ScaleByLevel(0);
        // Kills on later lands pay more, and the bought kill reward adds to every kill.
        if (UnitDeathTracker* tracker = warrior->gameObject().GetComponent<UnitDeathTracker>()) {
            // Pack 0 pays the plain reward, pack 3 four times as much; without a level the factor
            // is 1.
            tracker->SetMultiplier((level ? level->PackId() : 0) + 1);
            tracker->SetKillBonus(economySave_ ? economySave_->KillRewardLevel() : 0);
        }
        SetupUnit(warrior);
        group->AddUnit(warrior, true);
    }
    // A group that got no warrior could never fall and would hold the army up.
    if (!group->IsAlive()) return nullptr;
    return group;
}

// Call it once per warrior: a second call would subscribe twice, take each reserved damage off the
// total twice and count the death twice.
void AIArmyService::SetupUnit(Warrior* warrior) {
    if (!warrior) return;
    unitConnections_ += warrior->OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
        // The total falls as soon as damage is reserved, without a Recount: 120 less a reserved 30
        // leaves 90.
        currentHealth_ -= reserved.damage;
        onArmyStateChanged_.Invoke();
    });
    unitConnections_ += warrior->OnDead().Subscribe([this] { OnUnitDead(); });
}

// Starts from zero and replaces whatever the damage and death events had adjusted. Current health
// is summed from the warriors, the other totals from the groups, and listeners are told even when
// nothing changed.
void AIArmyService::Recount() {
    maxHealth_ = 0.0f;
    currentHealth_ = 0.0f;
    totalUnitCount_ = 0;
    currentUnitsCount_ = 0;
    for (const std::shared_ptr<Armies::BattleGroup>& group : battleGroups_) {
        maxHealth_ += group->MaxHealth();
        currentUnitsCount_ += group->Count();
        totalUnitCount_ += group->TotalUnitsCount();
        for (Warrior* warrior : group->Units()) currentHealth_ += warrior->Health();
    }
    onArmyStateChanged_.Invoke();
}

void AIArmyService::OnUnitDead() {
    // More deaths than it counts (a second report, a summoned warrior after a recount) stop at 0.
    if (currentUnitsCount_ > 0) --currentUnitsCount_;
    onArmyStateChanged_.Invoke();
    if (currentUnitsCount_ != 0) return;
    // Dropped before the listeners run, so a unit added from within them cannot set off a Recount
    // that lifts the count above 0 again.
    groupAdded_.Clear();
    onAllGroupsDestroyed_.Invoke();
}

void AIArmyService::OnGroupDestroyed() {
    // The fall of one group is no news while the army still lives.
    if (battleArmy_ && battleArmy_->IsAlive()) return;
    // Set rather than counted down, so HasLivingUnits() is already false when the listeners run,
    // whatever deaths were counted before.
    currentUnitsCount_ = 0;
    groupAdded_.Clear();
    // The last death may report the same fall; listeners bear both.
    onAllGroupsDestroyed_.Invoke();
}

// Makes a new list on each call, so one handed out earlier is not altered. It holds Refs because
// units can be destroyed while the controller keeps the list; without a player it is empty.
std::shared_ptr<std::vector<Engine::Ref<Unit>>> AIArmyService::CollectTargets() const {
    auto targets = std::make_shared<std::vector<Engine::Ref<Unit>>>();
    if (PlayerController* player = player_.Get()) {
        for (Unit* unit : player->GetArcherUnits()) targets->emplace_back(unit);
        for (DynamicConstruction* hero : player->DynamicConstructions()) targets->emplace_back(hero);
        for (Unit* unit : player->GetGodUnits()) targets->emplace_back(unit);
    }
    return targets;
}

void AIArmyService::SetupArmy() {
    if (battleGroups_.empty() || !battleArmy_) return;
    if (!armiesController_) {
        Engine::Log::Error("[AIArmyService] No armies controller; the enemy army stands still");
        return;
    }
    const Armies::BattleGroupsConfig* config = groupsConfig_.Get();
    Armies::ArmyTargetInfo info;
    info.EnemyCastleBowfolk = CollectTargets();
    // With the castle's far corner at x = -10 the march ends at x = -8; y and z are the corner's
    // own. Without a player TargetPoint keeps its default.
    if (PlayerController* player = player_.Get())
        info.TargetPoint = player->CastleBounds().max() + Engine::Vector3(kTargetPointOffset, 0.0f, 0.0f);
    // The configuration is a scene object and may be gone since Setup; the army then marches with
    // one step and speed 6.
    info.StepsQuantity = config ? config->StepsQuantity : 1;
    info.Speed = config ? config->Speed : 6.0f;
    armiesController_->AddArmyToBattle(sideTeam_, battleArmy_, info);
}

void AIArmyService::UpdateTargets() {
    if (armiesController_) armiesController_->UpdateEnemyCastleBowfolk(sideTeam_, CollectTargets());
}

void AIArmyService::SetPower(float unitPower) {
    if (!battleArmy_) return;  // no army, nothing to report
    // Power changes the warriors' health, so every group is set before the Recount; the other way
    // round the totals would show the old health.
    for (const std::shared_ptr<Armies::BattleGroup>& group : battleGroups_) group->SetPower(unitPower);
    Recount();
}

float AIArmyService::GetPowerWeight() const {
    float weight = 0.0f;
    // A warrior without settings weighs 1: weights 2 and 0.5 plus one such warrior give 3.5.
    for (const std::shared_ptr<Armies::BattleGroup>& group : battleGroups_)
        for (Warrior* warrior : group->Units())
            weight += warrior->Settings() ? warrior->Settings()->powerWeight : 1.0f;
    return weight;
}

void AIArmyService::SetupForTurn(bool turn) {
    if (!battleArmy_) return;
    // Only a later call with false switches the colliders back on here, so each call with true
    // needs its counterpart.
    battleArmy_->SetCollidersActive(!turn);
    battleArmy_->SetupForTurn(turn);
}

void AIArmyService::FreezeTick() {
    for (const std::shared_ptr<Armies::BattleGroup>& group : battleGroups_)
        for (Warrior* warrior : group->Units()) warrior->FreezeTick();
}

Engine::Routine AIArmyService::TakeTurn() {
    // Held here so the controller outlives the turn it runs.
    const std::shared_ptr<Armies::BattleArmiesController> controller = armiesController_;
    // Awaited, so this routine ends only after the controller's own; without a controller it ends
    // at once.
    if (controller) co_await controller->TakeTurnRoutine(sideTeam_);
}

void AIArmyService::StopBattle() {
    if (armiesController_) armiesController_->StopBattle();
}

std::shared_ptr<Armies::BattleGroup> AIArmyService::GetBattleGroupFor(const Warrior* warrior) const {
    if (!warrior) return nullptr;
    for (const std::shared_ptr<Armies::BattleGroup>& group : battleGroups_) {
        // Kept in one local so that begin and end belong to the same vector, which two calls to
        // Units() need not give.
        const std::vector<Warrior*> units = group->Units();
        if (std::find(units.begin(), units.end(), warrior) != units.end()) return group;
    }
    return nullptr;
}

// The result is a snapshot of plain pointers that keep no unit alive; collect it again after units
// may have been added or destroyed.
std::vector<Unit*> AIArmyService::GetUnits() const {
    std::vector<Unit*> units;
    for (const std::shared_ptr<Armies::BattleGroup>& group : battleGroups_)
        for (Warrior* warrior : group->Units()) units.push_back(warrior);
    return units;
}

// Asks the army for its box on each call and stores nothing, so neither the box nor the centre
// taken from it is a cached value.
Engine::Bounds AIArmyService::GetViewBounds() const {
    return battleArmy_ ? battleArmy_->CalculateBounds() : Engine::Bounds();
}

Engine::Vector3 AIArmyService::GetViewCenterPoint() const {
    return GetViewBounds().center();
}

}  // namespace Bowfolk

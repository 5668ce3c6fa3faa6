/*
 * Makes the player's warriors, lines them up in groups along x from the castle and keeps their
 * count and health current through the warriors' own events. Use or Inject supplies the services
 * and Setup the scene objects; CreateArmy then builds groups from ArmyInfo, and SetupArmy hands
 * the finished army to the armies controller. AddBattleGroup brings in one further group, through
 * a camera routine when there is a coroutine provider. Both paths go through MakeWarrior and
 * SetupWarrior, so handlers and totals are wired the same way. The group list, the army object and
 * the warrior refs belong together, and RemoveArmy drops them as one.
 */
#include "battle/sides/player_army_service.h"

#include <algorithm>
#include <cmath>

#include "battle/armies/battle_armies_controller.h"
#include "battle/armies/battle_army.h"
#include "battle/armies/battle_group.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/archer.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/warrior.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/routines/routine_waits.h"
#include "framework/services/i_coroutine_provider.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

constexpr float kArmyLookTime = 0.25f;
constexpr float kStartLookTime = 0.35f;
constexpr float kBeforeGroupWait = 0.5f;
constexpr float kAfterGroupWait = 0.25f;
constexpr float kCastleLookTime = 0.35f;
constexpr float kCastleZoom = 0.3f;
// Player warriors face the enemy: +90 degrees about the vertical axis.
constexpr float kPlayerUnitYaw = 90.0f;

// How far a group reaches back from its anchor: its ranks a step apart, plus the stagger of the
// odd columns. A group without columns (ColumnQuantity below 1) takes no depth at all.
float DepthOf(int32_t count, const Armies::BattleGroupFormat& format) {
    // This return also keeps a zero out of the division below.
    if (format.ColumnQuantity < 1) return 0.0f;
    // Rounds up, so a partly filled rank counts as a whole one: 7 units in 3 columns give (7 + 2)
    // / 3 = 3 ranks, which are 2 steps apart in all. With a step of 1.5 and a column offset of 0.5
    // the depth is 3.5. A count of 0 gives no ranks, and std::max keeps the steps from going
    // negative.
    const int32_t rows = (count + format.ColumnQuantity - 1) / format.ColumnQuantity;
    float depth = static_cast<float>(std::max(rows - 1, 0)) * format.StepBetweenUnits;
    if (format.ColumnQuantity >= 2) depth += format.ColumnOffset;
    return depth;
}

}  // namespace

PlayerArmyService::PlayerArmyService() = default;

// A suspended AddBattleGroupRoutine works on this object's members, so it must not resume once
// they are gone.
PlayerArmyService::~PlayerArmyService() {
    // Through the handle, which outlives the routine host: the host may already be gone.
    Engine::StopCoroutine(newGroupCoroutine_);
}

// Each service is optional: one that isn't registered stays null, and the methods that use it
// check for that. The camera and the AI controller are kept as raw pointers, which don't keep them
// alive, so they have to outlast their use here.
void PlayerArmyService::Inject(Engine::Injector& injector) {
    Services s;
    s.instantiator = &injector.container();
    s.world = injector.container().world();
    s.boosts = injector.TryGet<UnitsBoostService>();
    if (auto camera = injector.TryGet<CameraController>()) s.camera = camera.get();
    s.economy = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    s.gameplayData = injector.TryGet<PlayerGameplayData>();
    s.armiesController = injector.TryGet<Armies::BattleArmiesController>();
    if (auto ai = injector.TryGet<AIController>()) s.aiController = ai.get();
    s.aiBowfolk = injector.TryGet<AIBowfolkService>();
    s.coroutineProvider = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
    Use(std::move(s));
}

// Replaces the whole set instead of merging: a field left null in the argument clears the service
// that was there before.
void PlayerArmyService::Use(Services services) {
    services_ = std::move(services);
}

void PlayerArmyService::Setup(Castle* castle, Engine::Transform* unitsParent,
                              const Engine::Vector3& castlePointOffset) {
    castle_ = castle;
    unitsParent_ = unitsParent;
    castlePointOffset_ = castlePointOffset;
    // Only fills a gap, so a world given by Use or Inject wins. Calling Use after Setup overwrites
    // this fallback.
    if (!services_.world && unitsParent) services_.world = &unitsParent->gameObject().world();
}

int PlayerArmyService::GearLevel() const {
    return services_.economy ? services_.economy->GearLevel() : 0;
}

Engine::Bounds PlayerArmyService::CastleBounds() const {
    const Castle* castle = castle_.Get();
    return castle ? castle->CastleBounds() : Engine::Bounds();
}

float PlayerArmyService::CastleY() const {
    const Castle* castle = castle_.Get();
    return castle ? castle->transform().position().y : 0.0f;
}

// With the castle's right edge at x 10 and its y at 1, the place is (12.5, 1, -2).
Engine::Vector3 PlayerArmyService::StartGroupPosition() const {
    const Engine::Bounds bounds = CastleBounds();
    return {bounds.max().x + kSpawnGroupXOffset, CastleY(), kStartGroupZ};
}

Engine::Vector3 PlayerArmyService::NewGroupPosition() const {
    // The flag alone is not enough: the army object must exist and still be alive before its
    // bounds can place anything. Bounds with max x 20, centre y 1 and min z -3 give (22.5, 1, -3).
    if (HasArmy && battleArmy_ && battleArmy_->IsAlive()) {
        const Engine::Bounds b = battleArmy_->CalculateBounds();
        return {b.max().x + kSpawnGroupXOffset, b.center().y, b.min().z};
    }
    return StartGroupPosition();
}

// SetupWarrior adds to the totals and nothing on this path resets them, so an army that still
// stands has to go through DestroyArmy first. The new army isn't registered for battle here; that
// takes a later SetupArmy call. HasArmy is set before the event, so listeners already find the
// army in place.
void PlayerArmyService::CreateArmy() {
    battleGroups_ = CreateBattleGroups();
    battleArmy_ = std::make_shared<Armies::BattleArmy>();
    battleArmy_->Setup(battleGroups_, 1);
    HasArmy = true;
    OnArmyStateChanged.Invoke();
}

std::vector<std::shared_ptr<Armies::BattleGroup>> PlayerArmyService::CreateBattleGroups() {
    // Sorts the member list itself. Since x grows from group to group, the lowest number ends up
    // nearest the castle, and the stable sort keeps groups with equal numbers in the order they
    // were listed.
    std::stable_sort(ArmyInfo.begin(), ArmyInfo.end(),
                     [](const BattleGroupSpawnInfo& a, const BattleGroupSpawnInfo& b) {
                         return a.groupNumber < b.groupNumber;
                     });
    // Has to come before CastleBounds is read below, because that read fixes where the row begins.
    if (Castle* castle = castle_.Get())
        castle->SetupBounds();
    else
        Engine::Log::Warning("[PlayerArmyService] no castle: the army forms at the origin");
    armyUnits_.clear();
    godArmyUnits_.clear();

    std::vector<std::shared_ptr<Armies::BattleGroup>> groups;
    float x = CastleBounds().max().x;
    const float y = CastleY();
    for (BattleGroupSpawnInfo& info : ArmyInfo) {
        // An empty group is a normal entry and is passed over silently; a negative count or a null
        // archetype is reported. Neither moves x, so a group left out leaves no hole in the row.
        if (info.count == 0) continue;
        if (info.count < 0 || !info.Archetype) {
            Engine::Log::Error("[PlayerArmyService] group {} has {}: it is left out", info.groupNumber,
                               info.count < 0 ? "a negative count" : "no archetype");
            continue;
        }
        const float depth = DepthOf(info.count, info.Format);
        auto group = std::make_shared<Armies::BattleGroup>();
        const Engine::Vector3 anchor(x + kSpawnGroupXOffset, y, kStartGroupZ);
        group->Setup(info.Archetype, info.Format, anchor);
        // Warriors are made at the parent's position, not at the anchor; the anchor is known to
        // the group only.
        const Engine::Vector3 spawnAt = unitsParent_ ? unitsParent_->position() : Engine::Vector3::zero();
        for (int32_t i = 0; i < info.count; ++i) {
            Warrior* warrior = MakeWarrior(*info.Archetype, spawnAt);
            // Every pass uses the same archetype, so the first failure ends the loop instead of
            // repeating the error for each unit.
            if (!warrior) break;
            warrior->Setup(kTeam, info.Archetype->UnitType);
            SetupWarrior(*warrior);
            group->AddUnit(warrior, true);
            armyUnits_.emplace_back(warrior);
            if (info.IsGodGroup) godArmyUnits_.emplace_back(warrior);
            // Only warriors from the given index on play the effect: with 5 units and index 3,
            // those at 3 and 4 do.
            if (info.NeedSpawnVFX && i >= info.SpawnVFXFromIndex) warrior->PlaySpawnAnimation();
        }
        // A template that makes no warrior (already reported) leaves its group out altogether.
        if (group->Count() == 0) continue;
        groups.push_back(std::move(group));
        // The spawn effect plays once, for the build that asked for it.
        info.NeedSpawnVFX = false;
        info.SpawnVFXFromIndex = 0;
        // Moves past this group with a gap on either side. From x 10 the anchor is 12.5; a depth
        // of 3 takes x to 18, and the next anchor is 20.5.
        x = (x + kSpawnGroupXOffset) + depth + kSpawnGroupXOffset;
    }
    UpdateStats();
    return groups;
}

// Callers must check for null and stop, as nothing is left in the scene to work with after a
// failure.
Warrior* PlayerArmyService::MakeWarrior(const UnitArchetype& archetype, const Engine::Vector3& position) {
    if (!services_.world) {
        Engine::Log::Error("[PlayerArmyService] no world to make '{}' in", archetype.name);
        return nullptr;
    }
    Unit* unit = archetype.Instantiate(*services_.world, services_.instantiator, 0, unitsParent_.Get());
    if (!unit) return nullptr;
    auto* warrior = dynamic_cast<Warrior*>(unit);
    if (!warrior) {
        Engine::Log::Error("[PlayerArmyService] '{}' makes no warrior: it is left out", archetype.name);
        // The template has already put an object into the world, and without this it would remain
        // there belonging to no group.
        Engine::Destroy(&unit->gameObject());
        return nullptr;
    }
    warrior->transform().SetPosition(position);
    warrior->transform().SetRotation(Engine::Quaternion::Euler(0.0f, kPlayerUnitYaw, 0.0f));
    return warrior;
}

// The order matters: boost and gear level come first, so the health added to the totals is the
// scaled one. Call it once per warrior, since a second call would subscribe and count it again.
void PlayerArmyService::SetupWarrior(Warrior& warrior) {
    if (services_.boosts) services_.boosts->SetupUnitBoost(warrior);
    warrior.ScaleByLevel(GearLevel());
    const Engine::Ref<Unit> ref(&warrior);
    warriorConnections_ += warrior.OnDead().Subscribe([this, ref] { OnWarriorDead(ref.Get()); });
    // Health falls as soon as damage is reserved, not when the warrior dies, which is why
    // OnWarriorDead subtracts nothing.
    warriorConnections_ += warrior.OnDamageReserved().Subscribe([this](const DamageReserved& reserved) {
        CurrentHealth -= reserved.damage;
        OnArmyStateChanged.Invoke();
    });
    ++TotalUnitCount;
    MaxHealth += warrior.Health();
    CurrentHealth += warrior.Health();
}

void PlayerArmyService::OnWarriorDead(Unit* unit) {
    // Also sweeps out refs whose unit no longer exists, so a null argument still tidies both
    // lists.
    const auto gone = [unit](const Engine::Ref<Unit>& ref) { return !ref || ref.Get() == unit; };
    std::erase_if(armyUnits_, gone);
    std::erase_if(godArmyUnits_, gone);
    UpdateStats();
    OnArmyStateChanged.Invoke();
    // The state event has gone out by now with HasArmy still true; OnAllArmyDie follows
    // RemoveArmy, so its listeners find no army.
    if (armyUnits_.empty()) {
        RemoveArmy();
        OnAllArmyDie.Invoke();
    }
}

// Forgets the warriors without destroying their objects, and leaves the totals and the handlers
// alone.
void PlayerArmyService::RemoveArmy() {
    HasArmy = false;
    battleGroups_.clear();
    armyUnits_.clear();
    godArmyUnits_.clear();
    battleArmy_.reset();
}

void PlayerArmyService::SetupArmy() {
    if (!HasArmy || !battleArmy_) return;
    if (!services_.armiesController) {
        Engine::Log::Error("[PlayerArmyService] no armies controller: the army stays where it stands");
        return;
    }
    Armies::ArmyTargetInfo target;
    // The archers are listed once, at this call; those added to the enemy castle later are not in
    // this list.
    target.EnemyCastleBowfolk = std::make_shared<std::vector<Engine::Ref<Unit>>>();
    if (services_.aiBowfolk)
        for (Archer* archer : services_.aiBowfolk->Bowfolk()) target.EnemyCastleBowfolk->emplace_back(archer);
    const Engine::Bounds enemy =
        services_.aiController ? services_.aiController->LevelBounds() : Engine::Bounds();
    // With the enemy's lower corner at x 40 the march ends at x 38, keeping that corner's y and z.
    target.TargetPoint = enemy.min() + Engine::Vector3(kTargetPointXOffset, 0.0f, 0.0f);
    // Stands in when there is no gameplay data, so the steps and speed come from the type's own
    // defaults.
    const PlayerGameplayData defaults;
    const PlayerGameplayData& data = services_.gameplayData ? *services_.gameplayData : defaults;
    target.StepsQuantity = data.ArmyStepsCount;
    target.Speed = data.ArmySpeed;
    services_.armiesController->AddArmyToBattle(kTeam, battleArmy_, target);
}

void PlayerArmyService::AddBattleGroup(const Armies::SpawnGroupInfo& groupInfo) {
    if (!services_.coroutineProvider) {
        // Outside a routine host the group comes at once, without the camera pass.
        CreateNewGroup(groupInfo);
        return;
    }
    // A restart during the first wait cancels a group that has not been made yet; after that wait
    // it only cuts off the camera's way back.
    services_.coroutineProvider->StopCoroutine(newGroupCoroutine_);
    newGroupCoroutine_ = services_.coroutineProvider->StartCoroutine(AddBattleGroupRoutine(groupInfo));
}

// Takes the description by value: the coroutine keeps its own copy across the waits, while a
// reference could outlive the caller's object.
Engine::Routine PlayerArmyService::AddBattleGroupRoutine(Armies::SpawnGroupInfo groupInfo) {
    if (CameraController* camera = services_.camera) {
        if (HasArmy && battleArmy_) {
            const Engine::Bounds bounds = battleArmy_->CalculateBounds();
            camera->LookAt(bounds.center(), kArmyLookTime, bounds);
        } else {
            camera->LookAt(StartGroupPosition(), kStartLookTime, Engine::Bounds());
        }
    }
    co_await Engine::WaitForSeconds{kBeforeGroupWait};
    CreateNewGroup(groupInfo);
    co_await Engine::WaitForSeconds{kAfterGroupWait};
    if (CameraController* camera = services_.camera) {
        // Looked up only after the waits, as the castle may have gone in the meantime.
        const Castle* castle = castle_.Get();
        const Engine::Vector3 castlePoint =
            (castle ? castle->transform().position() : Engine::Vector3::zero()) + castlePointOffset_;
        camera->LookAt(castlePoint, kCastleLookTime, Engine::Bounds());
        camera->SetCameraZoom(kCastleZoom, CastleBounds(), kCastleLookTime);
    }
}

void PlayerArmyService::CreateNewGroup(const Armies::SpawnGroupInfo& groupInfo) {
    if (!groupInfo.Archetype) {
        Engine::Log::Error("[PlayerArmyService] an added group has no archetype: it is left out");
        return;
    }
    // Taken once before any warrior is made, so the whole group shares one anchor.
    const Engine::Vector3 position = NewGroupPosition();
    HasArmy = true;
    auto group = std::make_shared<Armies::BattleGroup>();
    group->Setup(groupInfo.Archetype, groupInfo.Format, position);
    for (int32_t i = 0; i < groupInfo.UnitsCount; ++i) {
        Warrior* warrior = MakeWarrior(*groupInfo.Archetype, position);
        if (!warrior) break;
        warrior->Setup(kTeam, groupInfo.Archetype->UnitType);
        SetupWarrior(*warrior);
        group->AddUnit(warrior, true);
        armyUnits_.emplace_back(warrior);
        warrior->PlaySpawnAnimation();
    }
    // Nothing was made, so the flag set above goes back to whether an army already exists, and no
    // event is raised.
    if (group->Count() == 0) {
        HasArmy = battleArmy_ != nullptr;
        return;
    }
    OnArmyStateChanged.Invoke();
    // Gives the group the same state SetupForTurn(true) gives the others, so it joins as part of
    // the player's turn.
    group->SetCollidersActive(false);
    group->SetupForTurn(true);
    // Must come before the branch below: a new army is set up from battleGroups_ and would
    // otherwise start without this group.
    battleGroups_.push_back(group);
    if (battleArmy_) {
        battleArmy_->AddGroup(group);
    } else {
        battleArmy_ = std::make_shared<Armies::BattleArmy>();
        battleArmy_->Setup(battleGroups_, 1);
        // A new army still has to be registered with its target; an existing one just takes the
        // group in.
        SetupArmy();
    }
}

Engine::Routine PlayerArmyService::ArmyTurn() {
    // The local copy keeps the controller alive for the whole turn, even if Use swaps the services
    // while the routine waits.
    const std::shared_ptr<Armies::BattleArmiesController> controller = services_.armiesController;
    if (!controller) co_return;
    co_await controller->TakeTurnRoutine(kTeam);
}

void PlayerArmyService::EndGame() {
    if (HasArmy && services_.armiesController) services_.armiesController->StopBattle();
}

void PlayerArmyService::DestroyArmy() {
    if (!HasArmy) return;
    for (const auto& group : battleGroups_)
        for (Warrior* warrior : group->Units()) Engine::Destroy(&warrior->gameObject());
    // Whatever else the army made goes with it too (a warrior already taken out of its group).
    for (const Engine::Ref<Unit>& ref : armyUnits_)
        if (Unit* unit = ref.Get()) Engine::Destroy(&unit->gameObject());
    warriorConnections_.Clear();
    // The army is forgotten and the totals zeroed before the event, so listeners read an empty
    // side.
    RemoveArmy();
    TotalUnitCount = 0;
    CurrentHealth = 0.0f;
    MaxHealth = 0.0f;
    OnArmyStateChanged.Invoke();
}

void PlayerArmyService::UpdateArmyPower() {
    if (!HasArmy) return;
    for (Unit* unit : ArmyUnits()) {
        if (services_.boosts) services_.boosts->SetupUnitBoost(*unit);
        unit->ScaleByLevel(GearLevel());
    }
    UpdateStats();
    OnArmyStateChanged.Invoke();
}

// Applies the level without storing it; the next UpdateArmyPower goes back to the level from the
// economy save.
void PlayerArmyService::SetGear(int level) {
    if (!HasArmy) return;
    for (Unit* unit : ArmyUnits()) unit->ScaleByLevel(level);
    UpdateStats();
    OnArmyStateChanged.Invoke();
}

// Doesn't sum the warriors: the running health becomes the new full mark, so 240 of 300 turns into
// 240 of 240.
void PlayerArmyService::UpdateStats() {
    MaxHealth = CurrentHealth;
}

void PlayerArmyService::SetupForTurn(bool isOurTurn) {
    if (!HasArmy) return;
    for (const auto& group : battleGroups_) {
        group->SetCollidersActive(!isOurTurn);
        group->SetupForTurn(isOurTurn);
    }
}

// Walks the groups, not armyUnits_. Warriors at x 10, 12 and 17 give 13; the count check avoids
// dividing by zero.
Engine::Vector3 PlayerArmyService::GetCenterOfLivingUnits() const {
    Engine::Vector3 sum;
    int count = 0;
    for (const auto& group : battleGroups_)
        for (Warrior* warrior : group->Units()) {
            sum += warrior->transform().position();
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) : Engine::Vector3::zero();
}

// Returns a separate list, so a loop over it isn't disturbed when a handler removes entries from
// armyUnits_.
std::vector<Unit*> PlayerArmyService::ArmyUnits() const {
    std::vector<Unit*> units;
    for (const Engine::Ref<Unit>& ref : armyUnits_)
        if (Unit* unit = ref.Get()) units.push_back(unit);
    return units;
}

// Holds only warriors from ArmyInfo entries marked as god groups; those made by CreateNewGroup are
// not added to it.
std::vector<Unit*> PlayerArmyService::GodArmyUnits() const {
    std::vector<Unit*> units;
    for (const Engine::Ref<Unit>& ref : godArmyUnits_)
        if (Unit* unit = ref.Get()) units.push_back(unit);
    return units;
}

float PlayerArmyService::Power() const {
    float power = 0.0f;
    for (Unit* unit : ArmyUnits()) power += unit->GetPower();
    return power;
}

}  // namespace Bowfolk

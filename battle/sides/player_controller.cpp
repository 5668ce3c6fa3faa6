/*
 * Runs the player's half of a battle over four unit services (archers, heroes, army, god units),
 * each of which may be absent. Awake creates one parent node per service and Setup then binds
 * castle, aim and nodes to the services and subscribes to their changes, so it has to follow
 * Awake. StartTurn gathers the shooters and starts a coroutine that waits for the volley, lets the
 * army march and calls EndTurn; turnCoroutine_ holds the one routine allowed to close the turn.
 * Service events lead to a recount of totals and, on deaths, to a test one frame later whether
 * anyone is left.
 */
#include "battle/sides/player_controller.h"

#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/archer.h"
#include "battle/units/dynamic_construction.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/routines/routine_waits.h"
#include "engine/serialization/field_visitor.h"
#include "framework/game/battle_signals.h"

namespace Bowfolk {

namespace {
// The order is fixed by the accessors in the header: index 0 is the archers' node, 1 the heroes',
// 2 the army's and 3 the god units'. Reordering the names alone would put units under wrongly
// named nodes.
constexpr const char* kParentNames[] = {"PlayerUnitsParent", "HeroesUnitsParent", "ArmyUnitsParent",
                                        "GodUnitsParent"};
}  // namespace

// Every lookup may come back empty, which is why the methods below test each service before use.
// The camera and the spawner are held through Ref and not owned, while the services are shared.
// The aim is not looked up here; it arrives through Visit or Use.
void PlayerController::Inject(Engine::Injector& injector) {
    SideController::Inject(injector);
    if (auto camera = injector.TryGet<CameraController>()) camera_ = camera.get();
    if (auto spawner = injector.TryGet<CastleUnitSpawner>()) spawner_ = spawner.get();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    bowfolk_ = injector.TryGet<PlayerBowfolkService>();
    shootService_ = injector.TryGet<PlayerShootService>();
    powerData_ = injector.TryGet<SideControllers::PowerData>();
    army_ = injector.TryGet<PlayerArmyService>();
    heroes_ = injector.TryGet<PlayerHeroesService>();
    gods_ = injector.TryGet<GodUnitsService>();
}

void PlayerController::UseArmy(std::shared_ptr<PlayerArmyService> army) {
    army_ = std::move(army);
}

void PlayerController::UseHeroesAndGods(std::shared_ptr<PlayerHeroesService> heroes,
                                        std::shared_ptr<GodUnitsService> gods) {
    heroes_ = std::move(heroes);
    gods_ = std::move(gods);
}

// Leaves camera_, spawner_ and signalBus_ alone. Without Inject, camera moves are therefore
// skipped, GetUnitMaxCount gives 0 and a shot raises EndAim but no signal.
void PlayerController::Use(std::shared_ptr<PlayerBowfolkService> bowfolk,
                           std::shared_ptr<PlayerShootService> shootService, ShootTrajectory* shootTrajectory,
                           std::shared_ptr<SideControllers::PowerData> powerData) {
    bowfolk_ = std::move(bowfolk);
    shootService_ = std::move(shootService);
    shootTrajectory_ = shootTrajectory;
    powerData_ = std::move(powerData);
}

void PlayerController::Visit(Engine::FieldVisitor& v) {
    v.Field("shootTrajectory", shootTrajectory_);
}

// Until this has run the parent Refs are empty: Setup would hand the services null parents and
// CleanupUnits would find nothing to clear.
void PlayerController::Awake() {
    for (size_t i = 0; i < parents_.size(); ++i) {
        Engine::GameObjectOptions options;
        options.scene = gameObject().scene();
        parents_[i] = world().CreateGameObject(kParentNames[i], std::move(options));
    }
}

void PlayerController::SetupController(const LevelTemplate& levelTemplate) {
    SideController::SetupController(levelTemplate);
    if (ShootTrajectory* aim = shootTrajectory()) aim->SetupController();
    // The player's team number, the same as PlayerBowfolkService::kTeam. It is set after the base
    // set-up so that nothing done there replaces it.
    sideTeam_ = 0;
}

void PlayerController::CleanupUnits() {
    if (gods_) {
        // The units are copied into Refs before ClearUnits empties the service, since afterwards
        // it could no longer name them. A Ref also lets the fallback loop pass over a unit that is
        // already gone.
        std::vector<Engine::Ref<Unit>> copy;
        for (Unit* unit : gods_->Units()) copy.emplace_back(unit);
        gods_->ClearUnits();
        if (CastleUnitSpawner* spawner = spawner_.Get())
            spawner->DestroyUnits(copy);
        else
            for (const auto& unit : copy)
                if (Unit* u = unit.Get()) Engine::Destroy(&u->gameObject());
    }
    for (const auto& parent : parents_) {
        Engine::GameObject* node = parent.Get();
        if (!node) continue;
        const auto& children = node->transform().children();
        // Walking from the last index down keeps the remaining indices valid even when a destroyed
        // child leaves the list during the loop.
        for (size_t i = children.size(); i-- > 0;) Engine::Destroy(&children[i]->gameObject());
    }
}

void PlayerController::Setup(LevelContent* levelContent) {
    // Has to be set before the services are bound, because PlayerCastle reads the castle from
    // content_.
    content_ = levelContent;
    // Drops the subscriptions of an earlier Setup; otherwise a second call would make each change
    // recount and test twice.
    serviceConnections_.Clear();
    if (bowfolk_) {
        Engine::GameObject* parent = PlayerUnitsParent();
        bowfolk_->Setup(PlayerCastle(), shootTrajectory(), parent ? &parent->transform() : nullptr);
        serviceConnections_ += bowfolk_->OnBowfolkStateChanged().Subscribe([this] { CalculateStates(); });
        // Heroes listen to the archers' end through this side; the end-of-game test follows.
        serviceConnections_ += bowfolk_->OnAllBowfolkDie().Subscribe([this] {
            OnAllBowfolkDie.Invoke();
            CheckEndGame();
        });
    }
    if (army_) {
        Engine::GameObject* parent = ArmyUnitsParent();
        army_->Setup(PlayerCastle(), parent ? &parent->transform() : nullptr,
                     Engine::Vector3(0.0f, kCastlePointHeight, 0.0f));
        serviceConnections_ += army_->OnArmyStateChanged.Subscribe([this] { CalculateStates(); });
        serviceConnections_ += army_->OnAllArmyDie.Subscribe([this] { CheckEndGame(); });
    }
    if (heroes_) {
        Engine::GameObject* parent = HeroesUnitsParent();
        heroes_->Setup(PlayerCastle(), parent ? &parent->transform() : nullptr);
        serviceConnections_ += heroes_->OnHeroesStateChanged.Subscribe([this] { CalculateStates(); });
        serviceConnections_ += heroes_->OnAllHeroesDead.Subscribe([this] { CheckEndGame(); });
        // CollectShooters also passes the longer list to the shoot service, so the new hero is
        // known there before the next StartTurn.
        heroBuilt_ = heroes_->OnDynamicConstructionAdded.Subscribe(
            [this](DynamicConstruction*) { shooters_ = CollectShooters(); });
    }
    if (gods_) {
        Engine::GameObject* parent = GodUnitsParent();
        gods_->Setup(parent ? &parent->transform() : nullptr);
        // The god units have one event for every change, so the end-of-game test runs on each of
        // them. It ends the battle only when the count over all four services is zero.
        serviceConnections_ += gods_->OnUnitsStateChanged.Subscribe([this] {
            CalculateStates();
            CheckEndGame();
        });
    }
}

Bowfolk::Castle* PlayerController::PlayerCastle() const {
    LevelContent* content = content_.Get();
    return content ? content->Castle() : nullptr;
}

Engine::GameObject* PlayerController::Castle() const {
    // Inside this class the plain name Castle means the member function, so the component type
    // needs its namespace.
    Bowfolk::Castle* castle = PlayerCastle();
    return castle ? &castle->gameObject() : nullptr;
}

void PlayerController::SetCastleVisual(bool value) {
    if (bowfolk_) bowfolk_->SetActiveBowfolk(value);
    for (Unit* unit : GetGodUnits()) unit->gameObject().SetActive(value);
    if (Engine::GameObject* castle = Castle()) castle->SetActive(value);
}

int PlayerController::GetUnitMaxCount() const {
    CastleUnitSpawner* spawner = spawner_.Get();
    return spawner ? spawner->GetUnitsCount(PlayerCastle(), nullptr) : 0;
}

std::vector<Unit*> PlayerController::GetArcherUnits() const {
    return bowfolk_ ? bowfolk_->Bowfolk() : std::vector<Unit*>();
}

std::vector<Unit*> PlayerController::GetArmyUnits() const {
    return army_ ? army_->ArmyUnits() : std::vector<Unit*>();
}

std::vector<Unit*> PlayerController::GetGodUnits() const {
    return gods_ ? gods_->Units() : std::vector<Unit*>();
}

std::vector<DynamicConstruction*> PlayerController::DynamicConstructions() const {
    return heroes_ ? heroes_->Heroes() : std::vector<DynamicConstruction*>();
}

int PlayerController::HeroesCount() const {
    return heroes_ ? heroes_->HeroesCount() : 0;
}

int PlayerController::ArmyUnitsCount() const {
    return army_ ? army_->UnitCount() : 0;
}

int PlayerController::GodUnitsCount() const {
    return gods_ ? gods_->UnitCount() : 0;
}

int PlayerController::SumTotalUnitCount() const {
    return (bowfolk_ ? bowfolk_->TotalUnitCount() : 0) + (heroes_ ? heroes_->TotalUnitCount : 0) +
           (army_ ? army_->TotalUnitCount : 0) + (gods_ ? gods_->TotalUnitCount : 0);
}

// Only archers and god units are listed here. Heroes are DynamicConstruction objects and the army
// has its own getter, so the size of this list can be smaller than CurrentUnitCount.
std::vector<Unit*> PlayerController::GetUnits() {
    std::vector<Unit*> units = GetArcherUnits();
    for (Unit* unit : GetGodUnits()) units.push_back(unit);
    return units;
}

int PlayerController::CurrentUnitCount() const {
    const int archers = bowfolk_ ? bowfolk_->BowfolkCount() : 0;
    return archers + HeroesCount() + ArmyUnitsCount() + GodUnitsCount();
}

// Frozen units and a lone army still count, so a side that cannot shoot has not lost yet. Without
// any service the count is 0 and the side has lost.
bool PlayerController::HasLost() const {
    return CurrentUnitCount() == 0;
}

void PlayerController::StartLevel() {
    if (army_) army_->SetupArmy();
    if (ShootTrajectory* aim = shootTrajectory()) aim->UpdateUnitsMiddlePoint(GetCenterOfLivingUnits());
}

void PlayerController::EndGame() {
    gameEnded_ = true;
    // A battle won by the player's own volley ends inside the turn, which then never ends itself.
    if (ShootTrajectory* aim = shootTrajectory()) aim->HideLines();
    // Stopped before the shoot service is cleaned up: a routine still waiting on TurnActive could
    // otherwise take the cleanup for a finished volley and run EndTurn.
    Engine::StopCoroutine(turnCoroutine_);
    turnCoroutine_ = {};
    if (shootService_) shootService_->CleanupForEndGame();
    if (army_) army_->EndGame();
}

// The recount after damage or a death: current health is summed apart from the maximum, so the two
// may differ. UpdateStats, in contrast, sets them equal.
void PlayerController::CalculateStates() {
    totalUnitCount_ = SumTotalUnitCount();
    maxHealth_ = (bowfolk_ ? bowfolk_->MaxHealth() : 0.0f) + (heroes_ ? heroes_->MaxHealth : 0.0f) +
                 (army_ ? army_->MaxHealth : 0.0f) + (gods_ ? gods_->MaxHealth : 0.0f);
    currentHealth_ = (bowfolk_ ? bowfolk_->CurrentHealth() : 0.0f) +
                     (heroes_ ? heroes_->CurrentHealth : 0.0f) + (army_ ? army_->CurrentHealth : 0.0f) +
                     (gods_ ? gods_->CurrentHealth : 0.0f);
    onUnitsStateChanged_.Invoke();
}

float PlayerController::Power() const {
    return (bowfolk_ ? bowfolk_->Power() : 0.0f) + (heroes_ ? heroes_->Power() : 0.0f) +
           (army_ ? army_->Power() : 0.0f) + (gods_ ? gods_->Power() : 0.0f);
}

void PlayerController::UpdateStats() {
    if (powerData_) powerData_->PlayerPower = Power();
    totalUnitCount_ = SumTotalUnitCount();
    // The heroes count with their present health, not a checkpoint.
    maxHealth_ = (bowfolk_ ? bowfolk_->MaxHealth() : 0.0f) + (heroes_ ? heroes_->GetSumHealth() : 0.0f) +
                 (army_ ? army_->MaxHealth : 0.0f) + (gods_ ? gods_->MaxHealth : 0.0f);
    // Health starts full again from the maxima. With archers 100, heroes 50, army 30 and god units
    // 20, both values become 200, even if the army's current health was only 10 of its 30.
    currentHealth_ = maxHealth_;
    onUnitsStateChanged_.Invoke();
}

// The services change their units first and UpdateStats comes last, so that power and health are
// summed from the new values. The heroes get no refresh here but still enter the sums.
void PlayerController::UpdateUnitsPower() {
    if (bowfolk_) bowfolk_->UpdateBowfolkPower();
    if (army_) army_->UpdateArmyPower();
    if (gods_) gods_->RefreshUnits();
    UpdateStats();
}

void PlayerController::SetUnitsGearLevel(int level) {
    if (bowfolk_) bowfolk_->SetGear(level);
    if (army_) army_->SetGear(level);
    if (gods_) gods_->SetGear(level);
    UpdateStats();
}

void PlayerController::CheckEndGame() {
    // One frame later, so several deaths in one frame all see the final state.
    Engine::StartCoroutine(*this, CheckEndGameRoutine());
}

Engine::Routine PlayerController::CheckEndGameRoutine() {
    co_await Engine::NextFrame{};
    if (HasLost()) Lose();
}

// Meant to run once per player turn, and StartTurn does so. An archer frozen for two turns has one
// left after the first call and sits out, then none after the second and shoots. A further call in
// the same turn would thaw it a turn early.
void PlayerController::FreezeTick() {
    if (bowfolk_) bowfolk_->FreezeTick();
    if (gods_) gods_->FreezeTick();
}

// The order of the list is the order of the volley: archers, heroes, shadow shooters, god units.
// Archers and their shadows are taken from one snapshot of the unfrozen units, so both parts
// agree. The list holds raw pointers and is gathered anew each turn. The shoot service gets it
// even when it is empty.
std::vector<IBarrageShooter*> PlayerController::CollectShooters() {
    std::vector<IBarrageShooter*> shooters;
    const std::vector<Unit*> active = bowfolk_ ? bowfolk_->ActiveUnits() : std::vector<Unit*>();
    PlayerBowfolkService::AppendArchers(active, shooters);
    // Every hero that shoots; a hero's own shoot order puts it first in the volley.
    for (DynamicConstruction* hero : DynamicConstructions())
        if (auto* shooter = dynamic_cast<IBarrageShooter*>(hero)) shooters.push_back(shooter);
    PlayerBowfolkService::AppendShadowShooters(active, shooters);
    for (Unit* unit : GetGodUnits())
        if (!unit->IsDead() && unit->FreezeMoves() < 1)
            if (auto* shooter = dynamic_cast<IBarrageShooter*>(unit)) shooters.push_back(shooter);
    if (shootService_) shootService_->SetShooters(shooters);
    return shooters;
}

// Takes one of three ways: with shooters, the player drags a volley; with only an army, the army
// marches; with units that can do neither, the turn passes. The last two are skipped once the game
// has ended.
void PlayerController::StartTurn() {
    // Frozen archers thaw by their turns before the shooters are gathered: a player left with only
    // frozen archers would otherwise never shoot again.
    FreezeTick();
    // Doubled arrows last for one turn and must be switched off before CollectShooters, which
    // would otherwise add the shadow shooters again. An archer that was frozen is reset in the
    // turn it thaws, as FreezeTick has already run by then.
    if (bowfolk_)
        for (Unit* unit : bowfolk_->ActiveUnits())
            if (auto* archer = dynamic_cast<Archer*>(unit)) archer->DisableDoubleArrows();
    shooters_ = CollectShooters();
    ShootTrajectory* aim = shootTrajectory();
    bool armyOnly = false;
    if (shootService_) shootService_->StartTurn(aim, shooters_, levelTemplate_.PlayerBarrageRange());

    if (!shooters_.empty()) {
        if (aim) aim->SetActiveGhostTrajectory(true);
        if (CameraController* c = camera()) {
            c->LookAt(CastlePoint(), kTurnCameraTime, Engine::Bounds());
            c->SetCameraZoom(kTurnCameraZoom, CastleBounds(), kTurnCameraTime);
        }
        // The shoot service's own turn was started above because TurnRoutine waits on its
        // TurnActive flag. If the flag were still off, the routine would move on to the army or to
        // EndTurn without a volley.
        BeginTurn();
        // Lays the arrows along the aim's present angle and power, so that they are in place
        // before the player first drags.
        if (aim && shootService_)
            shootService_->PrepareArrow(ProjectilePath(aim->Angle, aim->Power, aim->ShootPosition(), 0.0f),
                                        shooters_);
    } else if (ArmyUnitsCount() > 0 && !gameEnded_) {
        // Nothing to drag a volley with: the army marches alone.
        if (shootService_) shootService_->Shooted = true;
        // Only noted here. An army routine that finished at once would call EndTurn, and the lines
        // below would then mark the finished turn as running again.
        armyOnly = true;
    } else if (!gameEnded_ && !HasLost()) {
        // Units are left but none can shoot or march (all frozen, say): the turn passes instead of
        // staying open for good.
        Engine::StopCoroutine(turnCoroutine_);
        turnCoroutine_ = Engine::StartCoroutine(*this, EndTurnNextFrame());
    }

    // Attached before OnTurn is raised, so an aim event set off by one of its listeners is already
    // passed on.
    AttachRelays();
    turnInProgress_ = true;
    SetupObjectsForTurn(true);
    OnTurn.Invoke();
    // Started once the turn is open: an army with nothing to do ends the turn at once.
    if (armyOnly) {
        Engine::StopCoroutine(turnCoroutine_);
        turnCoroutine_ = Engine::StartCoroutine(*this, ArmyOnlyTurnRoutine());
    }
}

// The one frame of delay lets StartTurn finish opening the turn, with its relays, flag and OnTurn,
// before EndTurn undoes it.
Engine::Routine PlayerController::EndTurnNextFrame() {
    co_await Engine::NextFrame{};
    EndTurn();
}

void PlayerController::AttachRelays() {
    // Clearing first keeps a repeated StartTurn from relaying each aim event twice.
    relays_.Clear();
    ShootTrajectory* aim = shootTrajectory();
    if (!aim) return;
    relays_ += aim->OnStartAim.Subscribe([this] { OnStartAim.Invoke(); });
    relays_ += aim->UpdateAim.Subscribe([this](float angle, float power) { UpdateAim.Invoke(angle, power); });
    relays_ += aim->EndAim.Subscribe([this](const ShotData& shot) { OnTrajectoryEndAim(shot); });
}

void PlayerController::DetachRelays() {
    relays_.Clear();
}

void PlayerController::OnTrajectoryEndAim(const ShotData& shotData) {
    // Direct listeners hear of the shot before those on the signal bus.
    EndAim.Invoke(shotData);
    if (signalBus_) signalBus_->Fire(Signals::PlayerShot(shotData));
}

void PlayerController::BeginTurn() {
    OnTurnBegin.Invoke();
    // An earlier routine has to go before a new one starts, or both would reach EndTurn and the
    // turn would end twice.
    Engine::StopCoroutine(turnCoroutine_);
    turnCoroutine_ = Engine::StartCoroutine(*this, TurnRoutine());
}

Engine::Routine PlayerController::TurnRoutine() {
    // The player drags, releases and the volley flies; the shoot service then closes its turn.
    while (shootService_ && shootService_->TurnActive) co_await Engine::NextFrame{};
    // The army is counted after the volley, not when the turn opened, so one wiped out or added
    // meanwhile is judged as it stands now. A count above zero also implies that army_ is set,
    // which is why the march below does not test it.
    if (ArmyUnitsCount() == 0 || gameEnded_) {
        EndTurn();
        co_return;
    }
    co_await Engine::WaitForSeconds{kArmyMarchDelay};
    co_await army_->ArmyTurn();
    EndTurn();
}

Engine::Routine PlayerController::ArmyOnlyTurnRoutine() {
    if (army_) co_await army_->ArmyTurn();
    EndTurn();
}

void PlayerController::ArmyTurnDebug() {
    // Drops whatever turn routine is running, so its wait for the volley cannot end the turn a
    // second time.
    Engine::StopCoroutine(turnCoroutine_);
    turnCoroutine_ = Engine::StartCoroutine(*this, ArmyOnlyTurnRoutine());
}

void PlayerController::EndTurn() {
    // The last shot's line belongs to this turn; the enemy's turn and the result screens show none.
    if (ShootTrajectory* aim = shootTrajectory()) aim->HideLines();
    // The flag, colliders and units are put back before OnTurnEnd, so its listeners find the turn
    // already closed.
    turnInProgress_ = false;
    SetupObjectsForTurn(false);
    OnTurnEnd.Invoke();
    DetachRelays();
}

// While the player shoots (true), the castle's arrow collision is disabled and the god units'
// colliders are off, so the player's own arrows do not strike them. With false both come back for
// the enemy's volley. Dead god units are left as they are.
void PlayerController::SetupObjectsForTurn(bool turn) {
    if (Bowfolk::Castle* castle = PlayerCastle()) castle->DisableArrowCollision(turn);
    if (bowfolk_) bowfolk_->SetupForTurn(turn);
    if (heroes_) heroes_->SetupForTurn(turn);
    if (army_) army_->SetupForTurn(turn);
    for (Unit* unit : GetGodUnits())
        if (!unit->IsDead()) {
            unit->EnableCollider(!turn);
            unit->SetupForTurn(turn);
        }
}

// Only shooting is blocked. The turn routine is not stopped and goes on waiting for TurnActive, so
// ContinueTurn just has to clear the flag. BlockShooting sets the same flag without raising an
// event.
void PlayerController::StopTurn() {
    if (shootService_) shootService_->BlockShooting = true;
    OnStopTurn.Invoke();
}

void PlayerController::ContinueTurn() {
    if (shootService_) shootService_->BlockShooting = false;
    OnContinueTurn.Invoke();
}

void PlayerController::AddBattleGroup(const Armies::SpawnGroupInfo& groupInfo) {
    if (army_) army_->AddBattleGroup(groupInfo);
}

void PlayerController::BlockShooting(bool value) {
    if (shootService_) shootService_->BlockShooting = value;
}

void PlayerController::CancelShootTurn() {
    if (shootService_) shootService_->Cleanup();
}

// Each group weighs the same whatever its size: ten archers centred at x = 0 and one hero at x = 6
// give x = 3, not a point close to the archers.
Engine::Vector3 PlayerController::GetCenterOfLivingUnits() const {
    // The archers', heroes' and god units' centres count one each; the army only stands in when
    // none of them has anyone.
    Engine::Vector3 sum;
    int groups = 0;
    if (bowfolk_ && bowfolk_->BowfolkCount() > 0) {
        sum += bowfolk_->GetCenterOfLivingUnits();
        ++groups;
    }
    if (heroes_ && heroes_->HeroesCount() > 0) {
        sum += heroes_->GetCenterOfLivingUnits();
        ++groups;
    }
    Engine::Vector3 gods;
    // Dead god units may still be listed, so the living are counted apart. If there are none, the
    // group is left out, which also avoids a division by zero.
    int living = 0;
    for (Unit* unit : GetGodUnits())
        if (!unit->IsDead()) {
            gods += unit->transform().position();
            ++living;
        }
    if (living > 0) {
        sum += gods / static_cast<float>(living);
        ++groups;
    }
    if (groups > 0) return sum / static_cast<float>(groups);
    if (army_ && army_->UnitCount() > 0) return army_->GetCenterOfLivingUnits();
    return Engine::Vector3::zero();
}

void PlayerController::SetTutorialTrajectory() {
    if (ShootTrajectory* aim = shootTrajectory()) aim->SetTutorialTrajectory();
}

void PlayerController::ShowCorrectTrajectoryToPoint(const Engine::Vector3& point, bool hideGhostTrajectory) {
    if (ShootTrajectory* aim = shootTrajectory())
        aim->ShowCorrectTrajectoryToPoint(point, hideGhostTrajectory);
}

void PlayerController::HideCorrectTrajectory() {
    if (ShootTrajectory* aim = shootTrajectory()) aim->HideCorrectTrajectory();
}

// The boost lasts only until the archers' power is next refreshed, so a call to UpdateUnitsPower
// afterwards removes it.
void PlayerController::SetArrowDamageBoost(int boostPercent) {
    if (bowfolk_) bowfolk_->SetDamageBoost(boostPercent);
}

void PlayerController::SetGuaranteedHit(const std::vector<Unit*>& targets) {
    if (shootService_) shootService_->SetGuaranteedHit(targets);
}

void PlayerController::SetTutorialBombSpread(int bombCount) {
    if (shootService_) shootService_->SetTutorialBombSpread(bombCount);
}

void PlayerController::SetTutorialBombFixedPositions(const std::vector<Engine::Vector3>& positions) {
    if (shootService_) shootService_->SetTutorialBombFixedPositions(positions);
}

// A castle at height 2 gives a point at height 12. Without a castle the same 10 is added to this
// object's own position.
Engine::Vector3 PlayerController::CastlePoint() const {
    const Engine::GameObject* castle = Castle();
    const Engine::Vector3 base = castle ? castle->transform().position() : transform().position();
    return base + Engine::Vector3(0.0f, kCastlePointHeight, 0.0f);
}

Engine::Bounds PlayerController::CastleBounds() const {
    LevelContent* content = content_.Get();
    return content ? content->CastleBounds() : Engine::Bounds();
}

CameraController* PlayerController::camera() const {
    return camera_.Get();
}

// Uses the upper end of the zoom value, 1; SetMinZoom uses 0 and a turn opens at 0.3 between them.
// Unlike StartTurn, neither calls LookAt.
void PlayerController::SetMaxZoom() {
    if (CameraController* c = camera()) c->SetCameraZoom(1.0f, CastleBounds(), kTurnCameraTime);
}

void PlayerController::SetMinZoom() {
    if (CameraController* c = camera()) c->SetCameraZoom(0.0f, CastleBounds(), kTurnCameraTime);
}

}  // namespace Bowfolk

/*
 * Holds one current volley and three flags that decide whether a drag may reach the aim. StartTurn
 * connects the aim to the shooters and opens the flags; a release with a path then builds the
 * volley, raises OnShoot and starts a routine that closes the turn. The tutorial's options wait in
 * fields until a release copies them into the volley, before its targets are initialized.
 */
#include "battle/sides/player_shoot_service.h"

#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/unit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/routines/routine_waits.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/services/i_coroutine_provider.h"
#include "persistence/game_configs/balance_config.h"

namespace Bowfolk {

void PlayerShootService::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    barrageController_ = injector.TryGet<BarrageController>();
    coroutineProvider_ = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
    gameplayData_ = injector.TryGet<PlayerGameplayData>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
}

void PlayerShootService::Use(Engine::World& world, std::shared_ptr<BarrageController> barrageController,
                             std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
                             std::shared_ptr<PlayerGameplayData> gameplayData,
                             std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance) {
    world_ = &world;
    barrageController_ = std::move(barrageController);
    coroutineProvider_ = std::move(coroutineProvider);
    gameplayData_ = std::move(gameplayData);
    balance_ = std::move(balance);
}

void PlayerShootService::SetShooters(const std::vector<IBarrageShooter*>& shooters) {
    shooters_.clear();
    for (IBarrageShooter* shooter : shooters) {
        if (!shooter) continue;
        ShooterRef entry;
        entry.shooter = shooter;
        // When the shooter is also a scene component, a Ref is kept beside the bare pointer so
        // that Get can notice its destruction. Any other shooter has no such check and must
        // outlive its entry here.
        if (auto* component = dynamic_cast<Engine::Component*>(shooter)) {
            entry.component = component;
            entry.isComponent = true;
        }
        shooters_.push_back(std::move(entry));
    }
}

std::vector<IBarrageShooter*> PlayerShootService::shooters() const {
    std::vector<IBarrageShooter*> live;
    for (const ShooterRef& entry : shooters_)
        if (IBarrageShooter* shooter = entry.Get()) live.push_back(shooter);
    return live;
}

void PlayerShootService::StartTurn(ShootTrajectory* shootTrajectory,
                                   const std::vector<IBarrageShooter*>& shooters,
                                   const Engine::Vector2& barrageRange) {
    if (barrage_) barrage_->DestroySpawnedProjectiles();
    shootTrajectory_ = shootTrajectory;
    SetShooters(shooters);
    barrageRange_ = barrageRange;
    // The old subscription goes first, so with a null trajectory the previous aim no longer drives
    // the new shooters.
    setAim_.Disconnect();
    if (shootTrajectory)
        setAim_ = shootTrajectory->OnSetAim.Subscribe(
            [this](float angle, float power, bool sound) { SetAim(angle, power, sound); });
    TurnActive = true;
    // Without shooters the turn still becomes active, but the other two flags keep their values.
    // After a fired volley both are still true, so drags stay refused.
    if (!shooters_.empty()) {
        BlockShooting = false;
        Shooted = false;
    }
}

// Dereferences world_, so both callers test it first. Missing data or balance falls back to
// default-constructed values, such as 0.3 s between shoot orders.
std::shared_ptr<Barrage> PlayerShootService::MakeBarrage(const std::vector<IBarrageShooter*>& shooters,
                                                         const ProjectilePath& path) const {
    const PlayerGameplayData defaults;
    const PlayerGameplayData& data = gameplayData_ ? *gameplayData_ : defaults;
    const float speed = balance_ ? balance_->PlayerProjectileSpeed
                                 : Thornvale::Bowfolk::BalanceConfig{}.PlayerProjectileSpeed;
    return std::make_shared<Barrage>(*world_, shooters, path, speed, data.ShootOrderDelay, data.TargetsLayers,
                                     data.GroundLayers, kTeam, barrageRange_);
}

void PlayerShootService::PrepareArrow(const ProjectilePath& path,
                                      const std::vector<IBarrageShooter*>& shooters) {
    if (!world_) return;
    barrage_ = MakeBarrage(shooters, path);
    barrage_->Aiming();
}

void PlayerShootService::ChangeArrows() {
    if (barrage_) barrage_->EndAiming();
}

void PlayerShootService::OnBeginDrag(const Engine::PointerEventData& eventData) {
    OnBeginDrag(eventData.position);
}

void PlayerShootService::OnDrag(const Engine::PointerEventData& eventData) {
    OnDrag(eventData.position);
}

void PlayerShootService::OnEndDrag(const Engine::PointerEventData& eventData) {
    OnEndDrag(eventData.position);
}

void PlayerShootService::OnBeginDrag(const Engine::Vector2& position) {
    if (!TurnActive || Shooted || BlockShooting) return;
    if (ShootTrajectory* aim = shootTrajectory_.Get()) aim->OnBeginDrag(position);
}

void PlayerShootService::OnDrag(const Engine::Vector2& position) {
    // A block set meanwhile does not stop a drag already in progress.
    if (!TurnActive || Shooted) return;
    if (ShootTrajectory* aim = shootTrajectory_.Get()) aim->OnDrag(position);
}

void PlayerShootService::OnEndDrag(const Engine::Vector2& position) {
    // Unlike OnDrag, this also checks the block: one set during a drag lets the aim keep moving
    // but stops the shot.
    if (BlockShooting || !TurnActive || Shooted) return;
    ShootTrajectory* aim = shootTrajectory_.Get();
    if (!aim) return;
    Release(aim->OnEndDrag(position));
}

void PlayerShootService::Release(std::optional<ProjectilePath> path) {
    // Too weak, or off the tutorial's path: nothing fires and the player may press again.
    if (!path || !world_) return;
    // Must come before barrage_ is replaced, as afterwards the call would reach the new volley and
    // the aiming one would keep its projectiles.
    if (barrage_) barrage_->EndAiming();
    barrage_ = MakeBarrage(shooters(), *path);
    barrage_->GuaranteedHit = guaranteedHit_;
    // The guarantee is spent by one fired volley. A release without a path returns earlier, so it
    // leaves the guarantee for the next try.
    guaranteedHit_ = false;
    if (guaranteedTargets_) {
        std::vector<Unit*> targets;
        // Units destroyed since SetGuaranteedHit are left out. If none remain, the volley still
        // receives an empty list rather than no list.
        for (const Engine::Ref<Unit>& unit : *guaranteedTargets_)
            if (Unit* u = unit.Get()) targets.push_back(u);
        barrage_->SetGuaranteedTargets(targets);
    }
    guaranteedTargets_.reset();
    // The bomb options stay for every later volley of the battle.
    barrage_->TutorialBombSpread = tutorialBombSpread_;
    barrage_->TutorialBombCount = tutorialBombCount_;
    if (tutorialFixedPositions_) barrage_->SetTutorialFixedPositions(*tutorialFixedPositions_);
    // Follows every option above, so the volley has them when it sets up its targets.
    barrage_->InitializeTargets();
    // Set before the event, so a listener that leads back into a drag or release is refused.
    Shooted = true;
    OnShoot.Invoke(*barrage_);
    // Set after the event, so it ends up true whatever the listeners did with it.
    BlockShooting = true;
    StopShootRoutine();
    // Without a provider no routine starts, and the turn stays active until EndTurn or a cleanup
    // is called.
    if (coroutineProvider_) shootCoroutine_ = coroutineProvider_->StartCoroutine(ShootRoutine(barrage_));
}

// The volley is taken by value, so the routine keeps it alive even if barrage_ is replaced
// meanwhile. Without a controller only the 1.5 s wait comes before EndTurn.
Engine::Routine PlayerShootService::ShootRoutine(std::shared_ptr<Barrage> barrage) {
    if (barrageController_) co_await barrageController_->ShootCoroutine(barrage, kTeam);
    co_await Engine::WaitForSeconds{kAfterVolleyWait};
    EndTurn();
}

void PlayerShootService::SetAim(float angle, float power, bool sound) {
    for (const ShooterRef& entry : shooters_)
        if (IBarrageShooter* shooter = entry.Get()) shooter->SetAim(angle, power, sound);
}

// Shooted and BlockShooting are left as they are; the next StartTurn with shooters reopens them.
void PlayerShootService::EndTurn() {
    setAim_.Disconnect();
    TurnActive = false;
}

void PlayerShootService::StopShootRoutine() {
    // Stopping through the handle needs no host, so a host gone with the scene is no fault.
    Engine::StopCoroutine(shootCoroutine_);
    shootCoroutine_ = {};
}

void PlayerShootService::Cleanup() {
    if (barrage_) barrage_->EndAiming();
    setAim_.Disconnect();
    // A stopped routine never gets to its own EndTurn, so this method disconnects the aim and
    // clears the flags itself.
    StopShootRoutine();
    TurnActive = BlockShooting = Shooted = false;
}

// The routine is left running and still calls EndTurn later, which finds the aim disconnected and
// TurnActive false if no new turn has begun.
void PlayerShootService::CleanupForEndGame() {
    if (barrage_) barrage_->EndAiming();
    setAim_.Disconnect();
    TurnActive = BlockShooting = Shooted = false;
}

void PlayerShootService::Dispose() {
    // The routine uses this service when it calls EndTurn, so it must not run on after disposal.
    StopShootRoutine();
}

void PlayerShootService::SetGuaranteedHit(const std::vector<Unit*>& targets) {
    guaranteedHit_ = true;
    // Starts a new list, replacing one not yet used. Units are filtered at the time of this call;
    // one that dies later but still exists stays in the list.
    guaranteedTargets_.emplace();
    for (Unit* unit : targets)
        if (unit && unit->gameObject().activeInHierarchy() && !unit->IsDead())
            guaranteedTargets_->emplace_back(unit);
}

void PlayerShootService::SetTutorialBombSpread(int bombCount) {
    tutorialBombCount_ = bombCount;
    tutorialBombSpread_ = true;
}

}  // namespace Bowfolk

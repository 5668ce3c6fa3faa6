/*
 * Runs the enemy's shot as coroutines: TakeTurn turns the camera, awaits Volley and keeps the turn
 * flagged as active until a closing pause is over. Volley uses what earlier calls stored, so Use
 * or Inject, Setup and SetShooters have to come before it. The count of volleys fired is carried
 * from turn to turn and feeds both SpreadFor and OffsetFor. Shooters are looked up again after
 * waits, since they may be destroyed or frozen in between.
 */
#include "battle/sides/ai_shoot_service.h"

#include <algorithm>

#include "battle/scene/camera_controller.h"
#include "battle/scene/enemy_shoot_settings.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/unit.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/random/random.h"
#include "engine/routines/routine_waits.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_configs/balance_config.h"

namespace Bowfolk::SideControllers::AIServices {

void AIShootService::Inject(Engine::Injector& injector) {
    Services s;
    s.world = injector.container().world();
    if (auto camera = injector.TryGet<CameraController>()) s.camera = camera.get();
    if (auto player = injector.TryGet<PlayerController>()) s.player = player.get();
    s.barrageController = injector.TryGet<BarrageController>();
    s.bowfolk = injector.TryGet<AIBowfolkService>();
    s.signalBus = injector.TryGet<Engine::SignalBus>();
    s.settings = injector.TryGet<EnemyShootSettings>();
    s.balance = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    Use(std::move(s));
}

// Later code reaches the camera and player through these refs, not the raw pointers in services_,
// so it can notice that one has been destroyed.
void AIShootService::Use(Services services) {
    services_ = std::move(services);
    camera_ = services_.camera;
    player_ = services_.player;
}

// Keeps its own copy of the template. The volley count is not reset, so the spread goes on
// narrowing across setups.
void AIShootService::Setup(LevelContent* levelContent, const LevelTemplate& levelTemplate) {
    levelContent_ = levelContent;
    levelTemplate_ = levelTemplate;
}

void AIShootService::SetShooters(const std::vector<IBarrageShooter*>& shooters) {
    shooters_.clear();
    for (IBarrageShooter* shooter : shooters) {
        if (!shooter) continue;
        // A bare interface pointer can't show that its object is gone, so the component behind it
        // is tracked instead. A shooter that is no component always counts as live and must
        // outlast its place in this list.
        auto* component = dynamic_cast<Engine::Component*>(shooter);
        shooters_.push_back({shooter, Engine::Ref<Engine::Component>(component), component != nullptr});
    }
}

std::vector<IBarrageShooter*> AIShootService::LiveShooters() const {
    std::vector<IBarrageShooter*> live;
    for (const Shooter& s : shooters_)
        if (!s.isComponent || s.component) live.push_back(s.shooter);
    return live;
}

bool AIShootService::IsAllShootersFrozen() const {
    const std::vector<IBarrageShooter*> live = LiveShooters();
    // True for an empty list, so a turn without shooters takes the short frozen wait in Volley.
    return std::all_of(live.begin(), live.end(), [](IBarrageShooter* s) { return s->FreezeMoves() > 0; });
}

// With spread 2, multiplier 1.5 and 3 volleys, 2 shrinks to 1.4 and the result is 2.1; from the
// 7th volley on the floor of 0.6 holds, giving 0.9. Taking min and max keeps the clamp's bounds in
// order even for a negative spread.
float AIShootService::SpreadFor(float spread, float multiplier, int shotsCount) {
    const float shrunk = spread - kSpreadShrink * spread * static_cast<float>(shotsCount);
    const float low = std::min(kSpreadFloor * spread, spread);
    const float high = std::max(kSpreadFloor * spread, spread);
    return multiplier * std::clamp(shrunk, low, high);
}

float AIShootService::OffsetFor(float spread, int shotsCount, Engine::Random& random) {
    if (shotsCount < 1) return random.Range(-1.0f, 1.0f) < 0.0f ? -spread : spread;
    return random.Range(-spread, spread);
}

void AIShootService::DestroySpawnedProjectiles() {
    if (barrage_) barrage_->DestroySpawnedProjectiles();
}

Engine::Vector3 AIShootService::PlayerCentre() const {
    // The player's side answers: its groups' centres averaged, the army only when nobody else is left.
    PlayerController* player = player_.Get();
    return player ? player->GetCenterOfLivingUnits() : Engine::Vector3::zero();
}

Engine::Routine AIShootService::TakeTurn() {
    turnActive_ = true;
    if (CameraController* camera = camera_.Get())
        if (services_.bowfolk)
            camera->LookAt(services_.bowfolk->GetViewCenterPoint(), kCameraTime,
                           services_.bowfolk->GetViewBounds());
    co_await Volley();
    co_await Engine::WaitForSeconds{kAfterVolleyWait};
    turnActive_ = false;
}

Engine::Routine AIShootService::Volley() {
    // Returns without raising shotsCount_, so a frozen turn does not narrow the next spread.
    if (IsAllShootersFrozen()) {
        co_await Engine::WaitForSeconds{kFrozenWait};
        co_return;
    }
    co_await Engine::WaitForSeconds{kAimWait};
    Engine::World* world = services_.world;
    // Collected after the wait, so shooters destroyed during it are left out.
    std::vector<IBarrageShooter*> shooters = LiveShooters();
    if (!world || shooters.empty()) co_return;
    spreadMultiplier_ = levelTemplate_.levelSpreadMultiplier;
    const EnemyShootSettings defaults;
    const EnemyShootSettings& settings = services_.settings ? *services_.settings : defaults;

    const float spread = SpreadFor(settings.Spread, spreadMultiplier_, shotsCount_);
    const float offset = OffsetFor(spread, shotsCount_, world->random());
    lastTarget_ = PlayerCentre() + Engine::Vector3(offset, 0.0f, 0.0f);
    // Frozen shooters still count toward where the volley starts from.
    Engine::Vector3 start;
    for (IBarrageShooter* s : shooters) start = start + s->Transform().position();
    start = start * (1.0f / static_cast<float>(shooters.size()));
    const ProjectilePath path(start, lastTarget_, settings.Angle);
    // Must follow the averaging above; the barrage itself gets just the shooters able to fire.
    std::erase_if(shooters, [](IBarrageShooter* s) { return s->FreezeMoves() > 0; });

    const float speed = services_.balance ? services_.balance->EnemyProjectileSpeed : 2.0f;
    barrage_ = std::make_shared<Barrage>(*world, shooters, path, speed, 0.0f, settings.TargetsLayers,
                                         settings.GroundLayers, kTeam, levelTemplate_.enemyBarrageRange);
    barrage_->InitializeTargets();
    barrage_->Aiming();

    // Draw the bows toward the path's speed, at most for the ramp time.
    const float topPower = path.Speed() / kMaxSpeed;
    float power = 0.0f;
    float elapsed = 0.0f;
    while (power < topPower && elapsed < kAimRampSeconds) {
        for (IBarrageShooter* s : LiveShooters())
            if (s->FreezeMoves() == 0) s->SetAim(path.Angle(), power, true);
        const float dt = world->time().deltaTime();
        elapsed += dt;
        co_await Engine::WaitForEndOfFrame{};
        power += dt / kAimRampSeconds;
    }

    // This local share keeps the barrage alive while the coroutine is suspended, even if barrage_
    // is replaced.
    std::shared_ptr<Barrage> volley = barrage_;
    volley->EndAiming();
    if (services_.signalBus) services_.signalBus->Fire<Signals::EnemyShot>();
    if (services_.barrageController) co_await services_.barrageController->ShootCoroutine(volley, kTeam);
    ++shotsCount_;
}

}  // namespace Bowfolk::SideControllers::AIServices

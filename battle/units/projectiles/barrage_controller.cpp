#include "battle/units/projectiles/barrage_controller.h"

#include <algorithm>

#include "battle/units/i_battle_camera.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/ragdoll_contoller.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/routines/routine_waits.h"

namespace Bowfolk {

void BarrageController::Inject(Engine::Injector& injector) {
    world_ = injector.container().world();
    if (auto camera = injector.TryGet<IBattleCamera>()) cameraController_ = camera.get();
    if (auto limits = injector.TryGet<ViewLimits>()) {
        playerCastlePoint_ = limits->playerCastlePoint;
        furthestFeaturesViewCenterPoint_ = limits->furthestFeaturesViewCenterPoint;
    }
}

void BarrageController::Use(Engine::World& world, IBattleCamera* camera,
                            std::function<Engine::Vector3()> playerCastlePoint,
                            std::function<Engine::Vector3()> furthestFeaturesViewCenterPoint) {
    world_ = &world;
    cameraController_ = camera;
    playerCastlePoint_ = std::move(playerCastlePoint);
    furthestFeaturesViewCenterPoint_ = std::move(furthestFeaturesViewCenterPoint);
}

IBattleCamera* BarrageController::cameraController() const {
    return cameraController_.Get();
}

void BarrageController::PrepeareBarrageTargets(const Barrage& barrage, bool ebabled) {
    for (const auto& target : barrage.BarrageTargets())
        if (RagdollContoller* ragdoll = target->ragdollContoller.Get()) ragdoll->EnableColliders(ebabled);
}

Engine::Vector3 BarrageController::LockBarrage(const Engine::Vector3& lookTarget, int side) const {
    Engine::Vector3 point = lookTarget;
    if (side == 1 && playerCastlePoint_) {
        const Engine::Vector3 castle = playerCastlePoint_();
        point.x = std::max(point.x, castle.x);
        point.y = std::max(point.y, castle.y);
    } else if (side == 0) {
        point.x = std::min(point.x, featuresViewLimit_.x);
        point.y = std::min(point.y, featuresViewLimit_.y);
    }
    return point;
}

Engine::Routine BarrageController::ShootCoroutine(std::shared_ptr<Barrage> barrage, int side) {
    if (!barrage) co_return;
    PrepeareBarrageTargets(*barrage, true);
    Engine::Connection shot =
        barrage->OnProjectileShot().Subscribe([this](Projectile* p) { onProjectileShot_.Invoke(p); });
    Engine::Connection hitted =
        barrage->OnProjectileHitted().Subscribe([this](Projectile* p) { onProjectileHitted_.Invoke(p); });
    if (IBattleCamera* camera = cameraController_.Get()) camera->SetCameraZoom(1.2f, 0.5f);
    onBeginBarrage_.Invoke(*barrage, side);
    featuresViewLimit_ =
        furthestFeaturesViewCenterPoint_ ? furthestFeaturesViewCenterPoint_() : Engine::Vector3();
    for (;;) {
        if (barrage->Ended()) {
            shot.Disconnect();
            hitted.Disconnect();
            co_await Engine::WaitForSeconds{1.0f};
            onEndBarrage_.Invoke(*barrage);
            PrepeareBarrageTargets(*barrage, false);
            co_return;
        }
        barrage->Tick(world_ ? world_->time().smoothDeltaTime() : 0.0f);
        IBattleCamera* camera = cameraController_.Get();
        if (camera) {
            if (barrage->T() < 0.6f * barrage->HitTargetMinimalTime() || !barrage->IsGoingToHitTargets()) {
                camera->SetCameraZoom(1.2f, barrage->Distance(), 1.0f);
                camera->LookAt(LockBarrage(barrage->LookPoint(), side) + Engine::Vector3(0.0f, 5.0f, 0.0f),
                               0.2f, Engine::Bounds());
            } else {
                camera->LookAt(LockBarrage(barrage->TargetCenter(), side), 0.2f, barrage->TargetsBounds());
            }
        }
        onBarrage_.Invoke(*barrage);
        co_await Engine::NextFrame{};
    }
}

}  // namespace Bowfolk

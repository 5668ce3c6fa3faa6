#pragma once
#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"

namespace Bowfolk {

class Barrage;
class IBattleCamera;
class Projectile;

// Runs one volley as a timed routine: ticks it every frame, drives the battle camera from its
// tracking values (following the projectiles, then framing the targets), switches the ragdoll
// colliders of its targets on for the flight, and passes its shot and hit events on.
class BarrageController {
public:
    // The two points that bound a volley's view: the player's castle point (for the enemy's
    // volley) and the enemy's furthest view point (for the player's), as the battle scene's sides
    // give them; an empty one does not bound it.
    struct ViewLimits {
        std::function<Engine::Vector3()> playerCastlePoint;
        std::function<Engine::Vector3()> furthestFeaturesViewCenterPoint;
    };

    // The battle camera and the view limits, as the battle scene binds them (BindBarrageController).
    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(Engine::World& world, IBattleCamera* camera, std::function<Engine::Vector3()> playerCastlePoint,
             std::function<Engine::Vector3()> furthestFeaturesViewCenterPoint);

    // Runs the volley of `side` (0 the player's, 1 the enemy's) until it has ended and the camera
    // has rested 1 s of game time. The caller hosts or awaits it; the volley stays alive with it.
    [[nodiscard]] Engine::Routine ShootCoroutine(std::shared_ptr<Barrage> barrage, int side);
    // EnableColliders(ebabled) on every target of the volley that has a ragdoll controller.
    void PrepeareBarrageTargets(const Barrage& barrage, bool ebabled);
    // Keeps a camera point inside the battlefield: the enemy's volley never in front of the
    // player's castle point, the player's never beyond the enemy's furthest view point.
    Engine::Vector3 LockBarrage(const Engine::Vector3& lookTarget, int side) const;

    Engine::Event<Projectile*>& OnProjectileShot() { return onProjectileShot_; }
    Engine::Event<Projectile*>& OnProjectileHitted() { return onProjectileHitted_; }
    Engine::Event<Barrage&, int>& OnBeginBarrage() { return onBeginBarrage_; }
    Engine::Event<Barrage&>& OnBarrage() { return onBarrage_; }
    Engine::Event<Barrage&>& OnEndBarrage() { return onEndBarrage_; }
    const Engine::Vector3& featuresViewLimit() const { return featuresViewLimit_; }
    IBattleCamera* cameraController() const;

private:
    Engine::World* world_ = nullptr;
    Engine::Ref<IBattleCamera> cameraController_;
    std::function<Engine::Vector3()> playerCastlePoint_;
    std::function<Engine::Vector3()> furthestFeaturesViewCenterPoint_;
    Engine::Event<Projectile*> onProjectileShot_;
    Engine::Event<Projectile*> onProjectileHitted_;
    Engine::Event<Barrage&, int> onBeginBarrage_;
    Engine::Event<Barrage&> onBarrage_;
    Engine::Event<Barrage&> onEndBarrage_;
    Engine::Vector3 featuresViewLimit_;
};

}  // namespace Bowfolk

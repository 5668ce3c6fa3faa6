#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"

namespace Engine {
class Component;
class World;
struct PointerEventData;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class BalanceConfig;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace Bowfolk {

class Barrage;
class BarrageController;
class IBarrageShooter;
class PlayerGameplayData;
class ShootTrajectory;
class Unit;

// Turns the player's drag into the player's volley. While the player may shoot it passes the
// input panel's press, drag and release on to the aim; a release that yields a path fires a
// volley of the turn's shooters through the volley controller and, 1.5 s after the controller is
// done with it, closes the shooting turn. Before the release it keeps an aiming volley so every
// shooter holds a projectile, and it carries the tutorial's options into the next fired volley.
class PlayerShootService final : public Engine::IDisposable {
public:
    // Seconds between the volley controller's end and the end of the shooting turn.
    static constexpr float kAfterVolleyWait = 1.5f;
    static constexpr int kTeam = 0;

    void Inject(Engine::Injector& injector);
    // Outside a container; any may be null but the world (defaults for the data, speed 2).
    void Use(Engine::World& world, std::shared_ptr<BarrageController> barrageController,
             std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
             std::shared_ptr<PlayerGameplayData> gameplayData,
             std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance);

    // Raised when a volley is fired.
    Engine::Event<Barrage&> OnShoot;
    bool TurnActive = false;
    bool BlockShooting = false;
    bool Shooted = false;

    // The start of a player turn: the last volley's projectiles go back to the pool, and the aim's
    // shooter-aim event reaches the shooters. With shooters the flags open for a new volley.
    void StartTurn(ShootTrajectory* shootTrajectory, const std::vector<IBarrageShooter*>& shooters,
                   const Engine::Vector2& barrageRange);
    // A new aiming volley on `path`: every unfrozen shooter holds one projectile.
    void PrepareArrow(const ProjectilePath& path, const std::vector<IBarrageShooter*>& shooters);
    // Ends the current aiming: held projectiles go back to the pool.
    void ChangeArrows();

    // --- input panel, screen pixels with y up
    void OnBeginDrag(const Engine::Vector2& position);
    void OnDrag(const Engine::Vector2& position);
    void OnEndDrag(const Engine::Vector2& position);
    void OnBeginDrag(const Engine::PointerEventData& eventData);
    void OnDrag(const Engine::PointerEventData& eventData);
    void OnEndDrag(const Engine::PointerEventData& eventData);

    // Every shooter that still exists follows the aim; power is 0 to 1.
    void SetAim(float angle, float power, bool sound);
    // The shoot routine's end: the aim no longer reaches the shooters, the turn closes.
    void EndTurn();
    // The shooting turn is cancelled: aiming ended, routine stopped, every flag false.
    void Cleanup();
    // As Cleanup, but a volley in flight finishes.
    void CleanupForEndGame();
    void Dispose() override;

    void SetShooters(const std::vector<IBarrageShooter*>& shooters);
    void SetCustomBarrageRange(const Engine::Vector2& barrageRange) { barrageRange_ = barrageRange; }
    // The next fired volley must hit; only the given units that exist, are active and alive count.
    void SetGuaranteedHit(const std::vector<Unit*>& targets);
    void SetTutorialBombSpread(int bombCount);
    void SetTutorialBombFixedPositions(const std::vector<Engine::Vector3>& positions) {
        tutorialFixedPositions_ = positions;
    }

    const Engine::Vector2& BarrageRange() const { return barrageRange_; }
    Barrage* CurrentBarrage() const { return barrage_.get(); }
    // The turn's shooters that still exist.
    std::vector<IBarrageShooter*> shooters() const;
    bool guaranteedHit() const { return guaranteedHit_; }
    bool shootRoutineRunning() const { return shootCoroutine_.IsRunning(); }
    ShootTrajectory* shootTrajectory() const { return shootTrajectory_.Get(); }

private:
    // A shooter that is a scene component reads as missing once destroyed.
    struct ShooterRef {
        IBarrageShooter* shooter = nullptr;
        Engine::Ref<Engine::Component> component;
        bool isComponent = false;
        IBarrageShooter* Get() const { return !isComponent || component ? shooter : nullptr; }
    };

    std::shared_ptr<Barrage> MakeBarrage(const std::vector<IBarrageShooter*>& shooters,
                                         const ProjectilePath& path) const;
    void Release(std::optional<ProjectilePath> path);
    void StopShootRoutine();
    Engine::Routine ShootRoutine(std::shared_ptr<Barrage> barrage);

    Engine::World* world_ = nullptr;
    std::shared_ptr<BarrageController> barrageController_;
    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<PlayerGameplayData> gameplayData_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    Engine::Ref<ShootTrajectory> shootTrajectory_;
    Engine::Connection setAim_;
    std::vector<ShooterRef> shooters_;
    std::shared_ptr<Barrage> barrage_;
    Engine::Vector2 barrageRange_;
    Engine::Coroutine shootCoroutine_;
    bool guaranteedHit_ = false;
    bool tutorialBombSpread_ = false;
    int tutorialBombCount_ = 0;
    std::optional<std::vector<Engine::Vector3>> tutorialFixedPositions_;
    std::optional<std::vector<Engine::Ref<Unit>>> guaranteedTargets_;
};

}  // namespace Bowfolk

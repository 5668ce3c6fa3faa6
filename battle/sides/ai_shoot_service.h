#pragma once
#include <memory>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"
#include "persistence/game_configs/level_template.h"

namespace Engine {
class Random;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class BalanceConfig;
}

namespace Bowfolk {
class AIBowfolkService;
class Barrage;
class BarrageController;
class CameraController;
class EnemyShootSettings;
class IBarrageShooter;
class LevelContent;
class PlayerController;
}  // namespace Bowfolk

namespace Bowfolk::SideControllers::AIServices {

// Plays the enemy's volley of one turn: aims at the player's living units, spoiled by a spread
// that narrows with every volley of the battle, draws the shooters' bows along one path from
// their middle and hands the volley to the volley runner. One per battle scene.
class AIShootService {
public:
    using LevelTemplate = Levels::Configs::LevelTemplate;

    static constexpr float kAimWait = 1.0f;
    static constexpr float kFrozenWait = 0.5f;
    static constexpr float kAfterVolleyWait = 0.5f;
    static constexpr float kCameraTime = 0.15f;
    static constexpr float kSpreadShrink = 0.1f;
    static constexpr float kSpreadFloor = 0.3f;
    static constexpr float kMaxSpeed = 30.0f;
    static constexpr float kAimRampSeconds = 0.5f;
    static constexpr int kTeam = 1;

    void Inject(Engine::Injector& injector);
    // Outside a container.
    struct Services {
        Engine::World* world = nullptr;
        CameraController* camera = nullptr;
        PlayerController* player = nullptr;
        std::shared_ptr<BarrageController> barrageController;
        std::shared_ptr<AIBowfolkService> bowfolk;
        std::shared_ptr<Engine::SignalBus> signalBus;
        std::shared_ptr<const EnemyShootSettings> settings;
        std::shared_ptr<const Thornvale::Bowfolk::BalanceConfig> balance;
    };
    void Use(Services services);

    void Setup(LevelContent* levelContent, const LevelTemplate& levelTemplate);
    // The shooters of the next turn; one that is a scene component and is destroyed meanwhile
    // reads as gone.
    void SetShooters(const std::vector<IBarrageShooter*>& shooters);
    // The whole enemy volley of one turn; TurnActive holds until it has ended.
    [[nodiscard]] Engine::Routine TakeTurn();
    // The last volley's projectiles still lying about go back to the pool.
    void DestroySpawnedProjectiles();
    // Every shooter is frozen (true for none).
    bool IsAllShootersFrozen() const;

    // The half-width of the aim's spread after `shotsCount` volleys: a tenth of `spread` less
    // per volley, never under three tenths, times the level's multiplier.
    static float SpreadFor(float spread, float multiplier, int shotsCount);
    // The aim's offset along x: the first volley the full spread to one side, later ones anywhere
    // inside it.
    static float OffsetFor(float spread, int shotsCount, Engine::Random& random);

    bool TurnActive() const { return turnActive_; }
    int shotsCount() const { return shotsCount_; }
    float spreadMultiplier() const { return spreadMultiplier_; }
    const std::shared_ptr<Barrage>& barrage() const { return barrage_; }
    // The point the last volley aimed at (before the volley's own target search).
    const Engine::Vector3& lastTarget() const { return lastTarget_; }

private:
    struct Shooter {
        IBarrageShooter* shooter = nullptr;
        Engine::Ref<Engine::Component> component;
        bool isComponent = false;
    };
    Engine::Routine Volley();
    std::vector<IBarrageShooter*> LiveShooters() const;
    // The middle of the player's living units; the origin when none lives.
    Engine::Vector3 PlayerCentre() const;

    Services services_;
    Engine::Ref<CameraController> camera_;
    Engine::Ref<PlayerController> player_;
    std::vector<Shooter> shooters_;
    std::shared_ptr<Barrage> barrage_;
    Engine::Ref<LevelContent> levelContent_;
    LevelTemplate levelTemplate_;
    float spreadMultiplier_ = 1.0f;
    int shotsCount_ = 0;
    bool turnActive_ = false;
    Engine::Vector3 lastTarget_;
};

}  // namespace Bowfolk::SideControllers::AIServices

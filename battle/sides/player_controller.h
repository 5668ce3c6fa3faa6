#pragma once
#include <array>
#include <memory>
#include <vector>

#include "battle/sides/i_units_owner.h"
#include "battle/sides/side_controller.h"
#include "battle/units/i_ability_side.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "framework/game/signal_payloads.h"

namespace Engine {
class SignalBus;
}

namespace Bowfolk {

class CameraController;
class Castle;
class CastleUnitSpawner;
class DynamicConstruction;
class GodUnitsService;
class IBarrageShooter;
class PlayerArmyService;
class PlayerBowfolkService;
class PlayerHeroesService;
class PlayerShootService;
class ShootTrajectory;
namespace SideControllers {
class PowerData;
}

// The player's side of a battle: binds the player's castle to the services that own the player's
// units, gathers their shooters for each volley, relays the aim's events while the player's turn
// lasts, marches the army after the volley, counts the player's units and health, and tells the
// level when the player has lost. Its units are the archers, the heroes, the army and the god
// units: every count, total and the end-of-game test sums all four.
class PlayerController final : public SideController, public IUnitsOwner, public IAbilitySide {
    BOWFOLK_COMPONENT(PlayerController)

public:
    // The castle point sits this far above the castle's position.
    static constexpr float kCastlePointHeight = 10.0f;
    static constexpr float kTurnCameraTime = 0.35f;
    static constexpr float kTurnCameraZoom = 0.3f;
    static constexpr float kArmyMarchDelay = 0.5f;

    // Relayed from the aim while the player's turn lasts.
    Engine::Event<> OnStartAim;
    // The aim's angle and power (0 to 1) while the player drags.
    Engine::Event<float, float> UpdateAim;
    // The player released a shot.
    Engine::Event<const ShotData&> EndAim;
    // The last archer unit died (raised before the end-of-game test).
    Engine::Event<> OnAllBowfolkDie;
    Engine::Event<> OnStopTurn;
    Engine::Event<> OnContinueTurn;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the services and the aim; any may be null.
    void Use(std::shared_ptr<PlayerBowfolkService> bowfolk, std::shared_ptr<PlayerShootService> shootService,
             ShootTrajectory* shootTrajectory,
             std::shared_ptr<SideControllers::PowerData> powerData = nullptr);
    // Outside a container (tests): the army's service; may be null.
    void UseArmy(std::shared_ptr<PlayerArmyService> army);
    // Outside a container (tests): the heroes' and god units' services; either may be null.
    void UseHeroesAndGods(std::shared_ptr<PlayerHeroesService> heroes, std::shared_ptr<GodUnitsService> gods);

    // --- set-up, called by the level
    void SetupController(const LevelTemplate& levelTemplate) override;
    // Destroys what an earlier battle left under the four unit parents, last child first.
    void CleanupUnits();
    // Binds the player's castle content.
    void Setup(LevelContent* levelContent);
    // Shows or hides the castle and everything standing on it.
    void SetCastleVisual(bool value);
    // The army's march target, and the aim's base at the centre of the player's units.
    void StartLevel();
    // Sets `_gameEnded`, stops the running turn, lets a volley in flight finish and stops the
    // armies' camera.
    void EndGame();
    // Sums the services' power into the battle's power data (the enemy is balanced against it),
    // recounts health from the services' maxima and raises OnUnitsStateChanged.
    void UpdateStats();
    // God boosts and gear level anew on every unit, then UpdateStats.
    void UpdateUnitsPower();
    // The gear level on every unit, then UpdateStats.
    void SetUnitsGearLevel(int level);
    // The units' summed power (archers, heroes, army and god units).
    float Power() const;
    // The archer slots of the castle's active modules; none without a castle or spawner.
    int GetUnitMaxCount() const;

    // --- the turn
    void StartTurn() override;
    void BeginTurn() override;
    void EndTurn() override;
    void SetupObjectsForTurn(bool turn) override;
    std::vector<Unit*> GetUnits() override;
    // The turn's shooters in volley order, also handed to the shoot service.
    std::vector<IBarrageShooter*> CollectShooters() override;
    const std::vector<IBarrageShooter*>& Shooters() const { return shooters_; }
    void StopTurn() override;
    void ContinueTurn() override;
    void BlockShooting(bool value);
    void CancelShootTurn();

    // --- units
    std::vector<Unit*> GetArcherUnits() const;
    // The army's warriors; none without the army's service.
    std::vector<Unit*> GetArmyUnits() const;
    // The god units that still exist; none without their service.
    std::vector<Unit*> GetGodUnits() const;
    // The heroes in build order; none without their service.
    std::vector<DynamicConstruction*> DynamicConstructions() const;
    PlayerHeroesService* HeroesService() const { return heroes_.get(); }
    GodUnitsService* GodsService() const { return gods_.get(); }
    PlayerArmyService* ArmyService() const { return army_.get(); }
    bool HasArmyService() const override { return army_ != nullptr; }
    // A group for the army; nothing without the army's service.
    void AddBattleGroup(const Armies::SpawnGroupInfo& groupInfo) override;
    // The army's turn alone, then the end of the turn (a development aid).
    void ArmyTurnDebug();
    // The mean of the group centres of archers, heroes and god units that have any; else the
    // army's centre; else zero.
    Engine::Vector3 GetCenterOfLivingUnits() const;

    // --- tutorial hooks
    void SetTutorialTrajectory();
    void ShowCorrectTrajectoryToPoint(const Engine::Vector3& point, bool hideGhostTrajectory);
    void HideCorrectTrajectory();
    void SetArrowDamageBoost(int boostPercent);
    void SetGuaranteedHit(const std::vector<Unit*>& targets);
    void SetTutorialBombSpread(int bombCount);
    void SetTutorialBombFixedPositions(const std::vector<Engine::Vector3>& positions);
    void SetCustomBarrageRange(const Engine::Vector2& /*range*/) {}

    // --- camera framing
    // The castle's position raised by kCastlePointHeight; the side's own position without a castle.
    Engine::Vector3 CastlePoint() const;
    // The castle's box; empty without a castle.
    Engine::Bounds CastleBounds() const;
    float HeightDiff() const { return 0.0f; }
    void SetMaxZoom();
    void SetMinZoom();

    // --- IUnitsOwner
    Engine::Event<>& OnUnitsStateChanged() override { return onUnitsStateChanged_; }
    int TotalUnitCount() const override { return totalUnitCount_; }
    int CurrentUnitCount() const override;
    float MaxHealth() const override { return maxHealth_; }
    float Health() const override { return currentHealth_; }
    // One freeze tick for the archer units and the god units.
    void FreezeTick() override;

    Engine::GameObject* Castle() const;
    // The castle component of the bound content; null without one.
    Bowfolk::Castle* PlayerCastle() const;
    ShootTrajectory* shootTrajectory() const { return shootTrajectory_.Get(); }
    bool gameEnded() const { return gameEnded_; }
    Engine::GameObject* PlayerUnitsParent() const { return parents_[0].Get(); }
    Engine::GameObject* HeroesUnitsParent() const { return parents_[1].Get(); }
    Engine::GameObject* ArmyUnitsParent() const { return parents_[2].Get(); }
    Engine::GameObject* GodUnitsParent() const { return parents_[3].Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    int HeroesCount() const;
    int ArmyUnitsCount() const;
    int GodUnitsCount() const;
    // The four services' totals, summed.
    int SumTotalUnitCount() const;
    bool HasLost() const;
    void CalculateStates();
    void CheckEndGame();
    void AttachRelays();
    void DetachRelays();
    void OnTrajectoryEndAim(const ShotData& shotData);
    Engine::Routine TurnRoutine();
    // The army marches (or fights) alone, then the turn ends.
    Engine::Routine ArmyOnlyTurnRoutine();
    Engine::Routine EndTurnNextFrame();
    Engine::Routine CheckEndGameRoutine();

    CameraController* camera() const;

    Engine::Ref<CameraController> camera_;
    Engine::Ref<CastleUnitSpawner> spawner_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<PlayerBowfolkService> bowfolk_;
    std::shared_ptr<PlayerShootService> shootService_;
    std::shared_ptr<PlayerArmyService> army_;
    std::shared_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<GodUnitsService> gods_;
    std::shared_ptr<SideControllers::PowerData> powerData_;
    Engine::Ref<ShootTrajectory> shootTrajectory_;
    // Recount and end-of-game subscriptions; they go with this object.
    Engine::ConnectionSet serviceConnections_;
    // A hero built mid-turn joins the shooters at once.
    Engine::Connection heroBuilt_;
    // The relays to the aim, from StartTurn to EndTurn.
    Engine::ConnectionSet relays_;
    std::array<Engine::Ref<Engine::GameObject>, 4> parents_;
    std::vector<IBarrageShooter*> shooters_;
    Engine::Coroutine turnCoroutine_;
    Engine::Event<> onUnitsStateChanged_;
    bool gameEnded_ = false;
    int totalUnitCount_ = 0;
    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
};

}  // namespace Bowfolk

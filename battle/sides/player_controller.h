#pragma once
#include <array>
#include <memory>
#include <vector>

#include "battle/sides/i_units_owner.h"
#include "battle/sides/side_controller.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "framework/game/signal_payloads.h"

namespace Bowfolk {

class CameraController;
class Castle;
class CastleUnitSpawner;
class PlayerBowfolkService;

// The player's side of a battle: binds the player's castle content, runs the player's turns and
// counts the player's units. The units, heroes, army and god units join it with their own
// services; until then a turn gathers no shooters and, with no army either, stays open once
// OnTurn is raised, as a side with nothing to act with does.
class PlayerController final : public SideController, public IUnitsOwner {
    BOWFOLK_COMPONENT(PlayerController)

public:
    // The castle point sits this far above the castle's position.
    static constexpr float kCastlePointHeight = 10.0f;

    // Relayed from the aim while the player's turn lasts.
    Engine::Event<> OnStartAim;
    // The aim's angle and power (0 to 1) while the player drags.
    Engine::Event<float, float> UpdateAim;
    // The player released a shot.
    Engine::Event<const ShotData&> EndAim;
    Engine::Event<> OnAllBowfolkDie;
    Engine::Event<> OnStopTurn;
    Engine::Event<> OnContinueTurn;

    void Inject(Engine::Injector& injector) override;

    // --- set-up, called by the level
    void SetupController(const LevelTemplate& levelTemplate) override;
    // Destroys what an earlier battle left under the four unit parents, last child first.
    void CleanupUnits();
    // Binds the player's castle content.
    void Setup(LevelContent* levelContent);
    // Shows or hides the castle and everything standing on it.
    void SetCastleVisual(bool value);
    void StartLevel();
    // Sets `_gameEnded` and stops the running turn.
    void EndGame();
    // Recounts power and health and raises OnUnitsStateChanged.
    void UpdateStats();
    // The archer slots of the castle's active modules; none without a castle or spawner.
    int GetUnitMaxCount() const;

    // --- the turn
    void StartTurn() override;
    void BeginTurn() override;
    void EndTurn() override;
    void SetupObjectsForTurn(bool turn) override;
    std::vector<Unit*> GetUnits() override;

    // --- camera framing
    // The castle's position raised by kCastlePointHeight; the side's own position without a castle.
    Engine::Vector3 CastlePoint() const;
    // The castle's box; empty without a castle.
    Engine::Bounds CastleBounds() const;
    void SetMaxZoom();
    void SetMinZoom();

    // --- IUnitsOwner
    Engine::Event<>& OnUnitsStateChanged() override { return onUnitsStateChanged_; }
    int TotalUnitCount() const override { return totalUnitCount_; }
    int CurrentUnitCount() const override;
    float MaxHealth() const override { return maxHealth_; }
    float Health() const override { return currentHealth_; }
    void FreezeTick() override {}

    Engine::GameObject* Castle() const;
    // The castle component of the bound content; null without one.
    Bowfolk::Castle* PlayerCastle() const;
    bool gameEnded() const { return gameEnded_; }
    Engine::GameObject* PlayerUnitsParent() const { return parents_[0].Get(); }
    Engine::GameObject* HeroesUnitsParent() const { return parents_[1].Get(); }
    Engine::GameObject* ArmyUnitsParent() const { return parents_[2].Get(); }
    Engine::GameObject* GodUnitsParent() const { return parents_[3].Get(); }

protected:
    void Awake() override;

private:
    Engine::Routine TurnRoutine();

    CameraController* camera() const;

    Engine::Ref<CameraController> camera_;
    Engine::Ref<CastleUnitSpawner> spawner_;
    std::shared_ptr<PlayerBowfolkService> bowfolk_;
    Engine::Connection bowfolkChanged_;
    std::array<Engine::Ref<Engine::GameObject>, 4> parents_;
    Engine::Coroutine turnCoroutine_;
    Engine::Event<> onUnitsStateChanged_;
    bool gameEnded_ = false;
    int totalUnitCount_ = 0;
    float maxHealth_ = 0.0f;
    float currentHealth_ = 0.0f;
};

}  // namespace Bowfolk

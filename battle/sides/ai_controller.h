#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/sides/i_units_owner.h"
#include "battle/sides/side_controller.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class AIBowfolkService;
class CameraController;
class Ground;
class GroundSegment;
class TutorialsSettings;
namespace Loader {
class ContentLoader;
}

// The enemy's side of a battle: loads the level's enemy castle content, stands it on the ground
// further from the player as levels advance, plays the enemy's turns and answers the camera's
// questions about where the enemy stands. The enemy's archer units, army and volley join it with
// their own services; until then its castle is what the camera frames, and a turn, with nothing
// to act with, stays open once OnTurn is raised.
class AIController final : public SideController, public IUnitsOwner {
    BOWFOLK_COMPONENT(AIController)

public:
    static constexpr float kCastlePointHeight = 10.0f;
    // The enemy's castle stands at its template's far end from this level id on.
    static constexpr int kLevelsToFarthestCastle = 20;

    Engine::Event<> OnStartSecondWave;

    void Inject(Engine::Injector& injector) override;

    // Keeps the template, names the level's enemy castle (the tutorial's on level 0) and asks the
    // content loader for it; loaded content is placed at once, before this returns. Content that
    // does not load is one error line, and the side stays without a castle.
    void SetupController(const LevelTemplate& levelTemplate) override;
    // Called by the level when play starts: the enemy army registers for the battle.
    void StartLevel() {}
    // Sets `_gameEnded` and stops every routine the side runs.
    void EndGame();
    // The enemy's power against the player's, with the archer units.
    void SetBalance(float /*powerMultiplier*/) {}

    // --- the turn
    void StartTurn() override;
    void EndTurn() override;
    std::vector<Unit*> GetUnits() override;
    // Its archers and castle let the enemy's own volley through while its turn lasts.
    void SetupObjectsForTurn(bool turn) override;

    // --- views for the camera and the level, in world space
    Engine::Vector3 GetCastleViewCenterPoint() const;
    Engine::Bounds GetCastleViewBounds() const;
    Engine::Vector3 GetArmyViewCenterPoint() const { return Engine::Vector3::zero(); }
    Engine::Bounds GetArmyViewBounds() const { return {}; }
    // The castle until the enemy's archer units and army stand on the field.
    Engine::Vector3 GetActiveFeaturesViewCenterPoint() const;
    Engine::Bounds GetActiveFeaturesViewBounds() const;
    Engine::Vector3 GetFurthestFeaturesViewCenterPoint() const;
    bool HasEnemyCastle() const;

    // The share of the enemy's health already taken; 0 while it has no health to take.
    float GetProgress() const;

    // --- IUnitsOwner
    Engine::Event<>& OnUnitsStateChanged() override { return onUnitsStateChanged_; }
    int TotalUnitCount() const override;
    int CurrentUnitCount() const override;
    float MaxHealth() const override;
    float Health() const override;
    void FreezeTick() override {}

    const std::string& CurrentCastleId() const { return currentCastleId_; }
    const Engine::Bounds& LevelBounds() const { return levelBounds_; }
    // The ground piece the content stands on; null before it is placed or when none fitted.
    GroundSegment* currentSegment() const;
    bool gameEnded() const { return gameEnded_; }
    float castleStartX() const { return castleStartX_; }
    float castleEndX() const { return castleEndX_; }
    float castleRandX() const { return castleRandX_; }

private:
    void OnContentLoaded(const std::string& id, Engine::GameObject* loaded);
    Engine::GameObject* Castle() const;

    Engine::Ref<Ground> ground_;
    std::shared_ptr<Loader::ContentLoader> contentLoader_;
    std::shared_ptr<TutorialsSettings> tutorialsSettings_;
    std::shared_ptr<AIBowfolkService> bowfolk_;
    Engine::Connection bowfolkChanged_;
    Engine::Ref<GroundSegment> currentSegment_;
    Engine::Event<> onUnitsStateChanged_;
    std::string currentCastleId_;
    Engine::Bounds levelBounds_;
    float castleStartX_ = 0.0f;
    float castleEndX_ = 0.0f;
    float castleRandX_ = 0.0f;
    bool gameEnded_ = false;
};

}  // namespace Bowfolk

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/sides/i_units_owner.h"
#include "battle/sides/side_controller.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class AIArmyService;
class AIBowfolkService;
class CameraController;
class Chest;
class HeroCage;
class IHeroCageService;
class PlayerAbility;
class PlayerAbilityCollection;
class Ground;
class GroundSegment;
class TutorialsSettings;
namespace Loader {
class ContentLoader;
}
namespace SideControllers {
class PowerData;
namespace AIServices {
class AIShootService;
}
}  // namespace SideControllers
}  // namespace Bowfolk
namespace Thornvale::Bowfolk {
class AbilitiesConfig;
class BalanceConfig;
namespace Save {
class BalanceSave;
class GameProgressSave;
class GameStagesSave;
}  // namespace Save
}  // namespace Thornvale::Bowfolk

namespace Bowfolk {

// The enemy's side of a battle: loads the level's enemy castle content, stands it on the ground
// further from the player as levels advance, balances its archers' and army's power against the
// player's, plays the enemy's turns (the volley, then the army's march), brings a two-wave level's
// castle up once its army has fallen, reports its loss when nothing is left and answers the
// camera's questions about where the enemy stands.
class AIController final : public SideController, public IUnitsOwner {
    BOWFOLK_COMPONENT(AIController)

public:
    static constexpr float kCastlePointHeight = 10.0f;
    // The enemy's castle stands at its template's far end from this level id on.
    static constexpr int kLevelsToFarthestCastle = 20;
    static constexpr float kLevelStartDelay = 0.1f;
    static constexpr float kFreezeTickDelay = 0.5f;
    // Between the volley's end and the army's march.
    static constexpr float kArmyTurnDelay = 0.5f;
    // A second wave: the camera turns to the castle after this, and gets there in kRevealCameraTime.
    static constexpr float kRevealCameraDelay = 1.0f;
    static constexpr float kRevealCameraTime = 0.15f;

    Engine::Event<> OnStartSecondWave;

    void Inject(Engine::Injector& injector) override;

    // Keeps the template, names the level's enemy castle (the tutorial's on level 0) and asks the
    // content loader for it; loaded content is placed at once, before this returns. Content that
    // does not load is one error line, and the side stays without a castle.
    void SetupController(const LevelTemplate& levelTemplate) override;
    // Called by the level when play starts: the enemy army registers for the battle.
    void StartLevel();
    // Sets `_gameEnded` and stops every routine the side runs.
    void EndGame();
    // Shares the level's difficulty times the player's cached power out over the enemy's units by
    // power weight and sets the shown enemy power. Weights summing to 0 give every unit the least
    // stats; the shown power is set all the same.
    void SetBalance(float powerMultiplier);
    // Lose() once the enemy has no archer unit left (hidden ones count) and no army. A second
    // report of the same fall is harmless: the level decides a battle once.
    void CheckEndGame();
    // After the army's fall: a two-wave level whose castle is still hidden brings it up.
    void CheckGameState();
    // Stops the army's camera, pauses the enemy's volley and reveals the castle in real time:
    // the camera turns to it, the castle comes up, then OnStartSecondWave.
    void ActivateSublevel();
    // The army's castle targets anew.
    void RefreshCastleTargets();
    // Recounts units and health from the services and raises OnUnitsStateChanged.
    void CalculateStates();

    // --- the booster chest and the hero cage, placed once the content stands
    // Stands a chest left of the enemy content on its ground piece, at a point drawn from the
    // world's generator, with the level's ability or a random fresh one, and records that ability
    // as offered. Nothing when a chest was opened since the last win or the level has none; a
    // placement that cannot be made (no ground piece, a chest template that is not wider than
    // zero, no ability to give) is one line in the log and no chest.
    void ChestSpawn();
    // An unlocked ability not yet offered in this cycle, drawn from the world's generator; when
    // all have been offered the cycle starts again. Null (with one error line) when nothing is
    // unlocked at the current level.
    std::shared_ptr<PlayerAbility> GetRandomAbility();
    // Stands the hero cage at the right end of the content's ground piece when the cage service
    // says one is due here; without a ground piece, one error line and no cage.
    void CageSpawn();
    // Outside a container (tests): the saves, the abilities, their unlock levels and the cage
    // service the placements use; any may be null.
    void UsePlacement(std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages,
                      std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> progress,
                      std::shared_ptr<PlayerAbilityCollection> abilities,
                      std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> abilitiesConfig,
                      std::shared_ptr<IHeroCageService> heroCages);
    // The placed chest and cage; null before placement, without one, or once gone.
    Chest* chest() const;
    HeroCage* heroCage() const;
    const std::string& chestTemplate() const { return chestTemplate_; }
    void SetChestTemplate(std::string name) { chestTemplate_ = std::move(name); }
    void SetHeroCageTemplate(std::string name) { heroCageTemplate_ = std::move(name); }

    void Visit(Engine::FieldVisitor& v) override;

    // --- the turn
    void StartTurn() override;
    void BeginTurn() override;
    void EndTurn() override;
    // The archer units, then the army's warriors.
    std::vector<Unit*> GetUnits() override;
    std::vector<Unit*> GetArcherUnits() const;
    std::vector<Unit*> GetArmyUnits() const;
    // Its archers and castle let the enemy's own volley through while its turn lasts.
    void SetupObjectsForTurn(bool turn) override;

    // --- views for the camera and the level, in world space
    Engine::Vector3 GetCastleViewCenterPoint() const;
    Engine::Bounds GetCastleViewBounds() const;
    // The army's centre and box; zero without a living group.
    Engine::Vector3 GetArmyViewCenterPoint() const;
    Engine::Bounds GetArmyViewBounds() const;
    // Where the enemy still fights: a two-wave level's army first, then the castle and the army
    // (their midpoint), the army once the archers are gone, the origin with nothing left.
    Engine::Vector3 GetActiveFeaturesViewCenterPoint() const;
    Engine::Bounds GetActiveFeaturesViewBounds() const;
    Engine::Vector3 GetFurthestFeaturesViewCenterPoint() const;
    bool HasEnemyCastle() const;
    // The first wave of a two-wave level: the content standing now is a sub-level.
    bool IsSubLevel() const;

    // The share of the enemy's health already taken, in 0 .. 1; 0 while it has no health to take.
    float GetProgress() const;
    // The share of `health` gone from `maxHealth`: 0 when there is none to take, else clamped.
    static float ProgressOf(float health, float maxHealth);

    // --- IUnitsOwner
    Engine::Event<>& OnUnitsStateChanged() override { return onUnitsStateChanged_; }
    int TotalUnitCount() const override { return totalUnitCount_; }
    int CurrentUnitCount() const override { return currentUnitCount_; }
    float MaxHealth() const override { return maxHealth_; }
    float Health() const override { return health_; }
    // Not used on this side: the enemy ticks its frozen units in its own turn set-up.
    void FreezeTick() override {}

    const std::string& CurrentCastleId() const { return currentCastleId_; }
    const Engine::Bounds& LevelBounds() const { return levelBounds_; }
    // The ground piece the content stands on; null before it is placed or when none fitted.
    GroundSegment* currentSegment() const;
    bool gameEnded() const { return gameEnded_; }
    float castleStartX() const { return castleStartX_; }
    float castleEndX() const { return castleEndX_; }
    float castleRandX() const { return castleRandX_; }
    bool bowfolkIsHide() const { return bowfolkIsHide_; }
    bool turnOnPause() const { return turnOnPause_; }
    SideControllers::AIServices::AIShootService* shootService() const { return shoot_.get(); }
    AIArmyService* armyService() const { return army_.get(); }
    // The enemy content's castle object; null for an army-only content.
    Engine::GameObject* Castle() const;
    Engine::Coroutine turnCoroutine() const { return turnCoroutine_; }

private:
    void OnContentLoaded(const std::string& id, Engine::GameObject* loaded);
    bool ArcherUnitsLeft() const;
    bool ArmyHasLivingUnits() const;
    Engine::Routine LevelStartRoutine();
    Engine::Routine TurnRoutine();
    Engine::Routine ArmyOnlyRoutine();
    Engine::Routine SecondWaveRoutine();
    Engine::Routine FreezeTickRoutine();
    int CurrentLevelId() const;
    // The chest template's x scale, the step of the chest's candidate points; 0 when unreadable.
    float ChestTemplateStep() const;
    Engine::GameObject* PlaceTemplate(const std::string& name, const Engine::Vector3& at);
    // The services' turn set-up, with the frozen units' count-down on the side's own turn.
    void SetupForTurn(bool turn);

    Engine::Ref<Ground> ground_;
    std::shared_ptr<Loader::ContentLoader> contentLoader_;
    std::shared_ptr<TutorialsSettings> tutorialsSettings_;
    std::shared_ptr<AIBowfolkService> bowfolk_;
    std::shared_ptr<AIArmyService> army_;
    Engine::Ref<CameraController> camera_;
    std::shared_ptr<SideControllers::AIServices::AIShootService> shoot_;
    std::shared_ptr<SideControllers::PowerData> powerData_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balanceSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stagesSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> progressSave_;
    std::shared_ptr<PlayerAbilityCollection> abilities_;
    std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> abilitiesConfig_;
    std::shared_ptr<IHeroCageService> heroCages_;
    std::string chestTemplate_;
    std::string heroCageTemplate_;
    Engine::Ref<Chest> chest_;
    Engine::Ref<HeroCage> heroCage_;
    Engine::Connection bowfolkChanged_;
    Engine::Connection bowfolkAllDie_;
    Engine::ConnectionSet armyConnections_;
    Engine::Coroutine turnCoroutine_;
    Engine::Ref<GroundSegment> currentSegment_;
    Engine::Event<> onUnitsStateChanged_;
    std::string currentCastleId_;
    Engine::Bounds levelBounds_;
    float castleStartX_ = 0.0f;
    float castleEndX_ = 0.0f;
    float castleRandX_ = 0.0f;
    bool gameEnded_ = false;
    bool bowfolkIsHide_ = false;
    bool turnOnPause_ = false;
    int totalUnitCount_ = 0;
    int currentUnitCount_ = 0;
    float maxHealth_ = 0.0f;
    float health_ = 0.0f;
};

}  // namespace Bowfolk

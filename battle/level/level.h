#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/i_battle_level.h"
#include "economy/contracts/money.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owned.h"
#include "engine/routines/routine.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "framework/commands/mono_provided.h"
#include "framework/game/signal_enums.h"
#include "framework/game/signal_payloads.h"
#include "framework/ui/i_level_starter.h"
#include "persistence/game_configs/level_template.h"

namespace Engine {
class Prefs;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
class DebugConfig;
namespace Save {
class AdsSave;
class BalanceSave;
class EconomySave;
class GameProgressSave;
class GameStagesSave;
class GodsSave;
}  // namespace Save
}  // namespace Thornvale::Bowfolk
namespace Bowfolk {
class MusicController;
class ISkinsService;
}  // namespace Bowfolk
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IBackpack;
class IWallet;
}  // namespace Thornvale::Wallet

namespace Bowfolk {

class AIController;
class CameraController;
class Ground;
class IAdvertiser;
class IDailyRewards;
class IFeatureUnlockService;
class IGodLevelRewardService;
class IHeroCageService;
class IHeroManager;
class IMenuTutorialService;
class PlayerBowfolkService;
class IProposalController;
class ISlingshotTicketsGrantService;
class IStatuesManager;
class LevelContent;
class LevelController;
class LevelPack;
class LevelService;
class PeekSettings;
class PlayerCastleHolder;
class PlayerController;
class Theme;
class ThemeHolder;
class UnitArchetype;
namespace Loader {
class ContentLoader;
}
namespace Presentation {
class LevelPresentationController;
}
namespace SideControllers {
class PowerData;
}

// Runs one battle scene from set-up to result. It looks up the level being played, dresses the
// scene in its land's look, lays the ground from the level's seed, puts up both castles, shows the
// menu first or goes straight into the fight, flies the opening camera, and then alternates turns
// until one side has nothing left. A retry reloads the scene, so each attempt gets its own Level.
class Level final : public Thornvale::Core::MonoProvided<Level>,
                    public Thornvale::UI::ILevelStarter,
                    public IBattleLevel {
    BOWFOLK_COMPONENT(Level)

public:
    using LevelTemplate = Levels::Configs::LevelTemplate;
    using LevelState = Signals::LevelState;

    // The start camera pass: the enemy is shown this long after play starts, the camera lingers
    // there, comes back, and the player's first turn follows the pause.
    static constexpr float kStartLookAtEnemyDelay = 0.5f;
    static constexpr float kStartEnemyViewSeconds = 2.0f;
    static constexpr float kStartBackToPlayerPause = 0.75f;
    static constexpr float kStartCameraMoveTime = 0.5f;
    // The first turn begins this long (game time) after StartLevel.
    static constexpr float kFirstTurnDelay =
        kStartLookAtEnemyDelay + kStartEnemyViewSeconds + kStartBackToPlayerPause;

    // --- events the level controller and the screens listen to
    Engine::Event<> OnLevelStarted;
    Engine::Event<>& LevelStarted() override { return OnLevelStarted; }
    Engine::Event<> OnLevelCompleted;
    Engine::Event<> OnLevelFailed;
    Engine::Event<const std::string&> OnLevelRestarted;
    Engine::Event<int> OnMoneyForKillAdded;
    Engine::Event<> OnPeekEnemyStart;
    Engine::Event<> OnPeekEnemyEnd;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // --- the level's position, read once on creation
    int LevelId() const override { return levelId_; }
    int LevelsCount() const { return levelsCount_; }
    int LevelInPack() const override { return levelInPack_; }
    int PackId() const override { return packId_; }
    const std::vector<std::string>* EnemyCastles() const override;
    // The pack PackId and the one after it, wrapped over the collection; null without packs.
    LevelPack* Pack() const { return pack_; }
    LevelPack* NextPack() const { return nextPack_; }

    // --- battle state
    Theme* theme() const;
    // The archetype the player's archer units are made from; null without an armament skin.
    const UnitArchetype* Skin() const { return skin_; }
    float LevelStartTime() const { return levelStartTime_; }
    bool gameEnded() const { return gameEnded_; }
    bool restarting() const { return restarting_; }
    LevelState state() const { return state_; }
    const LevelTemplate& CurrentTemplate() const { return levelTemplate_; }
    const std::optional<Thornvale::Wallet::Money>& GodTokenReward() const { return godTokenReward_; }
    const std::optional<Thornvale::Wallet::Money>& TicketsReward() const { return ticketsReward_; }
    // The player's castle content held across scenes.
    LevelContent* PlayerContent() const;
    Engine::Vector3 GetEnemyPoint() const override;
    // The battle's progress from 0 to 1: the share of the enemy's health already taken.
    float GetProgress() const;
    // The team whose turn began last (0 the player, 1 the enemy); -1 before the first turn.
    int TurnTeam() const { return turnTeam_; }
    // LevelReadyToStart has fired.
    bool readyToStart() const { return readyToStart_; }
    // The set-up stopped at a step that could not be done (content that did not load).
    bool setupStopped() const { return setupStopped_; }

    // --- set-up, awaited by Begin as tasks of this object
    Engine::Routine InitializeGround();
    Engine::Routine InitializeCastles();
    Engine::Routine CreateUnits(bool updatePower, bool disableVisuals);
    Engine::Routine UpdateCastleCoroutine();
    Engine::Routine BuildCastleCoroutine();
    // Preloads the next level's enemy castle.
    void LoadNextCastles();
    // Stands the held player castle on the ground inside startX .. endX.
    void PlaceCastles();
    // The box the menu view frames: the presentation's castle box.
    Engine::Bounds GetCurrentBounds() const;

    // --- play
    // Starts play: the gameplay view, both sides, the battle screen and the start camera pass,
    // whose end gives the player the first turn. Called once per level, by the menu's play
    // button or by the direct start of the set-up.
    void StartLevel() override;
    // The battle's end as the sides report it (each ignored once the battle is decided or while
    // restarting). The enemy's loss wins the level; the payout follows kWinDelay later.
    static constexpr float kWinDelay = 2.0f;

    // --- the end of a battle
    // The win payout (gems, god tokens, the hero cage, tickets, the chest report, the play time,
    // the difficulty count), the level's completion and the win screen; sets the win itself, so
    // it is safe to call without the enemy's loss.
    void EnemyLose();
    // Restarts the level ("restart" for a fast restart, "exit_menu" into the menu): both sides
    // end, the bookkeeping is saved and the scene reloads. A second call meanwhile does nothing.
    void LevelRestarted(const std::string& restartMethod);
    // The booster chest broken in this battle and its ability.
    bool boosterChestOpened() const { return boosterChestOpened_; }
    AbilityType boosterChestAbilityType() const { return boosterChestAbilityType_; }

    // --- upgrades bought on the menu: each raises its saved level, counts toward the
    // difficulty rise and changes the live scene
    void UpdateCastle();
    void UpdateGear();
    void UpdateArmy();
    void UpdateKillReward(int amount);
    void UpdateStatue(bool showUnitsSpawnVfx);
    // Re-creates the player's archer units from the active armament skin.
    void RefreshUnitSkin();
    // The castle shows every module step.
    bool CastleIsMaxed() const;
    // The archers fill every slot and the castle is maxed.
    bool ArmyIsMaxed() const;
    // Zeroes the run of wins and remembers how strong the player is, so the next enemy is tuned to it.
    void UpdateDifficulty();
    // Every LevelUpsUntilDifficultyUps-th upgrade arms a difficulty rise after the next win; a
    // setting of 0 or less never arms it.
    void LevelUpCheckDifficulty();

    // --- camera moves, peeks and time effects used by the battle screen and abilities
    void PeekEnemy(float duration);
    void PeekArmy(float duration);
    void LookAtEnemy() override;
    void LookAtEnemyCastle();
    void LookAtEnemyArmy();
    void LookAtPlayer() override;
    // The camera follows the enemy every frame while on (a debug switch).
    void SetFocusEnemy(bool value);
    void ShakeCamera(float power) override;
    // Drops the time scale to kSlowMotionScale and eases it back to 1 over kSlowMotionSeconds of
    // real time, the physics step following it; a running slow motion is left alone.
    static constexpr float kSlowMotionScale = 0.02f;
    static constexpr float kSlowMotionSeconds = 1.0f;
    static constexpr float kFixedStep = 0.033f;
    void SlowMotion(float time) override;
    bool peekRunning() const { return peekCoroutine_.IsRunning(); }

    float startX() const { return startX_; }
    float endX() const { return endX_; }

protected:
    void Start() override;
    void OnDestroy() override;
    // Keeps the progress, the level's time and the play time for a run that never comes back.
    void OnApplicationPause(bool paused) override;

private:
    Engine::Owned<void> Begin();
    // A fast restart, or the very first level, goes straight into the battle without the menu.
    bool StartsDirectly() const;
    Engine::Owned<void> ShowAndSwitchToGameScreen();
    Engine::Owned<void> ShowMenu();
    // Runs the routine on this object; the task completes when it ends.
    Engine::Task<void> Await(Engine::Routine routine);
    static Engine::Routine Completing(Engine::Routine routine, Engine::TaskCompletionSource<void> done);
    Engine::Routine WaitForPhysicsStep();
    Engine::Routine StartAnimationCoroutine();
    Engine::Routine EnemyLose(float waitTime);
    Engine::Routine FocusEnemyRoutine();

    void PlayerController_OnEndTurn();
    void AIController_OnEndTurn();
    void AIController_OnLose();
    void PlayerController_OnLose();
    void PlayerController_UpdateAim(float angle, float power);
    void OnUnitKilled(int moneyReward);
    // Adds the scene's play time not yet added to the level service's play time.
    void AddGameTime();
    // Switches the screen stack to the screen loaded under `key` and shows it.
    Engine::Owned<void> ShowResultScreen(std::string key);
    Engine::Routine PeekRoutine(float duration, bool army);
    Engine::Routine UpdateCastleRoutine();
    Engine::Routine UpdateStatueRoutine(bool showUnitsSpawnVfx);
    void CountLevelUp();

    // The player's castle shows its first CastleLevel + 1 steps.
    int CastleSteps() const;
    // A content the set-up needs did not load: one error line, and Begin stops.
    void StopSetup(const char* what, const std::string& id, const char* why);
    void PlaySound(const std::string& sound);
    void FlushPrefs();
    CameraController* camera() const;
    Ground* ground() const;
    const LevelTemplate& TemplateAt(int levelInPack) const;

    // Services.
    std::shared_ptr<IAdvertiser> advertiser_;
    std::shared_ptr<LevelService> levelService_;
    std::shared_ptr<LevelController> levelController_;
    Engine::Ref<PlayerController> player_;
    Engine::Ref<AIController> ai_;
    Engine::Ref<CameraController> camera_;
    std::shared_ptr<Presentation::LevelPresentationController> presentation_;
    Engine::Ref<Thornvale::UI::UIController> ui_;
    Engine::Ref<Ground> ground_;
    std::shared_ptr<Loader::ContentLoader> contentLoader_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<IGodLevelRewardService> godLevelRewardService_;
    std::shared_ptr<IHeroManager> heroManager_;
    std::shared_ptr<IStatuesManager> statuesManager_;
    std::shared_ptr<IHeroCageService> heroCageService_;
    std::shared_ptr<ISkinsService> skinsService_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<::Bowfolk::MusicController> music_;
    std::shared_ptr<Thornvale::Wallet::IBackpack> backpack_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<IProposalController> proposalController_;
    std::shared_ptr<IDailyRewards> dailyRewards_;
    std::shared_ptr<IFeatureUnlockService> featureUnlockService_;
    std::shared_ptr<IMenuTutorialService> menuTutorialService_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balanceSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> gameStagesSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> gameProgressSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> godsSave_;
    std::shared_ptr<Thornvale::Bowfolk::DebugConfig> debugConfig_;
    std::shared_ptr<PlayerCastleHolder> playerCastleHolder_;
    std::shared_ptr<PlayerBowfolkService> playerBowfolkService_;
    std::shared_ptr<ThemeHolder> themeHolder_;
    std::shared_ptr<ISlingshotTicketsGrantService> slingshotTicketsGrantService_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<SideControllers::PowerData> powerData_;

    // Scene data.
    std::string castleBuildingEffect_;
    std::string castleBuildingSFX_;
    std::string buttonPlaySFX_;
    std::string winSFX_;
    std::string loseSFX_;
    float startX_ = -50.0f;
    float endX_ = -15.0f;

    // Position and state.
    int levelId_ = 0;
    int levelsCount_ = 0;
    int levelInPack_ = 0;
    int packId_ = 0;
    LevelPack* pack_ = nullptr;
    LevelPack* nextPack_ = nullptr;
    Engine::Ref<Theme> theme_;
    const UnitArchetype* skin_ = nullptr;
    float levelStartTime_ = 0.0f;
    bool gameEnded_ = false;
    bool restarting_ = false;
    LevelState state_ = LevelState::InProgress;
    LevelTemplate levelTemplate_;
    std::optional<Thornvale::Wallet::Money> godTokenReward_;
    std::optional<Thornvale::Wallet::Money> ticketsReward_;
    bool boosterChestOpened_ = false;
    AbilityType boosterChestAbilityType_ = AbilityType::None;
    int turnTeam_ = -1;
    bool readyToStart_ = false;
    bool setupStopped_ = false;
    bool enemyLoseHeard_ = false;
    bool playerLoseHeard_ = false;
    Engine::Coroutine focusCoroutine_;
    Engine::Coroutine peekCoroutine_;
    Engine::Tween slowMotionTween_;
    // Game time (scaled) when the scene loaded, and up to which its play time has been added.
    float sceneLoadedAt_ = 0.0f;
    float gameTimeAddedUntil_ = 0.0f;
    Engine::Connection enemyLose_;
    Engine::Connection playerLose_;
};

}  // namespace Bowfolk

#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/di/fwd.h"

namespace Engine {
class GameObject;
}

// The rows of the game's composition root, in the order it installs them: the settings, the save
// components (one row, in their fixed order, which is the order of the save file), the
// application-wide services, the two game flows bound to their signals, and the reward particles.
// Each row binds one class (or one small group) of some subsystem; the subsystem that owns the
// class provides the row from its own layer, so this layer never sees the classes it binds.
#define BOWFOLK_PROJECT_ROWS(X) \
    X(GameTimersSettings) \
    X(HeroesSettings) \
    X(ProjectilePoolSettings) \
    X(SaveComponents) \
    X(ShootTesterService) \
    X(ProjectilePool) \
    X(PlayerCastleHolder) \
    X(ThemeHolder) \
    X(LevelController) \
    X(LevelService) \
    X(LevelCollection) \
    X(IslandsCollection) \
    X(TutorialsSettings) \
    X(ChainRewardsCollection) \
    X(ContentLoader) \
    X(MusicController) \
    X(StatuesSettings) \
    X(GodLevelAccess) \
    X(GodPerkAccess) \
    X(GodsShop) \
    X(GodCardsOfferService) \
    X(GodLevelRewardService) \
    X(GodCardFactory) \
    X(StatueSpawnPoint) \
    X(ChestOpeningCoordinator) \
    X(ChestLootProvider) \
    X(GodAssetsCollection) \
    X(PlayerGameplayData) \
    X(TapHintPointerFactory) \
    X(TapHintPointerSettings) \
    X(UIHighlighting) \
    X(FadeOverlay) \
    X(UIController) \
    X(UIWindowCache) \
    X(InternetConnectionChecker) \
    X(GameTimersManager) \
    X(RewardService) \
    X(LevelLoader) \
    X(HeroManager) \
    X(HeroCage) \
    X(PlayerStatsService) \
    X(Notifications) \
    X(DailyRewards) \
    X(Skins) \
    X(PlayerProfiler) \
    X(GodsPreview) \
    X(SocialService) \
    X(SocialAchievementsTracker) \
    X(Level) \
    X(FeatureUnlocks) \
    X(EntryPopupsChain) \
    X(LevelStartChain) \
    X(RewardParticles)

// The rows of the three scene installers, in the order each installs them.
#define BOWFOLK_LOADER_SCENE_ROWS(X) \
    X(UIController)

#define BOWFOLK_ISLANDS_SCENE_ROWS(X) \
    X(IslandsMap) \
    X(IslandsTraveler) \
    X(SwitchIslandsService) \
    X(IslandsClouds) \
    X(UIController) \
    X(SoundManager) \
    X(ChestOpeningUIActor)

#define BOWFOLK_MAIN_SCENE_ROWS(X) \
    X(Level) \
    X(PlayerController) \
    X(PlayerShootService) \
    X(PlayerBowfolkService) \
    X(PlayerHeroesService) \
    X(PlayerArmyService) \
    X(GodUnitsService) \
    X(UnitsBoostService) \
    X(PowerData) \
    X(AIController) \
    X(AIShootService) \
    X(AIBowfolkService) \
    X(AIArmyService) \
    X(EnemyShootSettings) \
    X(BattleArmiesController) \
    X(CastleUnitSpawner) \
    X(Ground) \
    X(CameraController) \
    X(LevelPresentationController) \
    X(HeroManager) \
    X(UIController) \
    X(SoundManager) \
    X(TapticManager) \
    X(ProposalController) \
    X(BarrageController) \
    X(DailyRewardsController) \
    X(GodPerkRuntime) \
    X(NavMeshService) \
    X(MenuTutorialService) \
    X(MenuTutorialsSettings) \
    X(StatuesManager) \
    X(FreeRewardAssetFactory) \
    X(ChestOpeningUIActor) \
    X(ShootTester) \
    X(ShootTutorialSettings) \
    X(PlayerAbilityCollection) \
    X(PeekSettings) \
    X(ExplosionBricksSettings) \
    X(ForceUpdateSystemAdapter) \
    X(HeroItemsCollection) \
    X(HeroShopConductor) \
    X(AbilityObserver)

namespace Bowfolk {

// A row of the composition root.
enum class BowfolkBinding {
#define BOWFOLK_ROW(name) name,
    BOWFOLK_PROJECT_ROWS(BOWFOLK_ROW)
#undef BOWFOLK_ROW
    Count
};

// A row of the loading scene's installer (and below, of the islands and battle scenes').
enum class LoaderSceneBinding {
#define BOWFOLK_ROW(name) name,
    BOWFOLK_LOADER_SCENE_ROWS(BOWFOLK_ROW)
#undef BOWFOLK_ROW
    Count
};

enum class IslandsSceneBinding {
#define BOWFOLK_ROW(name) name,
    BOWFOLK_ISLANDS_SCENE_ROWS(BOWFOLK_ROW)
#undef BOWFOLK_ROW
    Count
};

enum class MainSceneBinding {
#define BOWFOLK_ROW(name) name,
    BOWFOLK_MAIN_SCENE_ROWS(BOWFOLK_ROW)
#undef BOWFOLK_ROW
    Count
};

std::string_view BindingName(BowfolkBinding row);
std::string_view BindingName(LoaderSceneBinding row);
std::string_view BindingName(IslandsSceneBinding row);
std::string_view BindingName(MainSceneBinding row);

// What a scene row is given besides the scene's container: the scene objects the installer's
// fields reference, by field name (null when the field is empty or unknown).
class ISceneFields {
public:
    virtual ~ISceneFields() = default;
    virtual Engine::GameObject* Field(std::string_view name) const = 0;
};

using ProjectRowBinder = std::function<void(Engine::DiContainer&)>;
using SceneRowBinder = std::function<void(Engine::DiContainer&, const ISceneFields&)>;

// The program's table of provided rows. Each layer fills its rows in its registration function
// while the program starts; providing a row again replaces it. Main thread, before start-up.
class BowfolkBindings {
public:
    static void Provide(BowfolkBinding row, ProjectRowBinder binder);
    static void Provide(LoaderSceneBinding row, SceneRowBinder binder);
    static void Provide(IslandsSceneBinding row, SceneRowBinder binder);
    static void Provide(MainSceneBinding row, SceneRowBinder binder);

    static bool IsProvided(BowfolkBinding row);
    static bool IsProvided(LoaderSceneBinding row);
    static bool IsProvided(IslandsSceneBinding row);
    static bool IsProvided(MainSceneBinding row);

    // Run the provided rows in row order (the project's from `first` to `last`, both included);
    // return the names of the rows nobody provides.
    static std::vector<std::string_view> InstallProject(Engine::DiContainer& container, BowfolkBinding first,
                                                        BowfolkBinding last);
    static std::vector<std::string_view> InstallLoaderScene(Engine::DiContainer& container, const ISceneFields& fields);
    static std::vector<std::string_view> InstallIslandsScene(Engine::DiContainer& container,
                                                             const ISceneFields& fields);
    static std::vector<std::string_view> InstallMainScene(Engine::DiContainer& container, const ISceneFields& fields);
};

}  // namespace Bowfolk

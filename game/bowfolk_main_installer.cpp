/*
 * Fills the battle scene's container from two sources: components already standing in the scene,
 * reached through named fields, and services added by AsSingle bindings or Bind helpers. The base
 * class looks up the fields, so their references must be filled before InstallBindings runs. A
 * field without its component leaves that type unbound while the rest of the list goes on.
 */
#include "game/bowfolk_main_installer.h"

#include "battle/armies/nav_mesh_service.h"
#include "battle/battle_bindings.h"
#include "battle/level/level.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/ground.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "collection/gods/gods_bindings.h"
#include "collection/heroes/hero_manager.h"
#include "collection/heroes/heroes_bindings.h"
#include "economy/catalogue/bowfolk_item.h"
#include "economy/chests/chest_opening_ui_actor.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "economy/wallet/debug/wallet_debug_placer.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "framework/ui/ui_controller.h"
#include "meta/force_update/force_update_system_adapter.h"
#include "meta/proposals/proposal_controller.h"
#include "screens/tutorials/menu_tutorials_bindings.h"
#include "services/consent_social_profile/debug/shoot_tester.h"

namespace Bowfolk {

// These strings are the keys that Visit passes to scene data and that InstallBindings searches
// for, so a rename has to be made in all three places together.
BowfolkMainInstaller::BowfolkMainInstaller()
    : BowfolkSceneInstaller({"level", "playerController", "aiController", "castleUnitSpawner", "ground",
                             "cameraController", "heroManager", "uiController", "soundManager",
                             "tapticManager", "proposalController", "dailyRewardsController",
                             "navMeshService", "menuTutorialsSettings", "shootTester"}) {}

// Most fields are expected here, so an empty one costs an error line as well as its binding.
// proposalController and dailyRewardsController are tested with Field first, so an empty one is
// passed over without a report.
void BowfolkMainInstaller::InstallBindings(Engine::DiContainer& container) {
    using Bowfolk::SoundManager;
    using Bowfolk::TapticManager;
    // The first Level is the component to find; the names after it are the contracts. Asking for
    // Level or for IBattleLevel therefore gives the same scene component.
    BindField<Level, Level, IBattleLevel>(container, "level");
    BindField<PlayerController>(container, "playerController");
    BindPlayerShootService(container);
    // No scene field backs this service: the container supplies a single shared one, whereas a
    // field binding hands over an instance that already exists.
    container.Bind<PlayerBowfolkService>().AsSingle();
    BindPlayerHeroesService(container);
    container.Bind<PlayerArmyService>().AsSingle();
    BindGodUnitsService(container);
    BindUnitsBoostService(container);
    BindPowerData(container);
    BindField<AIController>(container, "aiController");
    BindAIShootService(container);
    container.Bind<AIBowfolkService>().AsSingle();
    BindAIArmyService(container);
    BindEnemyShootSettings(container);
    BindBattleArmiesController(container);
    BindField<CastleUnitSpawner>(container, "castleUnitSpawner");
    BindField<Ground>(container, "ground");
    BindField<CameraController, CameraController, IBattleCamera>(container, "cameraController");
    BindLevelPresentationController(container);
    BindField<HeroManager, HeroManager, IHeroManager>(container, "heroManager");
    // This call reports a missing controller. The development block below repeats the lookup
    // through Field and GetComponent, which log nothing, so the debug panel is left out without a
    // second error.
    BindField<Thornvale::UI::UIController>(container, "uiController");
#if BOWFOLK_DEVELOPMENT
    // The wallet debug panel on the screen canvas, behind its button: development builds only.
    if (Engine::GameObject* canvas = Field("uiController");
        canvas && canvas->GetComponent<Thornvale::UI::UIController>())
        Thornvale::Wallet::Debug::BindWalletDebugPlacer(container);
#endif
    // Bound under IInitializable as well as its own type, so a request for either contract reaches
    // the scene's one manager.
    BindField<SoundManager, SoundManager, Engine::IInitializable>(container, "soundManager");
    BindField<TapticManager, TapticManager, Engine::IInitializable>(container, "tapticManager");
    // The offer proposals, when the scene holds them; without them the menu opens no offer popup.
    if (Field("proposalController"))
        BindField<ProposalController, ProposalController, IProposalController>(container,
                                                                               "proposalController");
    BindBarrageController(container);
    // The shop's daily rewards, when the scene holds them (the scene's object names the items).
    if (Engine::GameObject* daily = Field("dailyRewardsController")) {
        // BindField repeats the lookup and logs an error when the object lacks the component.
        // GetComponent below then gives null too, so the purchase check is only set on a
        // controller that was bound.
        BindField<DailyRewardsController>(container, "dailyRewardsController");
        // The game's items know whether a claim would give anything now.
        if (auto* controller = daily->GetComponent<DailyRewardsController>())
            controller->SetPurchaseCheck([](Thornvale::Shop::ShopItem& item) {
                // The cast gives null for an item that is not a BowfolkItem, and the general shop
                // rule then decides. Such an item that is available but has used up its limit
                // gives true && !true, so it counts as not purchasable.
                auto* game = dynamic_cast<BowfolkItem*>(&item);
                return game ? game->CanBePurchased() : item.Available() && !item.BoughtLimitExhausted();
            });
    }
    BindGodPerkRuntime(container);
    BindField<NavMeshService>(container, "navMeshService");
    // MenuTutorialService under IMenuTutorialService, with Settings/MenuTutorialsSettings.
    BindMenuTutorialService(container);
    BindStatuesManager(container);
    // FreeRewardAssetFactory: bound with the chains, for the screens of the loading scene's canvas.
    Bowfolk::BindChestOpeningUIActor(container, false);
#if BOWFOLK_DEVELOPMENT
    // The level designers' check, from a development-only template (no scene names it).
    container.Bind<ShootTester>().FromComponentInNewPrefab(std::string(ShootTester::kTemplate)).AsSingle().NonLazy();
#endif
    BindShootTutorialSettings(container);
    BindPlayerAbilityCollection(container);
    BindPeekSettings(container);
    BindExplosionBricksSettings(container);
    Bowfolk::ForceUpdate::BindForceUpdateSystemAdapter(container);
    BindHeroesSceneRows(container);
    BindAbilityObserver(container);
}

}  // namespace Bowfolk

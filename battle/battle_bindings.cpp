/*
 * Registers the battle's services, settings and scene adapters in a dependency container. A
 * binding just records how an object is made; the factory lambdas run later, when the object is
 * requested or, for a NonLazy binding, when the container starts. The lambdas look services up
 * with TryGet, so a missing one leads to a null or a fallback instead of a failure. Objects that
 * may leave with the scene are mostly captured through Ref or weak_ptr, and the closures test them
 * at the time of use.
 */
#include "battle/battle_bindings.h"

#include "battle/armies/battle_armies_controller.h"
#include "battle/level/level.h"
#include "battle/level/level_collection.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_loader.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/level/player_castle_holder.h"
#include "battle/level/start_level_loading_command.h"
#include "battle/level/theme_holder.h"
#include "battle/scene/enemy_shoot_settings.h"
#include "battle/scene/peek_settings.h"
#include "battle/shoot_tester_service.h"
#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/ai_shoot_service.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/sides/tutorials_settings.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/ability_observer.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "battle/units/i_ability_reward_panel.h"
#include "battle/units/player_ability.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/resource_loader.h"
#include "engine/log/log.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/commands/binder_extensions.h"
#include "framework/commands/command_type.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_game_screen.h"
#include "screens/contracts/shoot_tutorial_settings.h"

namespace Bowfolk {

void BindShootTesterService(Engine::DiContainer& container) {
    // AsSingle, here and below, means that the container makes one instance and hands the same one
    // to everybody who asks.
    container.Bind<ShootTesterService>().AsSingle();
}

void BindProjectilePool(Engine::DiContainer& container) {
    // The interface is listed beside the class so that the container can find this same instance
    // among the objects it has to initialize.
    container.BindInterfacesAndSelfTo<ProjectilePool, Engine::IInitializable>().AsSingle();
}

void BindPlayerCastleHolder(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<PlayerCastleHolder, Engine::IInitializable>().AsSingle();
}

void BindThemeHolder(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<ThemeHolder, Engine::IInitializable>().AsSingle();
}

void BindLevelController(Engine::DiContainer& container) {
    container.Bind<LevelController>().AsSingle();
}

void BindLevelCollection(Engine::DiContainer& container) {
    // The settings-asset form, made when the container starts; the packs then take their level
    // templates from the bound configs, which later remote values change in place.
    container.Bind<LevelCollection, ILevelCollection>()
        .To<LevelCollection>()
        .FromMethod([](Engine::Injector& injector) {
            const std::string name = Thornvale::Core::SettingsAssetName<LevelCollection>({});
            std::shared_ptr<LevelCollection> collection;
            // A missing loader and a failed load both leave the pointer null and are handled
            // together below.
            if (auto loader = injector.TryGet<Engine::IResourceLoader>())
                collection = Engine::LoadResource<LevelCollection>(*loader, name);
            if (!collection) {
                Engine::Log::Error("[LevelCollection] '{}' could not be loaded; there are no levels", name);
                // An empty collection takes the place of the missing one, so users of this binding
                // get an object without levels and not a null pointer.
                collection = std::make_shared<LevelCollection>();
            }
            Engine::World* world = injector.container().world();
            const Engine::AssetStore* store =
                world ? &world->GetOrCreateSystem<Engine::AssetStore>() : nullptr;
            // The configs are attached before the collection is handed out, so nobody receives it
            // from the container without them. The store is null when the container has no world.
            collection->AttachConfigs(&injector, store);
            return collection;
        })
        .AsSingle()
        .NonLazy();
}

void BindTutorialsSettings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<TutorialsSettings>());
}

void BindLevelLoader(Engine::DiContainer& container) {
    container.Bind<LevelLoader>().AsSingle();
    // Puts StartLevelLoadingCommand in the place of the StartLevelLoadingStep placeholder.
    Thornvale::Core::BindCommandReplacement<StartLevelLoadingStep, StartLevelLoadingCommand>(container);
}

void BindPlayerAbilityCollection(Engine::DiContainer& container) {
    container.Bind<PlayerAbilityCollection>()
        .FromMethod([](Engine::Injector& injector) {
            Engine::World* world = injector.container().world();
            // With a world the container hands out the collection shared through that world;
            // without one it makes its own, so the result is not null either way.
            return world ? PlayerAbilityCollection::Shared(*world)
                         : std::make_shared<PlayerAbilityCollection>();
        })
        .AsSingle();
}

namespace {

// The scene's player side as the ability limit sees it; a side that went reads as a turn that never begins.
class PlayerTurnEvents final : public IPlayerTurnEvents {
public:
    explicit PlayerTurnEvents(PlayerController* player) : player_(player) {}
    Engine::Event<>& OnTurnBegin() override {
        // The event is returned by reference, so a subscriber attaches to the player's own event
        // and not to a copy.
        if (PlayerController* player = player_.Get()) return player->OnTurnBegin;
        return never_;
    }

private:
    Engine::Ref<PlayerController> player_;
    // This class does not raise it; it exists so that OnTurnBegin has a valid event to return when
    // the player side is gone.
    Engine::Event<> never_;
};

// The ability panel of the open battle screen; without a screen controller nothing is locked.
class GameScreenAbilityButtons final : public IAbilityButtonsLock {
public:
    explicit GameScreenAbilityButtons(Thornvale::UI::UIController* ui) : ui_(ui) {}
    // Goes from the controller to the active game screen to its panel, anew on each call, because
    // the open screen can change. A missing link gives false, which tells the caller that nothing
    // was disabled.
    bool TryDisableAbilities() override {
        Thornvale::UI::UIController* ui = ui_.Get();
        Thornvale::UI::UIGameScreen* screen = nullptr;
        if (!ui || !ui->TryGetActiveScreen(screen) || !screen) return false;
        IAbilityRewardPanel* panel = screen->gameObject().GetComponentInChildren<IAbilityRewardPanel>(true);
        if (!panel) return false;
        panel->DisableAbilities();
        return true;
    }

private:
    Engine::Ref<Thornvale::UI::UIController> ui_;
};

}  // namespace

// The observer is single, but its three helpers are transient: each request builds a new one from
// whatever the container can find at that moment.
void BindAbilityObserver(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<AbilityObserver, Engine::IInitializable, Engine::IDisposable>()
        .AsSingle();
    // What the observer reaches through its interfaces, made when it is injected.
    container.Bind<IPlayerTurnEvents>()
        .FromMethod([](Engine::Injector& injector) -> std::shared_ptr<IPlayerTurnEvents> {
            // Without a PlayerController the raw pointer is null, and the adapter answers with the
            // event that is never raised.
            return std::make_shared<PlayerTurnEvents>(injector.TryGet<PlayerController>().get());
        })
        .AsTransient();
    container.Bind<IAbilityButtonsLock>()
        .FromMethod([](Engine::Injector& injector) -> std::shared_ptr<IAbilityButtonsLock> {
            return std::make_shared<GameScreenAbilityButtons>(
                injector.TryGet<Thornvale::UI::UIController>().get());
        })
        .AsTransient();
    container.Bind<AbilityBattle>()
        .FromMethod([](Engine::Injector& injector) {
            // This shared pointer is captured by value below, so the battle object keeps the
            // service alive, unlike the heroes, the player and the level.
            std::shared_ptr<PlayerBowfolkService> bowfolk = injector.TryGet<PlayerBowfolkService>();
            // Heroes refill their hands after an arrow ability; held weakly, the service is the scene's.
            std::weak_ptr<PlayerHeroesService> heroes = injector.TryGet<PlayerHeroesService>();
            Engine::Ref<PlayerController> player(injector.TryGet<PlayerController>().get());
            Engine::Ref<Level> level(injector.TryGet<Level>().get());
            AbilityBattle battle;
            // A function and not a stored context: every call reads the player and the level
            // again, so one that has gone since the injection comes out as null.
            battle.context = [bowfolk, heroes, player, level] {
                AbilityContext context;
                context.bowfolk = bowfolk.get();
                context.player = player.Get();
                context.level = level.Get();
                // The callback is set just while the service exists, so an empty callback means
                // that there are no heroes to prepare. The service can still go between this test
                // and the call, which is why the callback locks the pointer again.
                if (!heroes.expired())
                    context.prepareHeroProjectiles = [heroes] {
                        if (std::shared_ptr<PlayerHeroesService> service = heroes.lock())
                            service->PrepareProjectiles();
                    };
                return context;
            };
            return battle;
        })
        .AsTransient();
}

void BindLevelProvider(Engine::DiContainer& container) {
    Thornvale::Core::BindProviderAndSelf<Level>(container);
    Thornvale::Core::BindProvider<Thornvale::UI::ILevelStarter>(container);
}

void BindLevelPresentationController(Engine::DiContainer& container) {
    // Both contracts lead to one concrete type, so asking for the controller or for
    // ILevelPresentation gives the same instance.
    container.Bind<Presentation::LevelPresentationController, Thornvale::UI::ILevelPresentation>()
        .To<Presentation::LevelPresentationController>()
        .AsSingle();
}

void BindBarrageController(Engine::DiContainer& container) {
    container.Bind<BarrageController>().AsSingle();
    // The view limits from the scene's sides, made when the controller is injected. The sides are
    // scene objects: held weakly, and a side that is gone gives the origin.
    container.Bind<BarrageController::ViewLimits>()
        .FromMethod([](Engine::Injector& injector) {
            BarrageController::ViewLimits limits;
            // A side that is not found now leaves its limit unset, while a side that disappears
            // later still has a function, which then returns the origin. Code that uses the limits
            // has to allow for both cases.
            if (auto player = injector.TryGet<PlayerController>()) {
                Engine::Ref<PlayerController> side(player.get());
                // The point is worked out on each call and not fixed at injection, so it follows
                // the castle's current position.
                limits.playerCastlePoint = [side] { return side ? side->CastlePoint() : Engine::Vector3(); };
            }
            if (auto enemy = injector.TryGet<AIController>()) {
                Engine::Ref<AIController> side(enemy.get());
                limits.furthestFeaturesViewCenterPoint = [side] {
                    return side ? side->GetFurthestFeaturesViewCenterPoint() : Engine::Vector3();
                };
            }
            return limits;
        })
        .AsTransient();
}

void BindPlayerShootService(Engine::DiContainer& container) {
    // Being listed as IDisposable lets the container find the service when it cleans up.
    container.BindInterfacesAndSelfTo<PlayerShootService, Engine::IDisposable>().AsSingle();
}

void BindUnitsBoostService(Engine::DiContainer& container) {
    container.Bind<UnitsBoostService>().AsSingle();
}

void BindPlayerGameplayData(Engine::DiContainer& container) {
    // The binding is passed on unfinished, because the helper completes it by naming the settings
    // asset as the source. The other settings functions work the same way.
    Thornvale::Core::FromResourceSettings(container.Bind<PlayerGameplayData>());
}

void BindShootTutorialSettings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<ShootTutorialSettings>());
}

void BindAIShootService(Engine::DiContainer& container) {
    container.Bind<SideControllers::AIServices::AIShootService>().AsSingle();
}

void BindPlayerHeroesService(Engine::DiContainer& container) {
    // The single instance also matters to BindAbilityObserver, which keeps just a weak pointer to
    // this service: with a new instance per request nothing else would hold it, and that pointer
    // would expire at once.
    container.Bind<PlayerHeroesService>().AsSingle();
}

void BindGodUnitsService(Engine::DiContainer& container) {
    container.Bind<GodUnitsService>().AsSingle();
}

// One instance answers to both types, so the summoners reach the same army that the enemy side
// uses. WarriorSummoner asks for ISummonersArmy with TryGet; without this binding it would find no
// group and call nobody.
void BindAIArmyService(Engine::DiContainer& container) {
    // Its summoners call into it through ISummonersArmy.
    container.Bind<AIArmyService, ISummonersArmy>().To<AIArmyService>().AsSingle();
}

void BindPowerData(Engine::DiContainer& container) {
    container.Bind<SideControllers::PowerData>().AsSingle();
}

void BindEnemyShootSettings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<EnemyShootSettings>());
}

void BindPeekSettings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<PeekSettings>());
}

// Without NonLazy the controller would not exist until something first asked for it.
void BindBattleArmiesController(Engine::DiContainer& container) {
    // Made with the scene, so both sides find it when they register their armies.
    container.Bind<Armies::BattleArmiesController>().AsSingle().NonLazy();
}

void BindExplosionBricksSettings(Engine::DiContainer& container) {
    Thornvale::Core::FromResourceSettings(container.Bind<ExplosionBricksSettings>());
}

}  // namespace Bowfolk

// The top layer sees every other one, so the program's registrations are listed here once, for
// the executable and for the tests that boot the whole game.
#include "game/program_registration.h"

#include "battle/battle_registration.h"
#include "collection/collection_registration.h"
#include "economy/economy_registration.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/framework_registration.h"
#include "game/bowfolk_installer.h"
#include "game/bowfolk_islands_installer.h"
#include "game/bowfolk_loader_installer.h"
#include "game/bowfolk_main_installer.h"
#include "game/slingshot_scene_installer.h"
#include "meta/meta_registration.h"
#include "persistence/persistence_registration.h"
#include "screens/screens_registration.h"
#include "services/ads_analytics/ads_analytics_registration.h"
#include "services/consent_social_profile/consent_social_profile_registration.h"
#include "slingshot/slingshot_registration.h"

namespace Bowfolk {

namespace {

// The composition root: the game's module.
void RegisterGameModules(Thornvale::Core::ModuleCatalog& catalog) {
    catalog.Add<BowfolkInstaller>(Thornvale::Core::ModuleOrder::BowfolkInstaller);
}

// The game's scene installers, by name.
void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    registry.Register<BowfolkLoaderInstaller>();
    registry.Register<BowfolkIslandsInstaller>();
    registry.Register<BowfolkMainInstaller>();
    // The slingshot mode's scene.
    registry.Register<SlingshotGame::SlingshotSceneInstaller>();
}

}  // namespace

// Each layer registers its own modules and components, the lowest layer first.
void RegisterProgram(Engine::World& world) {
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    Thornvale::Core::ModuleCatalog& catalog = Thornvale::Core::ModuleCatalog::Of(world);
    RegisterFrameworkComponents(registry);
    RegisterFrameworkModules(catalog);
    RegisterPersistenceModules(catalog);
    RegisterPersistenceComponents(registry);
    RegisterBattleComponents(registry);
    RegisterEconomyModules(catalog);
    RegisterEconomyComponents(registry);
    RegisterScreensComponents(registry);
    RegisterCollectionComponents(registry);
    RegisterMetaComponents(registry);
    RegisterMetaModules(catalog);
    RegisterSlingshotComponents(registry);
    RegisterSlingshotModules(catalog);
    RegisterAdsAnalyticsModules(catalog);
    RegisterAdsAnalyticsComponents(registry);
    RegisterConsentSocialProfileModules(catalog);
    RegisterConsentSocialProfileComponents(registry);
    RegisterGameModules(catalog);
    RegisterGameComponents(registry);
}

}  // namespace Bowfolk

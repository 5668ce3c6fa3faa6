// Listing the layer's modules in a function the program calls keeps them in the program when the
// layer is linked as a static library.
#include "services/consent_social_profile/consent_social_profile_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "services/consent_social_profile/consent/consent_registration.h"
#include "services/consent_social_profile/consent/gdpr_installer.h"
#include "services/consent_social_profile/debug/async_spawn_level.h"
#include "services/consent_social_profile/debug/copy_skeleton_pose.h"
#include "services/consent_social_profile/debug/debug_button.h"
#include "services/consent_social_profile/debug/debug_component.h"
#include "services/consent_social_profile/debug/debug_graphy_object.h"
#include "services/consent_social_profile/debug/debug_console.h"
#include "services/consent_social_profile/debug/debug_panel.h"
#include "services/consent_social_profile/debug/debug_panel_factory.h"
#include "services/consent_social_profile/debug/debug_menu.h"
#include "services/consent_social_profile/debug/debug_panel_installer.h"
#include "services/consent_social_profile/debug/level_debug.h"
#include "services/consent_social_profile/debug/option_views.h"
#include "services/consent_social_profile/debug/options_panels.h"
#include "services/consent_social_profile/debug/shoot_tester.h"
#include "services/consent_social_profile/social/social_achievements_button.h"

namespace Bowfolk {

void RegisterConsentSocialProfileModules(Thornvale::Core::ModuleCatalog& catalog) {
    namespace Order = Thornvale::Core::ModuleOrder;
    catalog.Add<Thornvale::DebugPanel::DebugPanelInstaller>(Order::DebugPanelInstaller);
    // The consent flow of the start-up sequence.
    catalog.Add<Thornvale::Gdpr::GDPRInstaller>(Order::GDPRInstaller);
}

void RegisterConsentSocialProfileComponents(Engine::ComponentRegistry& registry) {
    // The terms window and its text blocks.
    UCM::RegisterConsentComponents(registry);
    using namespace Thornvale::DebugPanel;
    // The panel is registered in every build: a release build makes its button and console from
    // the same templates, and they remove themselves there.
    registry.Register<DebugComponent>();
    registry.Register<DebugComponentHeader>();
    registry.Register<DebugTab>();
    registry.Register<DebugPage>();
    registry.Register<DebugPanel>();
    registry.Register<DebugPanelRoot>();
    registry.Register<DebugButton>();
    registry.Register<DebugPanelScaler>();
    registry.Register<DebugConsoleWindow>();
    registry.Register<DebugConsolePopUp>();
    registry.Register<DebugConsoleParent>();
    registry.Register<LogConsole>();
    registry.Register<FloatOptionView>();
    registry.Register<ToggleOptionView>();
    registry.Register<InvokableOptionView>();
    registry.Register<NamedButton>();
    registry.Register<FloatOptionsPanel>();
    registry.Register<ToggleOptionsPanel>();
    registry.Register<InvokableOptionsPanel>();
#if BOWFOLK_DEVELOPMENT
    // The development tools: their templates are placed by development builds alone.
    registry.Register<Bowfolk::ShootTester>();
    registry.Register<Bowfolk::DebugMenu>();
    registry.Register<Bowfolk::CopySkeletonPose>();
    registry.Register<Bowfolk::LevelDebug>();
    registry.Register<Bowfolk::AsyncSpawnLevel>();
    registry.Register<Bowfolk::DebugGraphyObject>();
#endif
    // The menu's button to the platform's achievements screen.
    registry.Register<Ombrel::Social::SocialAchievementsButton>();
}

}  // namespace Bowfolk

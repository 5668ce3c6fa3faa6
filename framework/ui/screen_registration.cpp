// Listing the screen framework's types in functions the app calls keeps them in the program
// when the layer is linked as a static library.
#include "framework/ui/screen_registration.h"

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"
#include "framework/commands/provider.h"
#include "framework/ui/content_loader.h"
#include "framework/ui/fade_overlay.h"
#include "framework/ui/move_up_ui_animation.h"
#include "framework/ui/network_problem_popup.h"
#include "framework/ui/no_internet_popup.h"
#include "framework/ui/node_currency_view.h"
#include "framework/ui/play_button.h"
#include "framework/ui/switch_screen_button.h"
#include "framework/ui/rewarded_ad_view.h"
#include "framework/ui/scale_sequence_animation.h"
#include "framework/ui/simple_progressbar.h"
#include "framework/ui/switch_screen_button.h"
#include "framework/ui/timer_ui.h"
#include "framework/ui/ui_blink.h"
#include "framework/ui/ui_button_bounce.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_exit_screen.h"
#include "framework/ui/ui_game_screen.h"
#include "framework/ui/ui_menu_screen.h"
#include "framework/ui/ui_node.h"
#include "framework/ui/ui_window_cache.h"

namespace Bowfolk {

// Templates find components by registered name, so a new component of this layer needs its own
// line here as well as its BOWFOLK_COMPONENT macro.
void RegisterScreenComponents(Engine::ComponentRegistry& registry) {
    namespace UI = Thornvale::UI;
    // Brings in the engine's own UI components, such as the buttons, texts and images that the
    // components below refer to.
    Engine::RegisterUiComponents(registry);
    registry.Register<UI::UIController>();
    registry.Register<UI::UINode>();
    registry.Register<UI::NodeCurrencyView>();
    registry.Register<UI::UIMenuScreen>();
    registry.Register<UI::UIGameScreen>();
    registry.Register<UI::PlayButton>();
    registry.Register<UI::SwitchScreenButton>();
    registry.Register<UI::UIExitScreen>();
    registry.Register<UI::NoInternetPopup>();
    registry.Register<UI::NetworkProblemPopup>();
    registry.Register<UI::MoveUpUIAnimation>();
    registry.Register<UI::ScaleSequenceAnimation>();
    registry.Register<UI::UIButtonBounce>();
    registry.Register<UI::SimpleProgressbar>();
    registry.Register<UI::TimerUI>();
    registry.Register<UI::RewardedAdView>();
    registry.Register<UI::SwitchScreenButton>();
    registry.Register<UI::UIBlink>();
    registry.Register<UI::FadeOverlay>();
}

// Binds the provider of the overlay, not the overlay itself: FadeOverlay is a component,
// registered above, and users reach the current one through the provider.
void BindFadeOverlayProvider(Engine::DiContainer& container) {
    Thornvale::Core::BindProviderAndSelf<Thornvale::UI::FadeOverlay>(container);
}
// SwitchScreenButton asks the injector for this provider; when it gets none, its clicks switch
// nothing.
void BindUIControllerProvider(Engine::DiContainer& container) {
    Thornvale::Core::BindProviderAndSelf<Thornvale::UI::UIController>(container);
}
// AsSingle makes every user of the container share one cache, so a window stored by one can be
// found by another.
void BindUIWindowCache(Engine::DiContainer& container) {
    container.Bind<Thornvale::UI::UIWindowCache>().AsSingle();
}
// Also a single instance, so all users in the container work with the same loader.
void BindContentLoader(Engine::DiContainer& container) {
    container.Bind<Loader::ContentLoader>().AsSingle();
}

// Only forwards to the four functions above, so binding all at once and binding one by one give
// the same services. A service added to this layer needs a line here too, or programs that bind
// through this call will lack it.
void BindScreenServices(Engine::DiContainer& container) {
    BindFadeOverlayProvider(container);
    BindUIControllerProvider(container);
    BindUIWindowCache(container);
    BindContentLoader(container);
}

}  // namespace Bowfolk

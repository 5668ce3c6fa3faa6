// The framework layer's component types, registered by name for scenes and templates.
#include "engine/scene/component_registry.h"
#include "framework/boot/app_installer.h"
#include "framework/boot/app_root.h"
#include "framework/boot/app_starter.h"
#include "framework/boot/destroy_if_not_debug.h"
#include "framework/boot/preloader.h"
#include "framework/boot/scene_context_component.h"
#include "framework/framework_registration.h"
#include "framework/services/services_registration.h"
#include "framework/ui/screen_registration.h"
#include "framework/ui/window_toolkit_registration.h"
#include "framework/ui/world_ui_registration.h"

namespace Bowfolk {

// Fills the given registry with this layer's component types: the boot components directly, and
// the screen, window toolkit, world UI and services ones through their own registration functions.
// A new component class has to be registered here or in one of those functions before a scene or
// template can refer to it by name.
void RegisterFrameworkComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::Core::AppInstaller>();
    registry.Register<SceneContextComponent>();
    RegisterScreenComponents(registry);
    RegisterWindowToolkitComponents(registry);
    RegisterWorldUiComponents(registry);
    registry.Register<Preloader>();
    registry.Register<AppStarter>();
    registry.Register<AppRoot>();
    registry.Register<DestroyIfNotDebug>();
    RegisterServicesComponents(registry);
}

}  // namespace Bowfolk

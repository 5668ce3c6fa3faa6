// Listing the toolkit's module and components in functions the app calls keeps them in the
// program when the layer is linked as a static library.
#include "framework/ui/window_toolkit_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/ui/bottom_up_fader.h"
#include "framework/ui/bump_fader.h"
#include "framework/ui/default_fader.h"
#include "framework/ui/ui_background.h"
#include "framework/ui/ui_installer.h"
#include "framework/ui/ui_root.h"

namespace Bowfolk {

void RegisterWindowToolkitModules(Thornvale::Core::ModuleCatalog& catalog) {
    catalog.Add<Thornvale::UI::UIInstaller>(Thornvale::Core::ModuleOrder::UIInstaller);
}

void RegisterWindowToolkitComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::UI::UIRoot>();
    registry.Register<Thornvale::UI::Components::UIBackground>();
    registry.Register<Thornvale::UI::Fader::DefaultFader>();
    registry.Register<Thornvale::UI::Fader::BottomUpFader>();
    registry.Register<Thornvale::UI::Fader::BumpFader>();
}

}  // namespace Bowfolk

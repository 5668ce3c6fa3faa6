// The framework layer's component types, registered by name for scenes and templates.
#include "engine/scene/component_registry.h"
#include "framework/boot/app_installer.h"
#include "framework/boot/framework_registration.h"

namespace Bowfolk {

void RegisterFrameworkComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Thornvale::Core::AppInstaller>();
}

}  // namespace Bowfolk

// Listing the components in a function the app calls keeps them in the program when the layer
// is linked as a static library.
#include "framework/ui/world_ui_registration.h"

#include "engine/scene/component_registry.h"
#include "framework/ui/health_bar.h"
#include "framework/ui/look_at_camera.h"

namespace Bowfolk {

void RegisterWorldUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Thornvale::Coreward::UI::Health::HealthBar>();
    registry.Register<Thornvale::Coreward::Camera::LookAtCamera>();
}

}  // namespace Bowfolk

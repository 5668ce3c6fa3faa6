/*
 * Registers the new-skin popup's component type with the registry that the caller passes in.
 */
#include "collection/skins/ui/skins_ui_registration.h"

#include "collection/skins/ui/ui_get_new_skin.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

void RegisterSkinsUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<UIGetNewSkin>();
}

}  // namespace Bowfolk

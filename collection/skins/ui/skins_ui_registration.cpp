#include "collection/skins/ui/skins_ui_registration.h"

#include "collection/skins/ui/skin_card.h"
#include "collection/skins/ui/skin_selected_panel.h"
#include "collection/skins/ui/ui_get_new_skin.h"
#include "collection/skins/ui/ui_skins_screen.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

void RegisterSkinsUiComponents(Engine::ComponentRegistry& registry) {
    registry.Register<SkinCard>();
    registry.Register<SkinSelectedPanel>();
    registry.Register<UISkinsScreen>();
    registry.Register<UIGetNewSkin>();
}

}  // namespace Bowfolk

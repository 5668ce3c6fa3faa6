// Listing the slingshot mode's types in a function the composition root calls keeps them in the
// program when the layer is linked as a static library.
#include "slingshot/slingshot_registration.h"

#include "engine/scene/component_registry.h"
#include "slingshot/ui/open_slingshot_game_screen.h"

namespace Bowfolk {

void RegisterSlingshotComponents(Engine::ComponentRegistry& registry) {
    registry.Register<OpenSlingshotGameScreen>();
}

}  // namespace Bowfolk

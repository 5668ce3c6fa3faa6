// The engine's component types, registered by name. Listing them here (and not in static
// initialisers next to each type) keeps them in the program when the engine is linked as a
// static library: the runtime calls this for its world, which pulls in every type named below.
// It lives in app/, the one engine folder above every folder that owns components, so scene/
// (which holds the registry) never includes them.
#include "engine/animation/animation_components.h"
#include "engine/app/navigation_components.h"
#include "engine/app/physics_components.h"
#include "engine/audio/audio_components.h"
#include "engine/path/path_creator.h"
#include "engine/path/spline_container.h"
#include "engine/render/render_components.h"
#include "engine/scene/boot_probe.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"

namespace Engine {

void RegisterEngineComponents(Engine::ComponentRegistry& registry) {
    registry.Register<BootProbe>();
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    RegisterRenderComponents(registry);
    RegisterAnimationComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterNavigationComponents(registry);
    registry.Register<PathCreator>();
    registry.Register<SplineContainer>();
}

}  // namespace Engine

/*
 * Destroys the whole game object, not just this component, on Awake.
 */
#include "framework/boot/destroy_if_not_debug.h"

#include "engine/core/world.h"

namespace Bowfolk {

void DestroyIfNotDebug::Awake() {
    world().Destroy(&gameObject());
}

}  // namespace Bowfolk

#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Marks an object that exists only for development: the object is destroyed as soon as it
// exists, in every build.
class DestroyIfNotDebug final : public Engine::Component {
    BOWFOLK_COMPONENT(DestroyIfNotDebug)

protected:
    void Awake() override;
};

}  // namespace Bowfolk

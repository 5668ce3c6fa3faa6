#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Scene slot of the visibility grids' owner; it has no run-time work in this game.
class CullingManager final : public Engine::Component {
    BOWFOLK_COMPONENT(CullingManager)
};

}  // namespace Bowfolk

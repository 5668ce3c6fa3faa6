#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Marks a castle's root so scene tools and tests can find castles without knowing their kind.
class CastleFlag final : public Engine::Component {
    BOWFOLK_COMPONENT(CastleFlag)
};

}  // namespace Bowfolk

#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Marks a piece of a breakable structure as an anchor: it never breaks, ignores damage, and the
// cluster holding it stays put.
class DestructionBodyKinematic final : public Engine::Component {
    BOWFOLK_COMPONENT(DestructionBodyKinematic)
};

}  // namespace Bowfolk

#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// A placeholder component authored on some structures; it has no behaviour.
class DestructionOpenList final : public Engine::Component {
    BOWFOLK_COMPONENT(DestructionOpenList)
};

}  // namespace Bowfolk

#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace SlingshotGame {

// The start point of a level area: launches leave from it and distances are measured from its
// world x.
class SlingshotStart final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotStart)
};

}  // namespace SlingshotGame

#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// Asks the camera on its object for a depth texture, which the scene's soft effects read.
class CameraRenderDepth final : public Engine::Component {
    BOWFOLK_COMPONENT(CameraRenderDepth)

protected:
    void Awake() override;
};

}  // namespace Bowfolk

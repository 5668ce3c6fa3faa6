#pragma once
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace Engine {

// How the world is lit when drawn: the ambient colour, and the light used when the scene has no
// directional light of its own (a sun from above, behind the viewer's left shoulder).
struct RenderSettings {
    Color ambientLight{0.42f, 0.44f, 0.48f, 1.0f};
    bool defaultLightWhenNone = true;
    Vector3 defaultLightDirection{0.3f, -0.8f, 0.52f};
    Color defaultLightColor{1.0f, 0.96f, 0.9f, 1.0f};
    float defaultLightIntensity = 0.8f;
    // Particle systems and trails of the animation layer, drawn as flat stand-ins.
    bool drawAnimationStandIns = true;
};

}  // namespace Engine

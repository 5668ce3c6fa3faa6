#pragma once
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "slingshot/gameplay/slingshot_shot_data.h"

namespace SlingshotGame {

class SlingshotGameSettings;

// The shot a screen drag makes and the sums its flight is built on; pure, single precision.
class SlingshotBallistics {
public:
    // A drag (pixels) at or past the preview threshold makes a shot towards +x whose speed grows
    // with the pull between the floor and the maximum; anything that is not a number makes none.
    static SlingshotShotData CreateShot(Engine::Vector3 origin, Engine::Vector2 screenDrag,
                                        const SlingshotGameSettings& settings, float maxLaunchSpeed);
    // Seconds until the shot is back at its launch height.
    static float GetFlightDuration(const SlingshotShotData& shot);
    static Engine::Vector3 GetAcceleration(Engine::Vector3 gravity, Engine::Vector3 additionalAcceleration) {
        return gravity + additionalAcceleration;
    }
    // How far back into the sling the character is drawn while aiming.
    static Engine::Vector3 GetVisualPullOffset(const SlingshotShotData& shot,
                                               const SlingshotGameSettings& settings);
};

}  // namespace SlingshotGame

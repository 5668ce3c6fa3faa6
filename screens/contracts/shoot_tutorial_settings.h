#pragma once
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The shooting tutorial's tuning, loaded as the settings asset "Settings/ShootTutorialSettings":
// how close in angle (degrees) and power the aim must come to the tutorial's correct path before
// it snaps onto it.
class ShootTutorialSettings {
public:
    float SnapAngleRange = 5.0f;
    float SnapPowerRange = 5.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("SnapAngleRange", SnapAngleRange);
        v.Field("SnapPowerRange", SnapPowerRange);
    }
};

}  // namespace Bowfolk

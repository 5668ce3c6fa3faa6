#pragma once
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The battle screen's peeks at the enemy, loaded as the settings asset "Settings/PeekSettings":
// how long the camera holds there, from which level id they are offered, and the pause before
// the controls come back.
class PeekSettings {
public:
    float PeekDuration = 1.5f;
    int MinLevel = 5;
    float ShowDelay = 0.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("PeekDuration", PeekDuration);
        v.Field("MinLevel", MinLevel);
        v.Field("ShowDelay", ShowDelay);
    }
};

}  // namespace Bowfolk

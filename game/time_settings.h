#pragma once
#include "engine/serialization/field_visitor.h"

namespace Engine {
class Time;
}

namespace Bowfolk {

// The project's time settings, the asset "Settings/TimeSettings": the fixed step that physics and
// fixed-step routines run on (the game's 0.033 s, where the engine alone uses 0.02) and the
// longest frame delta a stall may take.
struct TimeSettings {
    static constexpr const char* kAssetName = "Settings/TimeSettings";

    float fixedTimestep = 0.033f;
    float maximumAllowedTimestep = 1.0f / 3.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("fixedTimestep", fixedTimestep);
        v.Field("maximumAllowedTimestep", maximumAllowedTimestep);
    }
    // Sets the world's clocks; a value that is not a positive finite number is one line and
    // keeps the default.
    void Apply(Engine::Time& time) const;
};

}  // namespace Bowfolk

#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// How the enemy aims its volleys, loaded as the settings asset "Settings/EnemyShootSettings": the
// base spread of its aim point along x, its launch angle and the layers its volleys look for.
class EnemyShootSettings {
public:
    float Spread = 50.0f;
    float Angle = 50.0f;
    int32_t TargetsLayers = 0;
    int32_t GroundLayers = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("Spread", Spread);
        v.Field("Angle", Angle);
        v.Field("TargetsLayers", TargetsLayers);
        v.Field("GroundLayers", GroundLayers);
    }
};

}  // namespace Bowfolk

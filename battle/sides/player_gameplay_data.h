#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The tuning of the player's volleys, hero building points and army march, loaded as the
// settings asset "Settings/PlayerGameplayData".
class PlayerGameplayData {
public:
    // Seconds between the shoot orders of a player volley.
    float ShootOrderDelay = 0.3f;
    // Layers of the units and objects a player volley looks for.
    int32_t TargetsLayers = 0;
    // Layers that stop a player volley's reference path.
    int32_t GroundLayers = 0;
    int32_t DynamicConstructionPointsCount = 2;
    float DynamicConstructionPointsOffset = 7.0f;
    float DynamicConstructionOffsetZ = -6.0f;
    float DynamicConstructionOffsetX = 3.5f;
    float ArmySpeed = 6.0f;
    int32_t ArmyStepsCount = 5;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ShootOrderDelay", ShootOrderDelay);
        v.Field("TargetsLayers", TargetsLayers);
        v.Field("GroundLayers", GroundLayers);
        v.Field("DynamicConstructionPointsCount", DynamicConstructionPointsCount);
        v.Field("DynamicConstructionPointsOffset", DynamicConstructionPointsOffset);
        v.Field("DynamicConstructionOffsetZ", DynamicConstructionOffsetZ);
        v.Field("DynamicConstructionOffsetX", DynamicConstructionOffsetX);
        v.Field("ArmySpeed", ArmySpeed);
        v.Field("ArmyStepsCount", ArmyStepsCount);
    }
};

}  // namespace Bowfolk

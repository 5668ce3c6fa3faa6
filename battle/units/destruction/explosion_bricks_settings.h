#pragma once
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// How the pieces one explosion breaks off a structure fly, loaded as the settings asset
// "Settings/ExplosionBricksSettings": the nearest few as bodies, the next on scripted arcs, the
// rest shrink away.
class ExplosionBricksSettings {
public:
    int PhysicsBricksCount = 3;
    int FakeBricksCount = 20;
    float HideScaleDuration = 0.3f;
    float HorizontalDistMin = 3.0f;
    float HorizontalDistMax = 12.0f;
    float ArcHeightMin = 0.5f;
    float ArcHeightMax = 3.5f;
    float FlightSpeedMin = 10.0f;
    float FlightSpeedMax = 35.0f;
    float FallDepth = 100.0f;
    float BrickLifetime = 8.0f;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("PhysicsBricksCount", PhysicsBricksCount);
        v.Field("FakeBricksCount", FakeBricksCount);
        v.Field("HideScaleDuration", HideScaleDuration);
        v.Field("HorizontalDistMin", HorizontalDistMin);
        v.Field("HorizontalDistMax", HorizontalDistMax);
        v.Field("ArcHeightMin", ArcHeightMin);
        v.Field("ArcHeightMax", ArcHeightMax);
        v.Field("FlightSpeedMin", FlightSpeedMin);
        v.Field("FlightSpeedMax", FlightSpeedMax);
        v.Field("FallDepth", FallDepth);
        v.Field("BrickLifetime", BrickLifetime);
    }
};

}  // namespace Bowfolk

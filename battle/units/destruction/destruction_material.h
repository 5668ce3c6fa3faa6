#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/fwd.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The tuning a breakable structure shares with others of its stuff (stone, wood): how heavy its
// pieces are, what breaks them and how broken pieces behave. Loaded by name ("Destruction/Stone").
class DestructionMaterial {
public:
    std::string name;
    float density = 50.0f;
    float pieceDensity = 0.3f;
    int32_t breakLayers = 0;
    int32_t brokenPiecesLayer = 0;
    float breakThreshold = 70.0f;
    float damageResistance = 500.0f;
    float breakRadiusImpulse = 100.0f;
    float fadeOutTime = 3.0f;

    void Visit(Engine::FieldVisitor& v);

    // The world's shared copy of the asset, read once; a missing or broken asset is one error line
    // and null (asking again gives null without another line). An empty name is null, silently.
    static std::shared_ptr<const DestructionMaterial> Load(Engine::World& world, std::string_view name);
};

}  // namespace Bowfolk

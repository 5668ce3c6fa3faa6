#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/physics/physics_material.h"

namespace Engine {

// The world's physics materials by asset name ("PhysicsMaterials/Stone"), each read once and
// shared, so colliders that name the same asset hold the same material and code that compares
// materials by identity (an arrow's surface rules) finds them equal. A missing or broken asset is
// one error line and null.
class PhysicsMaterialLibrary final : public WorldSystem {
public:
    explicit PhysicsMaterialLibrary(World& world) : world_(&world) {}

    std::shared_ptr<PhysicsMaterial> Load(std::string_view name);

private:
    World* world_;
    std::map<std::string, std::shared_ptr<PhysicsMaterial>, std::less<>> materials_;
};

}  // namespace Engine

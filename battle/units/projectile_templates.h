#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {
class DiContainer;
}

namespace Bowfolk {

class Projectile;

// The projectile templates shooters name by asset ("Projectiles/Arrow"): one inactive copy of
// each, kept across scene loads, stands for the template and is the projectile pool's key; fresh
// projectiles are made from the template's asset. Arrow kinds with their own settings plug in
// here as their templates do.
class ProjectileTemplates final : public Engine::WorldSystem {
public:
    explicit ProjectileTemplates(Engine::World& world) : world_(&world) {}

    // The template object of an asset, made once; null after one error line when the asset is
    // missing or carries no projectile on its root.
    Projectile* Template(std::string_view name);
    // The asset a template object was made from; empty for objects this library did not make.
    std::string NameOf(const Projectile* prefab) const;
    // A new, active projectile of the template's asset under `parent` at a world pose, injected
    // from the container when one is given; null after one error line when it cannot be made.
    Projectile* Create(Projectile* prefab, Engine::DiContainer* container, Engine::Transform* parent,
                       const Engine::Vector3& position, const Engine::Quaternion& rotation);

private:
    Engine::World* world_;
    Engine::Ref<Engine::GameObject> holder_;
    struct Entry {
        Engine::Ref<Projectile> prefab;
        bool failed = false;
    };
    std::map<std::string, Entry, std::less<>> templates_;
};

}  // namespace Bowfolk

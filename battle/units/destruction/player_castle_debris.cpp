/*
 * Gives each world one debris parent, built on first request. Instance returns the published
 * component or creates an object for it, and Awake then makes the child node that holds the
 * debris.
 */
#include "battle/units/destruction/player_castle_debris.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/services/scene_service_instance.h"

namespace Bowfolk {

using Slot = Thornvale::Core::SceneServiceInstance<PlayerCastleDebris>;

PlayerCastleDebris& PlayerCastleDebris::Instance(Engine::World& world) {
    if (PlayerCastleDebris* existing = Slot::Of(world)) return *existing;
    Engine::GameObject* object = world.CreateGameObject("[PlayerCastleDebris]");
    auto* debris = object->AddComponent<PlayerCastleDebris>();
    // Awake publishes it; an object created inactive would not have woken yet.
    if (Slot::Of(world) != debris) Slot::Publish(*debris);
    return *debris;
}

void PlayerCastleDebris::Awake() {
    // Finding itself in the slot is normal: Instance publishes a component that has not woken yet.
    // Its later Awake must still go on and make the child, as DebrisParent is null until then.
    if (PlayerCastleDebris* existing = Slot::Of(world()); existing && existing != this) {
        Engine::Destroy(&gameObject());
        return;
    }
    Slot::Publish(*this);
    if (!transform().parent()) world().DontDestroyOnLoad(&gameObject());
    Engine::GameObject* child = world().CreateGameObject("Debris", &transform());
    debrisParent_ = &child->transform();
}

}  // namespace Bowfolk

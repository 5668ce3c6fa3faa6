#pragma once
// Who listens for contacts: the physics world gathers contact points only for pairs where a side does.
#include <cstddef>
#include <cstdint>

#include "engine/core/fwd.h"

namespace Engine::PhysicsDetail {

// Whether a component overrides one of the collision or trigger callbacks.
bool HandlesContacts(const Component& component);

// Remembers whether an object carries a component that handles contacts. Components are only ever
// appended (newest last) or erased, so the count and the newest instance id change with every edit.
struct ContactListenerCache {
    bool Listens(const GameObject& object);

    size_t count = SIZE_MAX;
    int64_t lastId = 0;
    bool listens = false;
};

}  // namespace Engine::PhysicsDetail

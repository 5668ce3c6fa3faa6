/*
 * Lets a component or a game object serve as an Owner; the const overloads cast constness away
 * because object_ refers to a mutable Object.
 */
#include "engine/routines/owner.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine {

Owner::Owner(Component& component) : object_(&component) {}

Owner::Owner(const Component& component) : object_(const_cast<Component*>(&component)) {}

Owner::Owner(GameObject& gameObject) : object_(&gameObject) {}

Owner::Owner(const GameObject& gameObject) : object_(const_cast<GameObject*>(&gameObject)) {}

}  // namespace Engine

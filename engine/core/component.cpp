/*
 * Turns changes of a component's enabled flag into enable and disable deliveries by the world.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Until the component has awoken only the flag changes; GameObject::Attach reads it after
    // Awake to decide whether to deliver the enable.
    if (!gameObject_ || gameObject_->IsLifecycleDeferred() || !awoken_ || IsDestroyPending()) return;
    if (value) {
        if (gameObject_->activeInHierarchy()) world().DeliverEnable(*this);
    } else {
        world().DeliverDisable(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enableDelivered_ && !IsDestroyPending() && !gameObject_->IsDestroyPending();
}

}  // namespace Engine

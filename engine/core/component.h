#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/core/object.h"

namespace Engine {

// Base of every behaviour attached to a GameObject. The world calls the life-cycle
// hooks: Awake and OnEnable when the object first becomes active, Start once before the
// first Update, then Update/FixedUpdate/LateUpdate while active and enabled, and on
// destruction (deferred to the end of the frame) OnDisable then OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Active in the hierarchy, enabled, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    // Receives services from the injection container before Awake.
    virtual void Inject(Injector& /*injector*/) {}

    // Physics callbacks, delivered after each physics step.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Application events, sent to every active component.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Describes the component's data fields once, for templates, saves and debug views.
    virtual void Visit(FieldVisitor& /*visitor*/) {}

    // Keeps a subscription until this component is destroyed; for handlers that act on it or on
    // something that lives exactly as long (a window's own close handlers).
    void Tie(Connection connection) { connections_.Add(std::move(connection)); }

    // The registered type name (for data and debug views); empty for unregistered types.
    virtual const char* TypeName() const { return ""; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Subscriptions that end with this component: cleared right after OnDestroy, so no handler
    // runs on a destroyed component (`connections_.Add(button->onClick().Subscribe(...))`).
    ConnectionSet connections_;

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool isTransform_ = false;
    bool live_ = false;  // in the world's list of what the frame calls
    size_t pendingStartIndex_ = SIZE_MAX;
};

}  // namespace Engine

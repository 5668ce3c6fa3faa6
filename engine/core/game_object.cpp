/*
 * Keeps each object's effective active state in step with its own flag and its parent's, and
 * attaches components. SetActive changes the flag, then RefreshActiveInHierarchy carries the
 * result down the tree. Attach either swaps a new transform into slot 0 or appends the component,
 * waking it at once if the object is active.
 */
#include "engine/core/game_object.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

GameObject::~GameObject() = default;

GameObject* GameObject::Parent() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    world().hierarchyChanged().Invoke(*transform_);
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* parent = Parent();
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    // An unchanged result ends the walk here: a child switched off by its own flag stays inactive
    // when its parent turns on, so its subtree needs no visit.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks and the walk, because children compute their state from it.
    activeInHierarchy_ = now;
    if (!IsDestroyPending()) world().DeliverActivation(*this, now);
    // Children follow, parents first; a callback may have reparented them, so walk a copy.
    std::vector<Ref<GameObject>> kids;
    for (Transform* child : transform_->children()) kids.emplace_back(&child->gameObject());
    for (auto& ref : kids)
        if (GameObject* child = ref.Get(); child && child->Parent() == this)
            child->RefreshActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    if (auto* newTransform = CachedCast<Transform>(raw)) {
        // A RectTransform replaces the plain Transform, keeping its pose and its place in the tree.
        Transform* old = transform_;
        newTransform->isTransform_ = true;
        newTransform->localPosition_ = old->localPosition_;
        newTransform->localRotation_ = old->localRotation_;
        newTransform->localScale_ = old->localScale_;
        newTransform->parent_ = old->parent_;
        // The children must point at the new transform before the old one is freed below.
        for (Transform* child : old->children_.TakeAll()) {
            child->parent_ = newTransform;
            newTransform->children_.PushBack(child);
        }
        if (old->parent_) {
            SiblingList<Transform>& siblings = old->parent_->children_;
            // The index is taken before the removal, so a transform third among its siblings
            // (index 2) goes back in at 2.
            const int index = siblings.IndexOf(old);
            siblings.Remove(old);
            siblings.Insert(static_cast<size_t>(index), newTransform);
        }
        old->parent_ = nullptr;
        world().RegisterComponent(*newTransform);
        world().ForgetComponent(*old);
        // Needs the old transform's handle, so it comes before the assignment that frees it.
        world().objectTable_->Unregister(old->handle_);
        components_[0] = std::move(component);  // frees the old transform
        transform_ = newTransform;
        newTransform->MarkDirty();
        return raw;
    }
    world().RegisterComponent(*raw);
    components_.push_back(std::move(component));
    if (!lifecycleDeferred_ && activeInHierarchy_ && !IsDestroyPending()) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake can disable the component or deactivate its object, so both are read again here.
        if (raw->enabled_ && activeInHierarchy_ && world().IsAlive(raw)) world().DeliverEnable(*raw);
    }
    return raw;
}

}  // namespace Engine

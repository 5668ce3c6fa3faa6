/*
 * Keeps local poses as the source of truth and derives world poses from them lazily. Setters store
 * a local value and mark the subtree dirty; world getters call EnsureWorld, which recomputes from
 * the nearest clean ancestor down. World-space setters convert into the parent's space and go
 * through the local setters. Reparenting and reordering also edit the sibling lists of parents and
 * scenes and announce changes under a parent through the world's hierarchyChanged event.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    // A zero divisor gives 0 rather than infinity, so an axis flattened by zero scale cannot
    // spread non-finite values into local poses.
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::MarkDirty() {
    hasChanged = true;
    ++changeCount_;           // before the early return: a walk that reaches a dirty transform still counts
    if (worldDirty_) return;  // a dirty transform's descendants are dirty already
    // Set before the hook runs, so a pose read from inside it is recomputed instead of coming back
    // stale.
    worldDirty_ = true;
    OnWorldPoseDirty();
    for (Transform* child : children_.items()) child->MarkDirty();
}

void Transform::EnsureWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // Cleaning the parent first keeps the rule MarkDirty relies on: a clean transform has
        // clean ancestors. For example, a parent at x 10 with scale 2 and no rotation puts a child
        // at local x 3 at world x 16.
        parent_->EnsureWorld();
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& v) {
    localPosition_ = v;
    worldDirty_ = false;  // force the walk below to reach every child
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    worldDirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& v) {
    localScale_ = v;
    worldDirty_ = false;
    MarkDirty();
}

Vector3 Transform::position() const {
    EnsureWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    EnsureWorld();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    EnsureWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& v) {
    if (!parent_) return SetLocalPosition(v);
    SetLocalPosition(parent_->InverseTransformPoint(v));
}

void Transform::SetRotation(const Quaternion& q) {
    if (!parent_) return SetLocalRotation(q);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    EnsureWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    EnsureWorld();
    // Undoes TransformPoint in reverse order: translation, rotation, then scale. With the origin
    // at x 1, scale 2 and no rotation, world x 5 gives local x 2.
    return SafeDivide(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

void Transform::Rotate(const Vector3& degrees, bool worldSpace) {
    const Quaternion delta = Quaternion::Euler(degrees);
    if (worldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(localRotation_ * delta);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: a position at x 3 turned 180 degrees about the y axis
    // through x 1 lands at x -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_.items()[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    int index = 0;
    if (parent_)
        index = parent_->children_.IndexOf(this);
    else if (Scene* s = gameObject().scene())
        index = s->roots_.IndexOf(&gameObject());
    // IndexOf gives -1 for an unlisted item; that case, and having neither parent nor scene, reads
    // as 0.
    return std::max(index, 0);
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        // Removed first, so the index counts among the remaining siblings: moving A to 1 in A, B,
        // C gives B, A, C.
        list.Remove(this);
        list.Insert(static_cast<size_t>(std::max(index, 0)), this);
        gameObject().world().hierarchyChanged().Invoke(*parent_);
    } else if (Scene* s = gameObject().scene()) {
        auto& roots = s->roots_;
        roots.Remove(&gameObject());
        roots.Insert(static_cast<size_t>(std::max(index, 0)), &gameObject());
    }
}

void Transform::SetAsLastSibling() {
    // Relies on Insert clamping an oversized index to the end.
    SetSiblingIndex(1 << 30);
}

// A transform counts as its own child here, which also lets SetParent refuse parenting to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Follows the first child matching each name, without trying later siblings of the same name if
// the rest of the path fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_.items())
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

std::string Transform::GetPath() const {
    std::string path = gameObject().name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject().name() + "/" + path;
    return path;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read before relinking, since afterwards it would be worked out from the
    // new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();

    GameObject& go = gameObject();
    Transform* const oldParent = parent_;
    if (parent_) {
        parent_->children_.Remove(this);
    } else {
        go.world().RemoveRoot(go);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.PushBack(this);
        Scene* scene = parent->gameObject().scene();
        // Inactive descendants are included, so the whole subtree takes the new parent's scene.
        go.VisitHierarchy(true, [&](const GameObject& g) {
            const_cast<GameObject&>(g).scene_ = scene;
            return true;
        });
    } else {
        go.world().AddRoot(go, go.scene() ? *go.scene() : go.world().activeScene());
    }

    // Otherwise the local values stay and the object moves with its new parent's pose.
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Inverse(parent->rotation()) * wr;
            localScale_ = SafeDivide(ws, parent->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    worldDirty_ = false;
    MarkDirty();
    // Activity depends on the new ancestors, so it is refreshed once links and pose are settled;
    // listeners are told last, the old parent before the new.
    go.RefreshActiveInHierarchy();
    if (oldParent) go.world().hierarchyChanged().Invoke(*oldParent);
    if (parent) go.world().hierarchyChanged().Invoke(*parent);
}

}  // namespace Engine

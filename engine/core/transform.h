#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sibling_list.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Engine {

// Position, rotation and scale of an object, and its place in the hierarchy.
// Local values are stored; world values are derived through the parent chain and cached.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    const char* TypeName() const override { return "Transform"; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, so a re-parented object stays where it is seen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    const std::vector<Transform*>& children() const { return children_.items(); }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    // Finds a descendant by a slash-separated path of names ("Panel/Button").
    Transform* Find(std::string_view path) const;
    // The slash-separated names from the root to this object.
    std::string GetPath() const;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& v);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& v);

    Vector3 position() const;
    Quaternion rotation() const;
    // World scale as the product of the chain's scales (skew from rotated non-uniform scale is ignored).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& v);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    Vector3 TransformVector(const Vector3& local) const {
        return rotation() * Vector3::Scale(local, lossyScale());
    }
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

    // Euler angles in degrees, applied z, then x, then y (the order the game's data is authored in).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    // Rotates by Euler degrees about the local axes, or the world axes when worldSpace.
    void Rotate(const Vector3& degrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns the forward axis towards a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    // Set whenever the local pose changes; readers clear it when they have seen it.
    bool hasChanged = false;
    // Grows whenever the world pose or scale may have changed (own or an ancestor's). A reader that
    // reads the world pose and keeps this count can skip the transform while the count stays equal.
    uint64_t changeCount() const { return changeCount_; }

protected:
    // Derived transforms (RectTransform) hear when the world pose may have moved.
    virtual void OnWorldPoseDirty() {}

private:
    friend class GameObject;
    friend class World;
    template <typename>
    friend class SiblingList;
    void MarkDirty();
    void EnsureWorld() const;

    Transform* parent_ = nullptr;
    SiblingList<Transform> children_;
    size_t listSlot_ = 0;  // place in the parent's children
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();

    uint64_t changeCount_ = 0;
    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
};

}  // namespace Engine

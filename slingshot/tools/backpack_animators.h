#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Mesh;
class MeshFilter;
class Transform;
}  // namespace Engine

namespace SlingshotGame {

// Whether the game is running, as the backpack animators see it. Off, they animate only where
// their preview is switched on, on time since the preview began: the designers' preview, and
// the tests of it.
class BackpackAnimatorMode {
public:
    static bool IsPlaying() { return playing_; }
    static void SetPlaying(bool playing) { playing_ = playing; }

private:
    static inline bool playing_ = true;
};

// Spins a backpack's propeller about its axis on game time.
class BackpackPropellerAnimator final : public Engine::Component {
    BOWFOLK_COMPONENT(BackpackPropellerAnimator)

public:
    Engine::Ref<Engine::Transform> targetPropeller;
    float rotationsPerSecond = 6.0f;
    Engine::Vector3 rotationAxis{0.0f, 0.0f, 1.0f};

    bool IsPreviewingInEditMode() const { return previewInEditMode_; }
    void SetPreviewInEditMode(bool preview);
    void ResetRotation();
    Engine::Transform* Target() const { return target_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Engine::Transform* ResolveTarget();
    double Time() const;

    bool previewInEditMode_ = false;
    Engine::Ref<Engine::Transform> target_;
    Engine::Quaternion initialLocalRotation_ = Engine::Quaternion::identity();
    double editorStartTime_ = 0.0;
};

// Flaps butterfly wings by bending a copy of the wing mesh per vertex every frame: the body stays
// rigid, each half rotates about its hinge, the tips following most.
class ButterflyBackpackWingAnimator final : public Engine::Component {
    BOWFOLK_COMPONENT(ButterflyBackpackWingAnimator)

public:
    Engine::Ref<Engine::MeshFilter> targetMeshFilter;
    float flapsPerSecond = 2.75f;
    float amplitudeDegrees = 34.0f;
    float hingeDeadZone = 0.18f;
    float outerWingWeight = 0.85f;
    Engine::Vector3 flapAxis{0.0f, 1.0f, 0.0f};

    void SetPreviewInEditMode(bool preview);
    void ResetPreviewMesh();
    bool IsPreviewingInEditMode() const { return previewInEditMode_; }

    const std::shared_ptr<Engine::Mesh>& SourceMesh() const { return sourceMesh_; }
    const std::shared_ptr<Engine::Mesh>& RuntimeMesh() const { return runtimeMesh_; }
    float CenterX() const { return centerX_; }
    float WingSpan() const { return wingSpan_; }
    // Bends the copy for a phase in -1..1 (sin of the flap's angle); the frame's own uses game time.
    void Bend(float phase);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Animates() const;
    Engine::MeshFilter* ResolveFilter();
    void SetUp();
    void Restore();
    double Time() const;

    bool previewInEditMode_ = false;
    std::shared_ptr<Engine::Mesh> sourceMesh_;
    std::shared_ptr<Engine::Mesh> runtimeMesh_;
    std::vector<Engine::Vector3> baseVertices_;
    std::vector<Engine::Vector3> baseNormals_;
    std::vector<Engine::Vector3> deformedVertices_;
    std::vector<Engine::Vector3> deformedNormals_;
    bool hasDeformedNormals_ = false;
    float centerX_ = 0.0f;
    float wingSpan_ = 0.0f;
    double editorStartTime_ = 0.0;
};

}  // namespace SlingshotGame

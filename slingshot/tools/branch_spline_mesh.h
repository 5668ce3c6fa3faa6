#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
class Mesh;
class MeshCollider;
class MeshFilter;
class SplineContainer;
class World;
}  // namespace Engine

namespace SlingshotGame {

// Whether the game is running, as the designers' mesh tools see it: off, a tool (or a test of
// the designers' flow) edits values and rebuilds as an editor would.
class DesignerToolMode {
public:
    static bool IsPlaying() { return playing_; }
    static void SetPlaying(bool playing) { playing_ = playing; }
    // Takes a generated object away: at once outside play; in play it is first taken out of its
    // tree and hidden, so no tree ever shows the old one beside the new one until the frame ends.
    static void Remove(Engine::World& world, Engine::GameObject& generated);

private:
    static inline bool playing_ = true;
};

// A closed tube along one spline of a container: rings of `sides` corners, a radius tapering
// from start to end times an extra curve, faceted or smooth sides and flat caps. The mesh is
// this component's own, never written with the object, and is rebuilt when the spline changes
// or on demand; a spline that cannot make a tube (missing, one knot) leaves no mesh at all.
class BranchSplineMesh final : public Engine::Component {
    BOWFOLK_COMPONENT(BranchSplineMesh)

public:
    struct Frame {
        Engine::Vector3 center;
        Engine::Vector3 right;
        Engine::Vector3 up;
    };

    BranchSplineMesh();
    ~BranchSplineMesh() override;

    void Rebuild();
    // A designer changed a value: clamps them and, outside play, rebuilds when that is asked.
    void OnValuesEdited();

    Engine::SplineContainer* SplineContainer() const { return splineContainer_.Get(); }
    int SplineIndex() const { return splineIndex_; }
    bool AutoRebuildInEditor() const { return autoRebuildInEditor_; }
    bool ShowSplineHandles() const { return showSplineHandles_; }
    bool ShowTangentHandles() const { return showTangentHandles_; }
    bool ShowRotationHandles() const { return showRotationHandles_; }
    const std::shared_ptr<Engine::Mesh>& GeneratedMesh() const { return generatedMesh_; }

    // In this object's local space.
    Frame EvaluateFrame(float t) const;
    float EvaluateRadius(float t) const;
    Engine::Vector3 ApplyLengthScale(const Engine::Vector3& rootCenter, const Engine::Vector3& center) const;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The limits a designer's edit and read data are both held to.
    void ClampValues();
    void ResolveReferences();
    void Subscribe();
    void HandleSplineChanged();
    void ClearMesh();
    void BuildMesh();

    Engine::Ref<Engine::SplineContainer> splineContainer_;
    int splineIndex_ = 0;
    float startRadius_ = 0.12f;
    float endRadius_ = 0.06f;
    float branchLengthScale_ = 1.0f;
    Engine::AnimationCurve radiusAlongSpline_;
    int sides_ = 6;
    int lengthSegments_ = 12;
    bool facetedSides_ = true;
    bool capStart_ = true;
    bool capEnd_ = true;
    bool autoRebuildInEditor_ = true;
    bool rebuildEveryFrameAtRuntime_ = false;
    bool updateMeshCollider_ = false;
    bool showSplineHandles_ = true;
    bool showTangentHandles_ = true;
    bool showRotationHandles_ = true;

    std::shared_ptr<Engine::Mesh> generatedMesh_;
    Engine::Ref<Engine::MeshFilter> meshFilter_;
    Engine::Ref<Engine::MeshCollider> meshCollider_;
    Engine::Ref<Engine::SplineContainer> subscribedTo_;
    Engine::Connection splineChanged_;
};

}  // namespace SlingshotGame

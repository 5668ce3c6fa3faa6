/*
 * Spins a propeller and flaps a pair of wings by bending their mesh. Both work out each frame's
 * pose from the clock and a stored rest state instead of adding to the previous frame, so errors
 * do not pile up and the rest state can be put back. Enabling captures that state, late updates
 * apply the motion, and edit mode moves only while preview is on. The wings write to a private
 * copy of the mesh, which has to be set up before bending and is swapped out again on disable.
 */
#include "slingshot/tools/backpack_animators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr double kTwoPi = 6.283185307179586;

// The axis must be longer than 0.01, since the squared length is compared with 0.0001. Zero, NaN
// and infinite axes take the fallback.
Vector3 AxisOr(const Vector3& axis, const Vector3& fallback) {
    return axis.sqrMagnitude() > 0.0001f && std::isfinite(axis.sqrMagnitude()) ? axis.normalized() : fallback;
}

Vector3 Normalised(const Vector3& v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v * (1.0f / length) : Vector3{};
}

}  // namespace

// --- the propeller

void BackpackPropellerAnimator::Visit(Engine::FieldVisitor& v) {
    v.Field("targetPropeller", targetPropeller);
    v.Field("rotationsPerSecond", rotationsPerSecond);
    v.Field("rotationAxis", rotationAxis);
    v.Field("previewInEditMode", previewInEditMode_);
}

// An assigned target wins, then an object that is itself the assembly, then the known child paths
// in order. An object named "Wing" also tries "Wing_BakedSplit/PropellerAssembly". If nothing
// matches, the object itself turns.
Engine::Transform* BackpackPropellerAnimator::ResolveTarget() {
    if (Engine::Transform* target = targetPropeller.Get()) return target;
    Engine::Transform& own = transform();
    if (gameObject().name() == "PropellerAssembly") return &own;
    for (const std::string& path : {std::string("Backpack_023_BakedSplit/PropellerAssembly"),
                                    gameObject().name() + "_BakedSplit/PropellerAssembly",
                                    std::string("PropellerAssembly")})
        if (Engine::Transform* found = own.Find(path)) return found;
    return &own;
}

// Play mode uses the world clock directly; edit mode counts from the start of the preview, so the
// motion begins at the rest pose.
double BackpackPropellerAnimator::Time() const {
    const double now = world().time().timeAsDouble();
    return BackpackAnimatorMode::IsPlaying() ? now : now - editorStartTime_;
}

void BackpackPropellerAnimator::OnEnable() {
    target_ = ResolveTarget();
    initialLocalRotation_ = target_.Get() ? target_.Get()->localRotation() : Quaternion::identity();
    editorStartTime_ = world().time().timeAsDouble();
}

void BackpackPropellerAnimator::LateUpdate() {
    if (!BackpackAnimatorMode::IsPlaying() && !previewInEditMode_) return;
    Engine::Transform* target = target_.Get();
    if (!target) return;
    const Vector3 axis = AxisOr(rotationAxis, Vector3::forward());
    // Whole turns are dropped first so a long run keeps its precision.
    const double turns = Time() * static_cast<double>(rotationsPerSecond);
    // Only the fraction of a turn matters: 2.75 seconds at 3 rotations per second is 8.25 turns,
    // so 90 degrees. Because floor rounds down, -0.25 turns gives 0.75, or 270 degrees, which is
    // the same pose.
    const float degrees = static_cast<float>((turns - std::floor(turns)) * 360.0);
    target->SetLocalRotation(initialLocalRotation_ * Quaternion::AngleAxis(degrees, axis));
}

void BackpackPropellerAnimator::SetPreviewInEditMode(bool preview) {
    previewInEditMode_ = preview;
    if (preview)
        editorStartTime_ = world().time().timeAsDouble();
    else
        ResetRotation();
}

void BackpackPropellerAnimator::ResetRotation() {
    if (Engine::Transform* target = target_.Get()) target->SetLocalRotation(initialLocalRotation_);
}

// --- the wings

void ButterflyBackpackWingAnimator::Visit(Engine::FieldVisitor& v) {
    v.Field("targetMeshFilter", targetMeshFilter);
    v.Field("flapsPerSecond", flapsPerSecond);
    v.Field("amplitudeDegrees", amplitudeDegrees);
    v.Field("hingeDeadZone", hingeDeadZone);
    v.Field("outerWingWeight", outerWingWeight);
    v.Field("flapAxis", flapAxis);
    v.Field("previewInEditMode", previewInEditMode_);
    // Limits apply only when values are read in, not when code assigns the fields. The 0.75 cap
    // leaves at least a quarter of the half-width free to bend.
    if (v.IsReading()) {
        hingeDeadZone = std::isfinite(hingeDeadZone) ? std::clamp(hingeDeadZone, 0.0f, 0.75f) : 0.18f;
        outerWingWeight = std::isfinite(outerWingWeight) ? std::clamp(outerWingWeight, 0.01f, 1.0f) : 0.85f;
    }
}

bool ButterflyBackpackWingAnimator::Animates() const {
    return BackpackAnimatorMode::IsPlaying() || previewInEditMode_;
}

double ButterflyBackpackWingAnimator::Time() const {
    const double now = world().time().timeAsDouble();
    return BackpackAnimatorMode::IsPlaying() ? now : now - editorStartTime_;
}

// The filter found is stored in the field, so the search is repeated only while there is none.
Engine::MeshFilter* ButterflyBackpackWingAnimator::ResolveFilter() {
    if (!targetMeshFilter.Get()) targetMeshFilter = gameObject().GetComponentInChildren<Engine::MeshFilter>(true);
    return targetMeshFilter.Get();
}

void ButterflyBackpackWingAnimator::OnEnable() {
    editorStartTime_ = world().time().timeAsDouble();
    if (Animates()) SetUp();
}

void ButterflyBackpackWingAnimator::SetUp() {
    Engine::MeshFilter* filter = ResolveFilter();
    const std::shared_ptr<Engine::Mesh> shown = filter ? filter->sharedMesh() : nullptr;
    // Stops the runtime copy from being taken as its own source, which would make a bent pose the
    // new rest shape.
    if (!shown || shown == runtimeMesh_) return;
    runtimeMesh_.reset();
    sourceMesh_ = shown;
    if (!shown->isReadable()) {
        Engine::Log::Warning("ButterflyBackpackWingAnimator needs Read/Write enabled on " + shown->name() + ".");
        sourceMesh_.reset();
        SetEnabled(false);
        return;
    }
    // These rest copies stay unchanged while the mesh is bent; every frame starts from them.
    baseVertices_ = shown->vertices();
    baseNormals_ = shown->normals();
    runtimeMesh_ = std::make_shared<Engine::Mesh>(*shown);
    runtimeMesh_->SetName(shown->name() + " Wing Flap Runtime");
    runtimeMesh_->MarkDynamic();
    deformedVertices_ = baseVertices_;
    // Stored normals are used only when there is one per vertex; otherwise they are recalculated
    // after each bend.
    hasDeformedNormals_ = baseNormals_.size() == baseVertices_.size();
    deformedNormals_ = hasDeformedNormals_ ? baseNormals_ : std::vector<Vector3>{};
    if (baseVertices_.empty()) {
        centerX_ = 0.0f;
        wingSpan_ = 0.0f;
    } else {
        const auto [low, high] = std::minmax_element(baseVertices_.begin(), baseVertices_.end(),
                                                     [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
        // The centre is the middle of the x extent and the span is half the width: x from -1 to 3
        // gives centre 1 and span 2.
        centerX_ = (low->x + high->x) / 2.0f;
        wingSpan_ = std::max(high->x - centerX_, centerX_ - low->x);
    }
    filter->SetSharedMesh(runtimeMesh_);
}

void ButterflyBackpackWingAnimator::LateUpdate() {
    if (!Animates()) return;
    Engine::MeshFilter* filter = ResolveFilter();
    // If another mesh has been put on the filter, it becomes the new source and gets its own copy.
    if (filter && filter->sharedMesh() && filter->sharedMesh() != runtimeMesh_) SetUp();
    if (!runtimeMesh_ || baseVertices_.empty()) return;
    Bend(static_cast<float>(std::sin(Time() * static_cast<double>(flapsPerSecond) * kTwoPi)));
}

// Takes a phase from -1 to 1, where 0 is the rest pose and either end is the full amplitude.
void ButterflyBackpackWingAnimator::Bend(float phase) {
    // A mesh with no width along x has no wings to bend. The negated test also turns away a NaN
    // span.
    if (!runtimeMesh_ || !(wingSpan_ > std::numeric_limits<float>::denorm_min())) return;
    const Vector3 axis = AxisOr(flapAxis, Vector3::up());
    const float dead = wingSpan_ * hingeDeadZone;
    // The lower bound keeps the division below from dividing by zero.
    const float span = std::max(wingSpan_ - dead, 0.0001f);
    // Opposite angles make the two sides mirror each other.
    const Quaternion right = Quaternion::AngleAxis(-phase * amplitudeDegrees, axis);
    const Quaternion left = Quaternion::AngleAxis(phase * amplitudeDegrees, axis);
    for (size_t i = 0; i < baseVertices_.size(); ++i) {
        const Vector3& v = baseVertices_[i];
        const bool rightSide = v.x >= centerX_;
        const float side = rightSide ? 1.0f : -1.0f;
        const Quaternion& rotation = rightSide ? right : left;
        // Each vertex turns about a hinge at its own y and z on the edge of the dead zone, so only
        // its x offset is rotated.
        const Vector3 hinge{centerX_ + side * dead, v.y, v.z};
        const Vector3 bent = hinge + rotation * Vector3{v.x - hinge.x, 0.0f, 0.0f};
        // Smoothstep eases the bend in from the hinge. With span 2 and dead zone 0.25, the dead
        // part is 0.5; a vertex 1.25 from the centre gives u = 0.75 / 1.5 = 0.5, which eases to
        // 0.5, and an outer weight of 0.8 makes w 0.4. Inside the dead zone w is 0 and the vertex
        // stays put.
        const float u = std::clamp((std::abs(v.x - centerX_) - dead) / span, 0.0f, 1.0f);
        const float w = outerWingWeight * (3.0f * u * u - 2.0f * u * u * u);
        deformedVertices_[i] = v + (bent - v) * w;
        if (hasDeformedNormals_) {
            const Vector3& n = baseNormals_[i];
            deformedNormals_[i] = Normalised(n + (rotation * n - n) * w);
        }
    }
    runtimeMesh_->WriteVertices(deformedVertices_, true);
    if (hasDeformedNormals_)
        runtimeMesh_->WriteNormals(deformedNormals_);
    else
        runtimeMesh_->RecalculateNormals();
}

void ButterflyBackpackWingAnimator::Restore() {
    // The source goes back only if the filter still shows the runtime copy, so a mesh assigned by
    // other code in the meantime is kept.
    if (Engine::MeshFilter* filter = targetMeshFilter.Get(); filter && runtimeMesh_ && filter->sharedMesh() == runtimeMesh_)
        filter->SetSharedMesh(sourceMesh_);
    runtimeMesh_.reset();
    sourceMesh_.reset();
    baseVertices_.clear();
    baseNormals_.clear();
    deformedVertices_.clear();
    deformedNormals_.clear();
}

void ButterflyBackpackWingAnimator::OnDisable() {
    Restore();
}

void ButterflyBackpackWingAnimator::SetPreviewInEditMode(bool preview) {
    previewInEditMode_ = preview;
    if (preview) {
        // The clock restarts before setup, and the zero-phase bend shows the rest pose at once
        // instead of a pose left from earlier.
        editorStartTime_ = world().time().timeAsDouble();
        SetUp();
        if (runtimeMesh_) Bend(0.0f);
    } else {
        Restore();
    }
}

// Drops the copy and builds a new one from the restored source, so changes made to the source mesh
// are picked up.
void ButterflyBackpackWingAnimator::ResetPreviewMesh() {
    Restore();
    if (Animates()) SetUp();
}

}  // namespace SlingshotGame

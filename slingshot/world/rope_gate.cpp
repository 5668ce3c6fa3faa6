/*
 * Draws a rope as a tube bent between two anchors and a pouch point, moves it with the shooter's
 * events and dresses the gate by upgrade tier. RopeGate's event handlers set the aiming and
 * releasing flags, and LateUpdate reads them to choose a pouch point. That point goes with the
 * anchors to SlingshotRopeMesh::SetPoints, which rewrites the vertices when one of the points has
 * moved. The skin component and the level-up animation stand apart from this motion: one follows
 * the upgrades service, the other starts particles.
 */
#include "slingshot/world/rope_gate.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/bounds.h"
#include "engine/path/spline_container.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

namespace SlingshotGame {

namespace {

using Engine::Vector3;

constexpr float kPi = 3.14159265358979f;
// Compared with squared lengths: 0.00000001 stands for a move of 0.0001 units.
constexpr float kMoveTolerance = 0.00000001f;

// A vector too short to have a direction gives zero instead of a division by almost nothing.
Vector3 Normalised(const Vector3& v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v * (1.0f / length) : Vector3{};
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// --- the rope's tube

void SlingshotRopeMesh::Visit(Engine::FieldVisitor& v) {
    v.Field("radius", radius);
    v.Field("radialSegments", radialSegments);
    v.Field("segmentsPerSide", segmentsPerSide);
    v.Field("deformationFalloff", deformationFalloff);
    v.Field("sagAmount", sagAmount);
    // Clamped on reading only, so that writing the fields out does not alter them.
    if (v.IsReading()) ClampFields();
}

// Keeps the fields in the ranges the mesh code relies on. Non-finite numbers are replaced first,
// as std::max would let infinity through. Three sides are the fewest that close a tube, and
// segmentsPerSide counts one half of the rope: 2 gives 5 rings, 16 gives 33.
void SlingshotRopeMesh::ClampFields() {
    radius = std::isfinite(radius) ? std::max(0.001f, radius) : 0.055f;
    radialSegments = std::clamp(radialSegments, 3, 12);
    segmentsPerSide = std::clamp(segmentsPerSide, 2, 16);
    deformationFalloff = std::isfinite(deformationFalloff) ? std::clamp(deformationFalloff, 0.25f, 3.0f) : 1.0f;
    sagAmount = std::isfinite(sagAmount) ? std::max(0.0f, sagAmount) : 0.0f;
}

void SlingshotRopeMesh::Awake() {
    ClampFields();
    CreateMesh();
}

void SlingshotRopeMesh::OnDestroy() {
    // The filter is emptied only if it still shows this mesh; another mesh set there since stays.
    if (Engine::MeshFilter* filter = meshFilter_.Get(); filter && filter->sharedMesh() == generatedMesh_)
        filter->SetSharedMesh(nullptr);
    generatedMesh_.reset();
}

// Sizes the buffers from the clamped fields and gives the mesh to the filter; false when the
// object has no MeshFilter. An existing mesh is used again while its vertex count still fits.
bool SlingshotRopeMesh::CreateMesh() {
    if (!meshFilter_.Get()) meshFilter_ = gameObject().GetComponent<Engine::MeshFilter>();
    Engine::MeshFilter* filter = meshFilter_.Get();
    if (!filter) return false;
    ClampFields();
    const int count = VertexCount();
    if (!generatedMesh_ || static_cast<int>(generatedMesh_->vertices().size()) != count) {
        generatedMesh_ = std::make_shared<Engine::Mesh>(gameObject().name() + "_RuntimeRope");
        generatedMesh_->MarkDynamic();
    }
    vertices_.assign(static_cast<size_t>(count), Vector3{});
    normals_.assign(static_cast<size_t>(count), Vector3{});
    uvs_.assign(static_cast<size_t>(count), Engine::Vector2{});
    // Each of the 2 * segmentsPerSide bands has radialSegments quads of 6 indices: 8 sides and 6
    // segments per half make 96 quads and 576 indices.
    triangles_.assign(static_cast<size_t>(radialSegments * segmentsPerSide * 12), 0u);
    centers_.assign(static_cast<size_t>(RingCount()), Vector3{});
    // Gives the mesh its vertices, all still at zero, before the topology that refers to them.
    generatedMesh_->SetVertices(vertices_);
    BuildTopology();
    filter->SetSharedMesh(generatedMesh_);
    // The vertices are zero again, so the next SetPoints must not be skipped as unmoved.
    hasPoints_ = false;
    return true;
}

// Fills the parts that do not depend on where the rope hangs, so SetPoints can leave them alone.
// Vertex j of ring i sits at i * radialSegments + j.
void SlingshotRopeMesh::BuildTopology() {
    const int r = radialSegments;
    const int n2 = 2 * segmentsPerSide;
    for (int i = 0; i <= n2; ++i)
        for (int j = 0; j < r; ++j)
            uvs_[static_cast<size_t>(i * r + j)] = {static_cast<float>(j) / static_cast<float>(r),
                                                    static_cast<float>(i) / static_cast<float>(n2)};
    size_t k = 0;
    for (int i = 0; i < n2; ++i)
        for (int j = 0; j < r; ++j) {
            // The last side joins the first again: with 8 sides, j = 7 gives 0.
            const int jn = (j + 1) % r;
            const auto a = static_cast<uint32_t>(i * r + j);
            const auto b = static_cast<uint32_t>(i * r + jn);
            const auto c = static_cast<uint32_t>((i + 1) * r + j);
            const auto d = static_cast<uint32_t>((i + 1) * r + jn);
            // Two triangles per quad share the edge b-c and wind the same way. With 8 sides the
            // first quad is 0, 1, 8 and 1, 9, 8.
            triangles_[k++] = a;
            triangles_[k++] = b;
            triangles_[k++] = c;
            triangles_[k++] = b;
            triangles_[k++] = d;
            triangles_[k++] = c;
        }
    generatedMesh_->SetUVs(uvs_);
    if (static_cast<size_t>(VertexCount()) > Engine::Mesh::MaxVertices(Engine::IndexFormat::UInt16))
        generatedMesh_->SetIndexFormat(Engine::IndexFormat::UInt32);
    generatedMesh_->SetTriangles(triangles_);
}

// Takes world positions and returns true when the tube was redrawn; false means a non-finite
// point, no noticeable move or no filter to draw into.
bool SlingshotRopeMesh::SetPoints(const Vector3& left, const Vector3& pouch, const Vector3& right) {
    if (!Finite(left) || !Finite(pouch) || !Finite(right)) return false;
    // Measured against the last drawn points, not the last call, so a slow drift adds up until it
    // passes the tolerance.
    if (hasPoints_ && (left - lastLeft_).sqrMagnitude() <= kMoveTolerance &&
        (pouch - lastPouch_).sqrMagnitude() <= kMoveTolerance && (right - lastRight_).sqrMagnitude() <= kMoveTolerance)
        return false;
    if (!generatedMesh_ && !CreateMesh()) return false;
    // Stored only once a mesh exists, so a call that failed to create one is not taken for drawn
    // later.
    lastLeft_ = left;
    lastPouch_ = pouch;
    lastRight_ = right;
    hasPoints_ = true;

    const Engine::Transform& own = transform();
    const Vector3 up = own.up();
    const int n2 = 2 * segmentsPerSide;
    const Vector3 middle = (left + right) * 0.5f;
    // Each ring centre starts on the straight line between the anchors and is pulled towards the
    // pouch by a weight of 0 at the ends and 1 in the middle. At t = 0.5 that gives the pouch
    // itself, lowered by sagAmount. A larger falloff narrows the bend: at t = 0.25 the weight is
    // about 0.71 for 1 and 0.35 for 3.
    for (int i = 0; i <= n2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n2);
        const float s = std::sin(t * kPi);
        // At t = 1 rounding can leave the sine just below zero, and pow of a negative base with a
        // fractional exponent is NaN.
        const float w = std::pow(std::max(s, 0.0f), deformationFalloff);
        const Vector3 world =
            left + (right - left) * std::clamp(t, 0.0f, 1.0f) + (pouch - middle) * w - up * (s * sagAmount);
        // The mesh is drawn under this transform, so the world point is brought into its space.
        centers_[static_cast<size_t>(i)] = own.InverseTransformPoint(world);
    }
    const int r = radialSegments;
    for (int i = 0; i <= n2; ++i) {
        // Inner rings take the direction between their two neighbours; the clamped indices make
        // the end rings use themselves and their one neighbour.
        Vector3 tangent = centers_[static_cast<size_t>(std::min(i + 1, n2))] - centers_[static_cast<size_t>(std::max(i - 1, 0))];
        // Neighbours that coincide give no direction; any fixed one keeps the ring from collapsing
        // to a point.
        if (tangent.sqrMagnitude() < 0.000001f) tangent = Vector3::right();
        tangent = Normalised(tangent);
        Vector3 cross = Vector3::Cross(Vector3::up(), tangent);
        // Where the rope runs straight up or down the cross product with up vanishes, so forward
        // takes its place.
        if (cross.sqrMagnitude() < 0.000001f) cross = Vector3::Cross(Vector3::forward(), tangent);
        const Vector3 side = Normalised(cross);
        const Vector3 second = Normalised(Vector3::Cross(tangent, side));
        for (int j = 0; j < r; ++j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(r);
            // side and second are unit vectors at right angles to the tangent and to each other,
            // so direction has length 1 and serves as the normal as it is.
            const Vector3 direction = side * std::cos(a) + second * std::sin(a);
            const auto index = static_cast<size_t>(i * r + j);
            vertices_[index] = centers_[static_cast<size_t>(i)] + direction * radius;
            normals_[index] = direction;
        }
    }
    generatedMesh_->WriteVertices(vertices_, false);
    generatedMesh_->WriteNormals(normals_);
    // The bounds come from the ring centres, grown by the tube's width.
    Engine::Bounds bounds(centers_.front(), Vector3{radius, radius, radius} * 2.0f);
    for (const Vector3& centre : centers_) bounds.Encapsulate(centre);
    // The size grows by twice the radius, one radius on each side: 0.055 adds 0.11 per axis.
    bounds.SetSize(bounds.size() + Vector3{radius, radius, radius} * 2.0f);
    generatedMesh_->SetBounds(bounds);
    ++redraws_;
    return true;
}

// --- the gate

void RopeGate::Inject(Engine::Injector& injector) {
    // The provider is kept, not its instance: Subscribe asks for the shooter when it is needed, as
    // it may not exist yet.
    ShooterProvider_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
}

void RopeGate::Use(SlingshotShooter* shooter) {
    // The old subscriptions go first; with isSubscribed_ still set, Subscribe would return without
    // listening to the new shooter.
    Unsubscribe();
    shooter_ = shooter;
    if (isActiveAndEnabled()) Subscribe();
}

void RopeGate::SetSaggingRope(Engine::SplineContainer* rope) {
    saggingRope_ = rope;
}

void RopeGate::SetAnchors(Engine::Transform* left, Engine::Transform* right) {
    leftAnchor_ = left;
    rightAnchor_ = right;
}

void RopeGate::Visit(Engine::FieldVisitor& v) {
    v.Field("ropeMesh", ropeMesh_);
    v.Field("leftAnchor", leftAnchor_);
    v.Field("rightAnchor", rightAnchor_);
    v.Field("saggingRope", saggingRope_);
    v.Field("stuntman", stuntman_);
    v.Field("releaseDuration", releaseDuration_);
    // LateUpdate divides by this duration, so it is kept at 0.01 or more.
    if (v.IsReading()) releaseDuration_ = std::isfinite(releaseDuration_) ? std::max(0.01f, releaseDuration_) : 0.1f;
}

// Finds the tube below this object or, failing that, builds one under the rope curve, then samples
// the curve once for its resting shape. Later changes to the curve are not followed.
void RopeGate::Awake() {
    if (!ropeMesh_.Get()) ropeMesh_ = gameObject().GetComponentInChildren<SlingshotRopeMesh>(true);
    Engine::SplineContainer* rope = saggingRope_.Get();
    if (!ropeMesh_.Get() && rope) {
        Engine::GameObject* child = world().CreateGameObject("Runtime Rope");
        child->transform().SetParent(&rope->transform(), false);
        // The filter is added before SlingshotRopeMesh, whose CreateMesh looks for one on its own
        // object.
        child->AddComponent<Engine::MeshFilter>();
        auto* renderer = child->AddComponent<Engine::MeshRenderer>();
        if (auto* legacy = rope->gameObject().GetComponent<Engine::MeshRenderer>()) {
            // The new tube takes over the look of the curve's own renderer, which is switched off
            // so that the rope does not show twice.
            renderer->SetSharedMaterials(legacy->sharedMaterials());
            legacy->SetEnabled(false);
        }
        ropeMesh_ = child->AddComponent<SlingshotRopeMesh>();
    }
    // A rope curve of fewer than two knots has no ends to hang from: nothing is drawn.
    if (rope && !rope->Splines().empty() && rope->Splines().front().Knots.size() >= 2) {
        Vector3 a;
        Vector3 m;
        Vector3 b;
        // The curve's ends serve as anchors when none are set, its middle as the resting pouch.
        // All three samples must succeed before any is stored.
        if (rope->EvaluatePosition(0, 0.0f, a) && rope->EvaluatePosition(0, 0.5f, m) &&
            rope->EvaluatePosition(0, 1.0f, b)) {
            leftAnchorPosition_ = a;
            splineRestPouchPosition_ = m;
            rightAnchorPosition_ = b;
            hasFallbackAnchors_ = hasSplineRestPouchPosition_ = true;
        }
    }
    (void)Stuntman();
}

SlingshotStuntman* RopeGate::Stuntman() {
    // Searched again whenever the reference is empty, inactive stuntmen included, so one that
    // appears later is still found.
    if (!stuntman_.Get()) stuntman_ = world().FindObjectOfType<SlingshotStuntman>(true);
    return stuntman_.Get();
}

// When no stuntman is there yet the capture fails, and LateUpdate tries it again.
void RopeGate::Start() {
    Subscribe();
    CaptureRestPouch();
    DrawRestPose();
}

void RopeGate::OnEnable() {
    // The enable before Start is passed over, since Start subscribes itself; this serves the later
    // ones.
    if (HasStarted()) Subscribe();
}

void RopeGate::OnDisable() {
    Unsubscribe();
}

// Does nothing when already subscribed. Without a shooter isSubscribed_ stays false, so LateUpdate
// tries again on its next run.
void RopeGate::Subscribe() {
    if (isSubscribed_) return;
    if (!shooter_.Get() && ShooterProvider_) shooter_ = ShooterProvider_->instance();
    SlingshotShooter* shooter = shooter_.Get();
    if (!shooter) return;
    isSubscribed_ = true;
    shooterEvents_.push_back(shooter->OnAimUpdated().Subscribe([this](const SlingshotShotData&) { isAiming_ = true; }));
    shooterEvents_.push_back(shooter->OnLaunched().Subscribe([this](const SlingshotShotData&) {
        releaseElapsed_ = 0.0f;
        isAiming_ = false;
        isReleasing_ = true;
        // The way back starts where the rope was last drawn, so it does not jump at the launch.
        releaseStartPosition_ = lastRenderedPouchPosition_;
    }));
    shooterEvents_.push_back(
        shooter->OnStateChanged().Subscribe([this](SlingshotShooterState state) { HandleStateChanged(state); }));
}

void RopeGate::Unsubscribe() {
    shooterEvents_.clear();
    isSubscribed_ = false;
}

// States other than Ready and Aiming leave the flags alone, so a release that has begun plays on
// through them.
void RopeGate::HandleStateChanged(SlingshotShooterState state) {
    if (state == SlingshotShooterState::Ready) {
        isAiming_ = false;
        isReleasing_ = false;
        // The rope goes to the known rest pose now, and the pose is measured anew in a later
        // frame, which leaves the stuntman time to be put back in place.
        restPoseCapturePending_ = true;
        restPoseCaptureFrame_ = world().time().frameCount();
        DrawRestPose();
    } else if (state == SlingshotShooterState::Aiming) {
        isAiming_ = true;
        isReleasing_ = false;
    }
}

// Set anchors count only as a pair; with one missing both ends come from the curve. On false the
// outputs are left unset.
bool RopeGate::AnchorPositions(Vector3& left, Vector3& right) const {
    if (leftAnchor_.Get() && rightAnchor_.Get()) {
        left = leftAnchor_.Get()->position();
        right = rightAnchor_.Get()->position();
        return true;
    }
    if (!hasFallbackAnchors_) return false;
    left = leftAnchorPosition_;
    right = rightAnchorPosition_;
    return true;
}

// The output may hold a non-finite point when this returns false, so callers use it on true only.
bool RopeGate::PouchPosition(Vector3& pouch) {
    SlingshotStuntman* stuntman = Stuntman();
    if (!stuntman) return false;
    pouch = stuntman->RopePouchPosition();
    return Finite(pouch);
}

// Keeps two rest points: where the stuntman's pouch was, to measure his movement from, and where
// the rope's middle belongs, which is the curve's middle if it was sampled. A failed capture
// leaves the earlier pair in place.
bool RopeGate::CaptureRestPouch() {
    Vector3 pouch;
    if (!PouchPosition(pouch)) return false;
    restStuntmanPouchPosition_ = pouch;
    restPouchPosition_ = hasSplineRestPouchPosition_ ? splineRestPouchPosition_ : pouch;
    hasRestPouchPosition_ = true;
    return true;
}

// With the rope's middle resting at (0, 1, 0) and the stuntman's pouch at (0, 1.5, 0), a pouch now
// at (0, 1.2, -2) puts the middle at (0, 0.7, -2). Before the first capture the raw position is
// used.
bool RopeGate::VisualPouchPosition(Vector3& pouch) {
    if (!PouchPosition(pouch)) return false;
    // The rope's middle moves with the stuntman by how far it moved from where it rested.
    if (hasRestPouchPosition_) pouch = restPouchPosition_ + (pouch - restStuntmanPouchPosition_);
    return true;
}

void RopeGate::Draw(const Vector3& pouch) {
    Vector3 left;
    Vector3 right;
    SlingshotRopeMesh* mesh = ropeMesh_.Get();
    if (!mesh || !AnchorPositions(left, right)) return;
    mesh->SetPoints(left, pouch, right);
    // Kept even when SetPoints saw no move worth drawing; the next release starts from it.
    lastRenderedPouchPosition_ = pouch;
}

void RopeGate::DrawRestPose() {
    Draw(restPouchPosition_);
}

// Catches up on what was not ready earlier (shooter, rest capture), then draws. Without a tube or
// anchors all of it waits.
void RopeGate::LateUpdate() {
    Vector3 left;
    Vector3 right;
    if (!ropeMesh_.Get() || !AnchorPositions(left, right)) return;
    if (!isSubscribed_) Subscribe();
    if (!hasRestPouchPosition_ && CaptureRestPouch()) DrawRestPose();
    // A Ready in frame 100 is measured in frame 101 at the earliest.
    if (restPoseCapturePending_ && world().time().frameCount() > restPoseCaptureFrame_) {
        restPoseCapturePending_ = false;
        CaptureRestPouch();
        DrawRestPose();
    }
    // Aiming comes first: while it is set, a release still marked as running does not move the
    // rope.
    if (isAiming_) {
        Vector3 pouch;
        if (VisualPouchPosition(pouch)) Draw(pouch);
    } else if (isReleasing_) {
        releaseElapsed_ += world().time().deltaTime();
        const float u = std::clamp(releaseElapsed_ / releaseDuration_, 0.0f, 1.0f);
        // Eases in and out: a quarter of the way through the time, u = 0.25 gives s of about 0.16.
        // At u = 1 it is exactly 1, so the last draw lands on the rest point and the release ends.
        const float s = u * u * (3.0f - 2.0f * u);
        Draw(releaseStartPosition_ + (restPouchPosition_ - releaseStartPosition_) * std::clamp(s, 0.0f, 1.0f));
        if (s >= 1.0f) isReleasing_ = false;
    }
}

// --- skins

void SlingshotRopeGateSkinSet::Visit(Engine::FieldVisitor& v) {
    v.Field("RopeMaterial", RopeMaterial);
    v.Field("GateElements", GateElements);
}

void SlingshotRopeGateSkinSet::Activate(const std::vector<Engine::Ref<Engine::MeshRenderer>>& ropeRenderers,
                                        Engine::World& world) const {
    // Without a material name, or when the material does not load, the renderers keep what they
    // have; the elements are shown either way.
    if (!RopeMaterial.empty())
        if (auto material = world.GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(RopeMaterial))
            for (const auto& renderer : ropeRenderers)
                if (Engine::MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(material);
    for (const auto& element : GateElements)
        if (Engine::GameObject* go = element.Get()) go->SetActive(true);
}

void SlingshotRopeGateSkinSet::Deactivate() const {
    for (const auto& element : GateElements)
        if (Engine::GameObject* go = element.Get()) go->SetActive(false);
}

void SlingshotRopeGateUpgradeSkin::Inject(Engine::Injector& injector) {
    Upgrades_.Use(injector.TryGet<ISlingshotUpgradesService>());
}

void SlingshotRopeGateUpgradeSkin::Use(std::shared_ptr<ISlingshotUpgradesService> upgrades) {
    Upgrades_.Use(std::move(upgrades));
    // Once started, Start runs again to listen to the new service and show its tier; before that,
    // the coming Start does it.
    if (HasStarted()) Start();
}

void SlingshotRopeGateUpgradeSkin::Visit(Engine::FieldVisitor& v) {
    v.Field("SkinSets", SkinSets);
    v.Field("ropeRenderers", ropeRenderers);
}

void SlingshotRopeGateUpgradeSkin::Start() {
    Upgrades_.Listen([this] { UpdateView(); });
    // Shows the present tier at once instead of waiting for the first change.
    UpdateView();
}

void SlingshotRopeGateUpgradeSkin::OnDestroy() {
    Upgrades_.Stop();
}

void SlingshotRopeGateUpgradeSkin::UpdateView() {
    // Without skins the gate keeps the material it was authored with.
    if (!Upgrades_.HasService() || SkinSets.empty() || ropeRenderers.empty()) return;
    // Tiers beyond the last set keep the last one: with 3 sets, tier 5 gives index 2.
    ApplySkinSet(std::clamp(Upgrades_.Tier(), 0, static_cast<int>(SkinSets.size()) - 1));
}

void SlingshotRopeGateUpgradeSkin::ApplySkinSet(int skinIndex) {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(SkinSets.size())) return;
    // The other sets are switched off before the chosen one is switched on, so an element listed
    // in both ends up shown.
    for (int i = 0; i < static_cast<int>(SkinSets.size()); ++i)
        if (i != skinIndex) SkinSets[static_cast<size_t>(i)].Deactivate();
    SkinSets[static_cast<size_t>(skinIndex)].Activate(ropeRenderers, world());
    currentSkin_ = skinIndex;
}

// --- the level-up punch

void SlingshotRopeGateLevelUpAnimation::Visit(Engine::FieldVisitor& v) {
    v.Field("vfx", vfx_);
    v.Field("tierUpgradeVfx", tierUpgradeVfx_);
}

void SlingshotRopeGateLevelUpAnimation::PlayAnimation() {
    ++normalAnimations_;
    for (const auto& effect : vfx_)
        if (Engine::ParticleSystem* system = effect.Get()) system->Play();
    Pop();
}

void SlingshotRopeGateLevelUpAnimation::PlayTierUpgradeAnimation() {
    ++tierAnimations_;
    for (const auto& effect : tierUpgradeVfx_)
        if (Engine::ParticleSystem* system = effect.Get()) {
            // Effects still running from an earlier tier-up are stopped and their particles
            // cleared, so each one plays from its beginning.
            system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            system->Play(true);
        }
    Pop();
}

}  // namespace SlingshotGame

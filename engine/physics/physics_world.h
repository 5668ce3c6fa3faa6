#pragma once
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_types.h"

namespace Engine {

namespace PhysicsDetail {
class PhysicsImpl;
}

// The world's physics over a single-threaded Bullet world. It steps inside each fixed step (after
// FixedUpdate) by exactly the frame loop's fixed delta, then delivers the step's contacts.
//
// Order within a step: colliders and bodies that changed are rebuilt; static colliders, kinematic
// bodies and teleported bodies take their transforms' poses; Bullet steps once; dynamic bodies write
// their poses to their transforms (parents before children).
//
// Contact delivery (FramePhase::FixedStep at HookOrder::Contacts): first collision events, then
// trigger events, each in order of the pair of colliders (lower instance id, then higher). For each
// pair the lower-id collider's side hears first; on a side the collider's object hears first, then
// its body's object when that is another object; on an object every component, in attachment order.
// A pair whose collider goes away (disabled, destroyed) is dropped without an exit; bodies that both
// sleep get no stay events.
//
// Queries see the physics state as of the last step or SyncTransforms(), plus colliders added or
// changed since (set autoSyncTransforms to make every query sync first). Results of the "all" and
// bounded forms come nearest first; equal distances, and overlaps, in collider instance-id order.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }

    // --- settings
    PhysicsLayers& layers() { return layers_; }
    const PhysicsLayers& layers() const { return layers_; }
    // Reads layer names and ignored pairs (PhysicsLayers::LoadOverrides) and re-filters the world.
    bool LoadLayerSettings(const std::string& path);
    // The same from a document's text (the game reads its settings through the asset store).
    bool ApplyLayerSettings(std::string_view text, const std::string& source);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const {
        return layers_.GetIgnoreLayerCollision(layerA, layerB);
    }
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& value);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }
    bool autoSyncTransforms() const { return autoSyncTransforms_; }
    void SetAutoSyncTransforms(bool value) { autoSyncTransforms_ = value; }
    // Contacts slower than this (m/s) do not bounce.
    float bounceThreshold() const { return bounceThreshold_; }
    void SetBounceThreshold(float value);
    // Each island of touching bodies is solved with the largest solverIterations of its bodies;
    // this count serves an island where no body says.
    int defaultSolverIterations() const { return solverIterations_; }
    void SetDefaultSolverIterations(int value);

    // --- stepping (the frame hooks call these; benchmarks and tools may too)
    // One step of dt seconds: rebuild, sync, simulate, write back, gather contacts.
    void Simulate(float dt);
    // Calls the contact and trigger callbacks gathered by the last Simulate.
    void DeliverContacts();
    // Pushes every transform change to the physics state now.
    void SyncTransforms();
    size_t bodyCount() const;
    size_t colliderCount() const;

    // --- rays
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                 int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Infinity,
                                       int layerMask = LayerMask::DefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Writes the nearest hits that fit; returns how many were written.
    int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- sweeps: every collider along the way, those overlapping the start first (distance 0)
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                           std::span<RaycastHit> results, float maxDistance = Infinity,
                           int layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule between the centres of its two end spheres.
    bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                     RaycastHit& hit, float maxDistance = Infinity,
                     int layerMask = LayerMask::DefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> CapsuleCastAll(
        const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
        float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, std::span<RaycastHit> results,
                            float maxDistance = Infinity, int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- overlaps (touching counts)
    std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = LayerMask::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                              int layerMask = LayerMask::AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation = Quaternion::identity(),
                                      int layerMask = LayerMask::AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                           const Quaternion& orientation = Quaternion::identity(),
                           int layerMask = LayerMask::AllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    PhysicsDetail::PhysicsImpl& impl() { return *impl_; }

private:
    World& world_;
    PhysicsLayers layers_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;
    bool autoSyncTransforms_ = false;
    float bounceThreshold_ = 2.0f;
    int solverIterations_ = 6;
    std::unique_ptr<PhysicsDetail::PhysicsImpl> impl_;
    Connection stepHook_;
    Connection contactsHook_;
    Connection showHook_;
    Connection restoreHook_;
};

}  // namespace Engine

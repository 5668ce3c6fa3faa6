/*
 * Turns the physical layout of a structure's pieces into links of its graph. For each node,
 * BuildGraph asks physics for colliders near the piece, keeps those that belong to the same graph,
 * and links the ones Touches confirms. The graph must already hold its nodes, because this step
 * adds links only.
 */
#include "battle/units/destruction/destruction_clusterization.h"

#include <algorithm>

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"

namespace Bowfolk {

namespace {

// Whether B touches A: they overlap, or one of a hundred probes from random far points finds
// their surfaces closer than the touch distance.
bool Touches(const Engine::Collider& a, const Engine::Collider& b, Engine::Random& random) {
    Engine::Vector3 direction;
    float distance = 0.0f;
    if (a.ComputePenetration(b, direction, distance)) return true;
    const Engine::ColliderBounds bounds = a.bounds();
    const float diagonal = bounds.size().magnitude();
    for (int attempt = 0; attempt < DestructionClusterization::kProbeTries; ++attempt) {
        // No point of the box is farther from its centre than half the diagonal, so the probe
        // starts outside it. A 1 x 2 x 2 box has diagonal 3: the probe sits 6 from the centre, the
        // corners 1.5.
        const Engine::Vector3 probe = bounds.center + random.onUnitSphere() * (2.0f * diagonal);
        // Projects the probe onto B, then that point onto A; the gap between the two results is
        // what is measured.
        const Engine::Vector3 p1 = b.ClosestPoint(probe);
        const Engine::Vector3 p2 = a.ClosestPoint(p1);
        if (Engine::Vector3::Distance(p2, p1) < DestructionClusterization::kTouchDistance) {
            Engine::Log::Info("****Connected");
            return true;
        }
    }
    return false;
}

}  // namespace

void DestructionClusterization::BuildGraph(DestructionBody& body) {
    Engine::World& world = body.world();
    auto& physics = world.GetOrCreateSystem<Engine::PhysicsWorld>();
    // Physics must take up the pieces' current transforms before the overlap queries below.
    physics.SyncTransforms();
    DestructionGraph& graph = body.Graph();
    for (int a = 0; a < graph.NodeCount(); ++a) {
        DestructionPiece* pieceA = graph.PieceAt(a);
        const Engine::Collider* colliderA = pieceA ? pieceA->collider() : nullptr;
        if (!colliderA) {
            Engine::Log::Error(
                "[DestructionClusterization] {}: node {} has no collider; left without neighbours",
                body.gameObject().name(), a);
            continue;
        }
        const Engine::ColliderBounds bounds = colliderA->bounds();
        // The 0.5 margin is wider than the 0.3 touch distance, so neighbours separated by a small
        // gap are found as candidates too.
        const std::vector<Engine::Collider*> found =
            physics.OverlapBox(bounds.center, bounds.extents + Engine::Vector3(0.5f, 0.5f, 0.5f),
                               pieceA->transform().rotation());
        for (const Engine::Collider* colliderB : found) {
            if (!colliderB || &colliderB->gameObject() == &pieceA->gameObject()) continue;
            const DestructionPiece* pieceB = colliderB->gameObject().GetComponent<DestructionPiece>();
            // Only pieces of this structure's own graph join it.
            if (!pieceB || graph.PieceAt(pieceB->graphIndex()) != pieceB) continue;
            // A pair can come up once from each side, so the second test may find a contact the
            // first set of probes missed; TryAddConnection ignores a link that exists. It also
            // refuses when either node is full, so node order decides which links get the last
            // slots.
            if (Touches(*colliderA, *colliderB, world.random()))
                graph.TryAddConnection(a, pieceB->graphIndex());
        }
    }
}

bool DestructionClusterization::FastContains(const std::vector<Engine::Ref<DestructionPiece>>& list,
                                             const DestructionPiece* piece) {
    // Compares by identity in a linear scan.
    return std::any_of(list.begin(), list.end(),
                       [piece](const Engine::Ref<DestructionPiece>& r) { return r.Get() == piece; });
}

}  // namespace Bowfolk

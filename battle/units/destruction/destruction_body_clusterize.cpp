// The graph side of a breakable structure: regrouping after breaks, and building its pieces.
#include <algorithm>

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_body_kinematic.h"
#include "battle/units/destruction/destruction_cluster.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/routines/routine_waits.h"

namespace Bowfolk {

void DestructionBody::TryClusterization() {
    if (clusterizationRoutine_.IsRunning() || !gameObject().activeInHierarchy()) return;
    clusterizationRoutine_ = Engine::StartCoroutine(*this, ClusterizationRoutine());
}

bool DestructionBody::RegroupingWaitsAFrame() const {
    const Engine::Time& time = world().time();
    const float fixed = time.fixedDeltaTime();
    const float frame = time.deltaTime();
    // What the frame's time has run past the last step: a frame that stepped none leaves at least
    // its own length there; the next frame, as long as this one, steps once that reaches a step.
    const float pending = time.fixedStepFraction() * fixed;
    const bool steppedNow = pending + 1e-6f < frame;
    const bool nextSteps = pending + frame + 1e-6f >= fixed;
    return steppedNow && !nextSteps;
}

Engine::Routine DestructionBody::ClusterizationRoutine() {
    co_await Engine::WaitForSeconds{kClusterizationDelay};
    // The regrouping builds bodies and compounds; in a frame that already stepped physics it
    // waits for a frame that steps none, if the next one is such.
    if (RegroupingWaitsAFrame()) co_await Engine::NextFrame{};
    Clusterize();
    clusterizationRoutine_ = {};
}

DestructionCluster& DestructionBody::ClusterFor(int k) {
    const size_t index = static_cast<size_t>(k);
    if (index < clusters_.size())
        if (DestructionCluster* reused = clusters_[index].Get()) {
            if (reused->transform().childCount() == 0) reused->ResetBody();
            return *reused;
        }
    Engine::GameObject* object = world().CreateGameObject("Cluster");
    object->transform().SetParent(DebrisParent(), true);
    auto* cluster = object->AddComponent<DestructionCluster>();
    if (index < clusters_.size())
        clusters_[index] = cluster;
    else
        clusters_.emplace_back(cluster);
    // The connection lives with this structure: its handler never runs on a destroyed one.
    clusterConnections_.push_back(
        cluster->OnCollision().Subscribe([this](const Engine::Collision& c) { DestructionOnCollision(c); }));
    return *cluster;
}

void DestructionBody::Clusterize() {
    Engine::Log::Info("DestructionBody.Clusterize - Start");
    // The regrouping finds every piece let go of before it already gone.
    ReleaseHidden(true);
    ++clusterizations_;
    const int nodes = graph_.NodeCount();
    visited_.assign(static_cast<size_t>(nodes), false);
    for (const Engine::Ref<DestructionPiece>& ref : graph_.Pieces())
        if (DestructionPiece* piece = ref.Get()) piece->SetClusterIndex(-1);
    const int total = graph_.Count();
    int visitedTotal = 0;
    int passes = 0;
    int groups = 0;
    std::vector<int> group;
    int start = 0;
    while (start < nodes && graph_.IsRemoved(start)) ++start;
    while (visitedTotal < total && start < nodes) {
        if (passes >= kMaxClusterPasses) {
            Engine::Log::Error("ERROR");
            Engine::Log::Info("DestructionBody.Clusterize - safety fall");
            return;
        }
        ++passes;
        group.clear();
        const int size = graph_.CreateCluster(start, group, visited_, tempArray_);
        visitedTotal += size;
        if (size >= 2) {
            const int k = groups++;
            DestructionCluster& cluster = ClusterFor(k);
            bool kinematic = false;
            for (int slot : group)
                if (DestructionPiece* piece = graph_.PieceAt(slot)) {
                    piece->transform().SetParent(&cluster.transform(), true);
                    kinematic = kinematic || piece->isKinematic();
                }
            cluster.Initialize(group, *this, kinematic);
            for (int slot : group)
                if (DestructionPiece* piece = graph_.PieceAt(slot)) piece->SetClusterIndex(k);
        } else if (size == 1) {
            BreakPiece(start);
        }
        // The next pass starts at the highest live slot no pass has reached.
        int next = nodes;
        for (int slot = nodes - 1; slot >= 0; --slot)
            if (!graph_.IsRemoved(slot) && !visited_[static_cast<size_t>(slot)]) {
                next = slot;
                break;
            }
        start = next;
    }
    for (int slot = 0; slot < nodes; ++slot)
        if (DestructionPiece* piece = graph_.PieceAt(slot))
            if (piece->ClusterIndex() == -1) BreakPiece(slot);
    Engine::Log::Info("DestructionBody.Clusterize - End");
}

void DestructionBody::CreatePieces() {
    graph_.Clear();
    visited_.clear();
    for (Engine::Collider* collider : gameObject().GetComponentsInChildren<Engine::Collider>()) {
        Engine::GameObject& object = collider->gameObject();
        DestructionPiece* piece = object.GetComponent<DestructionPiece>();
        if (!piece) piece = object.AddComponent<DestructionPiece>();
        if (!piece->collider()) piece->SetCollider(collider);
        piece->SetIsKinematic(object.GetComponent<DestructionBodyKinematic>() != nullptr);
        piece->SetGraphIndex(graph_.AddNode(piece));
        visited_.push_back(false);
    }
    // The object lookup is play state: it fills at start-up, so an authored structure breaks
    // nothing before it starts.
    for (DestructionPiece* piece : gameObject().GetComponentsInChildren<DestructionPiece>())
        if (!piece->gameObject().GetComponent<Engine::Collider>())
            Engine::Log::Error("[DestructionBody] {}: piece {} has no collider; left out of the graph",
                               gameObject().name(), piece->gameObject().name());
}

}  // namespace Bowfolk

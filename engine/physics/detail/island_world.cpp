// How the constraints of a step are solved: island by island, each with its bodies' iterations.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <map>

#include "engine/physics/detail/physics_impl.h"

namespace Engine::PhysicsDetail {
namespace {

// The island a joint belongs to: its first body's, or its second's when the first is static or
// kinematic (as Bullet sorts them).
int IslandOf(const btTypedConstraint* c) {
    // Bullet gives static and kinematic bodies a negative tag, as they may touch several islands
    // without joining them.
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

// Sorting by this puts the joints of one island next to each other, which processIsland relies on.
struct ByIsland {
    bool operator()(const btTypedConstraint* lhs, const btTypedConstraint* rhs) const {
        return IslandOf(lhs) < IslandOf(rhs);
    }
};

}  // namespace

ReservedSolver::ReservedSolver() {
    // About what two armies' ragdolls on a field of debris need in one step.
    m_tmpSolverBodyPool.reserve(512);
    // Only capacity is set aside; the pools stay empty and can still grow past these sizes.
    m_tmpSolverContactConstraintPool.reserve(1024);
    m_tmpSolverContactFrictionConstraintPool.reserve(1024);
    // One joint can take several rows, one for each axis it holds, so this pool is larger than the
    // contact pools.
    m_tmpSolverNonContactConstraintPool.reserve(2048);
    m_orderTmpConstraintPool.reserve(1024);
    m_orderFrictionConstraintPool.reserve(1024);
    m_orderNonContactConstraintPool.reserve(2048);
    m_tmpConstraintSizesPool.reserve(512);
}

// Gathers the islands as the island manager hands them over, in batches per iteration count:
// small islands share one solver call as Bullet batches them, and islands never share a body that
// moves, so how they are batched does not change what the solver makes of each.
class IslandWorld::Islands : public btSimulationIslandManager::IslandCallback {
public:
    Islands(const IslandWorld& world, btContactSolverInfo& info, btConstraintSolver& solver,
            btTypedConstraint** sorted, int sortedCount, btDispatcher* dispatcher, btIDebugDraw* draw)
        : world_(world),
          info_(info),
          solver_(solver),
          sorted_(sorted),
          sortedCount_(sortedCount),
          dispatcher_(dispatcher),
          draw_(draw) {}

    // Called once for each island. It finds the island's joints and its iteration count, then
    // either solves at once or adds the island to the batch with the same count.
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override {
        if (islandId < 0) {
            // Islands not split: everything in one call.
            Solve(bodies, numBodies, manifolds, numManifolds, sorted_, sortedCount_,
                  world_.IterationsOf(bodies, numBodies));
            return;
        }
        // One pointer and a count are enough because the joints are sorted. With island tags 0, 0,
        // 3, 3, 3, 7 and islandId 3, first points at index 2 and joints becomes 3. An island
        // without joints leaves null and 0.
        btTypedConstraint** first = nullptr;
        int joints = 0;
        for (int i = 0; i < sortedCount_; ++i) {
            if (IslandOf(sorted_[i]) != islandId) continue;
            if (!first) first = &sorted_[i];
            ++joints;
        }
        const int iterations = world_.IterationsOf(bodies, numBodies);
        if (info_.m_minimumSolverBatchSize <= 1) {
            Solve(bodies, numBodies, manifolds, numManifolds, first, joints, iterations);
            return;
        }
        Batch& batch = batches_[iterations];
        // The pointers are copied because the island manager reuses its body array for the next
        // island.
        for (int i = 0; i < numBodies; ++i) batch.bodies.push_back(bodies[i]);
        for (int i = 0; i < numManifolds; ++i) batch.manifolds.push_back(manifolds[i]);
        for (int i = 0; i < joints; ++i) batch.joints.push_back(first[i]);
        // Bodies do not count towards the size. With a minimum of 128, 100 manifolds and 28 joints
        // still wait, and one more of either sends the batch off.
        if (batch.joints.size() + batch.manifolds.size() > info_.m_minimumSolverBatchSize)
            Flush(batch, iterations);
    }

    // Solves what never reached the minimum size. Without this call those islands would go
    // unsolved in this step.
    void Finish() {
        for (auto& [iterations, batch] : batches_) Flush(batch, iterations);
    }

private:
    struct Batch {
        btAlignedObjectArray<btCollisionObject*> bodies;
        btAlignedObjectArray<btPersistentManifold*> manifolds;
        btAlignedObjectArray<btTypedConstraint*> joints;
    };

    void Flush(Batch& batch, int iterations) {
        if (batch.bodies.size() == 0 && batch.manifolds.size() == 0 && batch.joints.size() == 0) return;
        // An empty array has no first element to point at, so null is passed instead.
        Solve(batch.bodies.size() ? &batch.bodies[0] : nullptr, batch.bodies.size(),
              batch.manifolds.size() ? &batch.manifolds[0] : nullptr, batch.manifolds.size(),
              batch.joints.size() ? &batch.joints[0] : nullptr, batch.joints.size(), iterations);
        // Resizing to zero keeps the memory for the next islands of this batch.
        batch.bodies.resize(0);
        batch.manifolds.resize(0);
        batch.joints.resize(0);
    }

    void Solve(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
               btTypedConstraint** joints, int numJoints, int iterations) {
        // A copy, so that one batch's iteration count does not leak into the next or back to the
        // world.
        btContactSolverInfo info = info_;
        info.m_numIterations = iterations;
        solver_.solveGroup(bodies, numBodies, manifolds, numManifolds, joints, numJoints, info, draw_,
                           dispatcher_);
    }

    const IslandWorld& world_;
    btContactSolverInfo& info_;
    btConstraintSolver& solver_;
    btTypedConstraint** sorted_;
    int sortedCount_;
    btDispatcher* dispatcher_;
    btIDebugDraw* draw_;
    // Keyed by iteration count, so islands that need different counts do not share a solver call.
    std::map<int, Batch> batches_;
};

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration,
                         const PhysicsWorld& owner)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

// The most demanding body decides for the whole group: counts of 6 and 12 give 12. Objects without
// a body are skipped, and the world's default applies when no count above zero is found.
int IslandWorld::IterationsOf(btCollisionObject** bodies, int count) const {
    int iterations = 0;
    for (int i = 0; i < count; ++i) {
        const ObjectRecord* record = RecordOf(bodies[i]);
        if (record && record->body && record->body->component)
            iterations = std::max(iterations, record->body->component->solverIterations());
    }
    return iterations > 0 ? iterations : owner_.defaultSolverIterations();
}

void IslandWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // A separate list is sorted, so the world's own joint order stays as it is.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    // Needs the island tags that Bullet assigns earlier in the step. Joints within one island may
    // end up in any order.
    m_sortedConstraints.quickSort(ByIsland());
    btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    Islands islands(*this, solverInfo, *m_constraintSolver, sorted, m_sortedConstraints.size(),
                    getDispatcher(), getDebugDrawer());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands);
    // Must come after the last island has been handed over and before allSolved closes the solve.
    islands.Finish();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

}  // namespace Engine::PhysicsDetail

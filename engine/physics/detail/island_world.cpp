// How the constraints of a step are solved: island by island, each with its bodies' iterations,
// and in a big step the islands spread over the step's helpers.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "engine/physics/detail/physics_impl.h"
#include "engine/physics/detail/step_workers.h"

namespace Engine::PhysicsDetail {
namespace {

// The island a joint belongs to: its first body's, or its second's when the first is static or
// kinematic (as Bullet sorts them).
int IslandOf(const btTypedConstraint* c) {
    const int a = c->getRigidBodyA().getIslandTag();
    return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* lhs, const btTypedConstraint* rhs) const {
        return IslandOf(lhs) < IslandOf(rhs);
    }
};

// Below this many contact manifolds and joints a step solves its islands on its own thread.
constexpr int kHelperRows = 256;

// Each thread solves with its own solver: a solver keeps its rows in pools of its own.
btConstraintSolver& ThreadSolver() {
    thread_local std::unique_ptr<ReservedSolver> solver;
    if (!solver) solver = std::make_unique<ReservedSolver>();
    return *solver;
}

int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

}  // namespace

namespace {

// Makes room for n rows and touches it, so the first step that needs it neither copies nor
// faults its pages in.
template <typename T>
void Reserve(btAlignedObjectArray<T>& pool, int n) {
    pool.resize(n);
    pool.resizeNoInitialize(0);
}

}  // namespace

ReservedSolver::ReservedSolver() {
    // About what two armies' ragdolls on a field of debris need in one step.
    Reserve(m_tmpSolverBodyPool, 512);
    Reserve(m_tmpSolverContactConstraintPool, 1024);
    Reserve(m_tmpSolverContactFrictionConstraintPool, 1024);
    Reserve(m_tmpSolverNonContactConstraintPool, 2048);
    Reserve(m_orderTmpConstraintPool, 1024);
    Reserve(m_orderFrictionConstraintPool, 1024);
    Reserve(m_orderNonContactConstraintPool, 2048);
    Reserve(m_tmpConstraintSizesPool, 512);
}

void PrepareStepThread() {
    ThreadSolver();
}

// Collects the islands as the island manager hands them over, then solves them in batches per
// iteration count: small islands share one solver call as Bullet batches them. Islands never
// share a body that moves, so how they are batched, and on which thread, does not change what
// the solver makes of each; islands that share a kinematic body stay together, since the solver
// marks such a body while it works.
class IslandWorld::Islands : public btSimulationIslandManager::IslandCallback {
public:
    Islands(const IslandWorld& world, btContactSolverInfo& info, btTypedConstraint** sorted, int sortedCount,
            btDispatcher* dispatcher, btIDebugDraw* draw)
        : world_(world),
          info_(info),
          sorted_(sorted),
          sortedCount_(sortedCount),
          dispatcher_(dispatcher),
          draw_(draw) {}

    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                       int numManifolds, int islandId) override {
        if (islandId < 0) {
            // Islands not split: everything in one call.
            Solve(ThreadSolver(), bodies, numBodies, manifolds, numManifolds, sorted_, sortedCount_,
                  world_.IterationsOf(bodies, numBodies));
            return;
        }
        Island island;
        island.bodies = static_cast<int>(bodies_.size());
        bodies_.insert(bodies_.end(), bodies, bodies + numBodies);
        island.numBodies = numBodies;
        island.manifolds = static_cast<int>(manifolds_.size());
        manifolds_.insert(manifolds_.end(), manifolds, manifolds + numManifolds);
        island.numManifolds = numManifolds;
        for (int i = 0; i < sortedCount_; ++i) {
            if (IslandOf(sorted_[i]) != islandId) continue;
            if (island.numJoints == 0) island.joints = i;
            ++island.numJoints;
        }
        island.iterations = world_.IterationsOf(bodies, numBodies);
        rows_ += numManifolds + island.numJoints;
        islands_.push_back(island);
    }

    void Finish() {
        if (islands_.empty()) return;
        if (rows_ < kHelperRows || !StepWorkers::Shared().Awake()) {
            std::vector<int> all(islands_.size());
            std::iota(all.begin(), all.end(), 0);
            SolveGroup(all);
            return;
        }
        const std::vector<std::vector<int>> groups = Groups();
        const std::function<void(size_t, size_t)> solve = [&](size_t begin, size_t end) {
            for (size_t g = begin; g < end; ++g) SolveGroup(groups[g]);
        };
        StepWorkers::Shared().ForEach(groups.size(), 1, solve);
    }

private:
    struct Island {
        int bodies = 0, numBodies = 0;
        int manifolds = 0, numManifolds = 0;
        int joints = 0, numJoints = 0;
        int iterations = 0;
    };
    struct Batch {
        btAlignedObjectArray<btCollisionObject*> bodies;
        btAlignedObjectArray<btPersistentManifold*> manifolds;
        btAlignedObjectArray<btTypedConstraint*> joints;
    };

    // The islands that must be solved on one thread, biggest first, each in the manager's order.
    std::vector<std::vector<int>> Groups() const {
        std::vector<int> parent(islands_.size());
        std::iota(parent.begin(), parent.end(), 0);
        std::unordered_map<const btCollisionObject*, int> kinematicIn;
        const auto touch = [&](const btCollisionObject* object, int island) {
            if (!object || !object->isKinematicObject()) return;
            const auto [it, added] = kinematicIn.emplace(object, island);
            if (!added) parent[static_cast<size_t>(Find(parent, island))] = Find(parent, it->second);
        };
        for (size_t i = 0; i < islands_.size(); ++i) {
            const Island& island = islands_[i];
            for (int m = 0; m < island.numManifolds; ++m) {
                const btPersistentManifold* manifold = manifolds_[static_cast<size_t>(island.manifolds + m)];
                touch(manifold->getBody0(), static_cast<int>(i));
                touch(manifold->getBody1(), static_cast<int>(i));
            }
            for (int j = 0; j < island.numJoints; ++j) {
                const btTypedConstraint* joint = sorted_[island.joints + j];
                touch(&joint->getRigidBodyA(), static_cast<int>(i));
                touch(&joint->getRigidBodyB(), static_cast<int>(i));
            }
        }
        std::map<int, size_t> groupOf;
        std::vector<std::vector<int>> groups;
        std::vector<int> cost;
        for (size_t i = 0; i < islands_.size(); ++i) {
            const int root = Find(parent, static_cast<int>(i));
            const auto [it, added] = groupOf.emplace(root, groups.size());
            if (added) {
                groups.emplace_back();
                cost.push_back(0);
            }
            groups[it->second].push_back(static_cast<int>(i));
            cost[it->second] += (islands_[i].numManifolds + islands_[i].numJoints) * islands_[i].iterations;
        }
        std::vector<size_t> order(groups.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
        std::vector<std::vector<int>> sorted;
        sorted.reserve(groups.size());
        for (size_t g : order) sorted.push_back(std::move(groups[g]));
        return sorted;
    }

    // Solves these islands on the calling thread, batched per iteration count as Bullet batches.
    void SolveGroup(const std::vector<int>& members) {
        btConstraintSolver& solver = ThreadSolver();
        std::map<int, Batch> batches;
        for (int index : members) {
            const Island& island = islands_[static_cast<size_t>(index)];
            btCollisionObject** bodies =
                island.numBodies ? &bodies_[static_cast<size_t>(island.bodies)] : nullptr;
            btPersistentManifold** manifolds =
                island.numManifolds ? &manifolds_[static_cast<size_t>(island.manifolds)] : nullptr;
            btTypedConstraint** joints = island.numJoints ? &sorted_[island.joints] : nullptr;
            if (info_.m_minimumSolverBatchSize <= 1) {
                Solve(solver, bodies, island.numBodies, manifolds, island.numManifolds, joints,
                      island.numJoints, island.iterations);
                continue;
            }
            Batch& batch = batches[island.iterations];
            for (int i = 0; i < island.numBodies; ++i) batch.bodies.push_back(bodies[i]);
            for (int i = 0; i < island.numManifolds; ++i) batch.manifolds.push_back(manifolds[i]);
            for (int i = 0; i < island.numJoints; ++i) batch.joints.push_back(joints[i]);
            if (batch.joints.size() + batch.manifolds.size() > info_.m_minimumSolverBatchSize)
                Flush(solver, batch, island.iterations);
        }
        for (auto& [iterations, batch] : batches) Flush(solver, batch, iterations);
    }

    void Flush(btConstraintSolver& solver, Batch& batch, int iterations) {
        if (batch.bodies.size() == 0 && batch.manifolds.size() == 0 && batch.joints.size() == 0) return;
        Solve(solver, batch.bodies.size() ? &batch.bodies[0] : nullptr, batch.bodies.size(),
              batch.manifolds.size() ? &batch.manifolds[0] : nullptr, batch.manifolds.size(),
              batch.joints.size() ? &batch.joints[0] : nullptr, batch.joints.size(), iterations);
        batch.bodies.resize(0);
        batch.manifolds.resize(0);
        batch.joints.resize(0);
    }

    void Solve(btConstraintSolver& solver, btCollisionObject** bodies, int numBodies,
               btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** joints, int numJoints,
               int iterations) const {
        btContactSolverInfo info = info_;
        info.m_numIterations = iterations;
        solver.solveGroup(bodies, numBodies, manifolds, numManifolds, joints, numJoints, info, draw_,
                          dispatcher_);
    }

    const IslandWorld& world_;
    btContactSolverInfo& info_;
    btTypedConstraint** sorted_;
    int sortedCount_;
    btDispatcher* dispatcher_;
    btIDebugDraw* draw_;
    std::vector<Island> islands_;
    std::vector<btCollisionObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
    int rows_ = 0;
};

IslandWorld::IslandWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                         btConstraintSolver* solver, btCollisionConfiguration* configuration,
                         const PhysicsWorld& owner)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), owner_(owner) {}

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
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    Islands islands(*this, solverInfo, sorted, m_sortedConstraints.size(), getDispatcher(), getDebugDrawer());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islands);
    islands.Finish();
    m_constraintSolver->allSolved(solverInfo, m_debugDrawer);
}

}  // namespace Engine::PhysicsDetail

/*
 * Gives a game object a place in the world's DetourCrowd and turns calls on the component into
 * requests to that crowd. Enabling registers the agent with the NavMesh system, which holds the
 * crowd; Warp claims a slot there, and crowdIndex_ is the key by which the other methods reach it.
 * A null navMesh_ or a negative crowdIndex_ means there is no slot, so queries fall back to
 * neutral values and SetDestination fails. A destination can therefore be set only once the agent
 * has been placed.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/navigation/detail/nav_mesh_impl.h"

#include <DetourCommon.h>

namespace Engine {
using namespace NavigationDetail;

namespace {
Vector3 Get(const float* p) {
    return {p[0], p[1], p[2]};
}
float Positive(float v, float fallback) {
    return std::isfinite(v) && v > 0.0f ? v : fallback;
}
}  // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    if (navMesh_) navMesh_->RemoveAgent(*this);
}

// The system is created on first demand, so an agent can be enabled before anything else has asked
// for navigation.
void NavMeshAgent::OnEnable() {
    world().GetOrCreateSystem<NavMesh>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (navMesh_) navMesh_->RemoveAgent(*this);
}

void NavMeshAgent::SetSpeed(float value) {
    speed_ = std::isfinite(value) && value > 0.0f ? value : 0.0f;
}
void NavMeshAgent::SetAcceleration(float value) {
    acceleration_ = std::isfinite(value) && value > 0.0f ? value : 0.0f;
}
// A zero, negative or non-finite value leaves the current radius in place, whereas SetSpeed and
// SetAcceleration turn such a value into 0.
void NavMeshAgent::SetRadius(float value) {
    radius_ = Positive(value, radius_);
}
void NavMeshAgent::SetHeight(float value) {
    height_ = Positive(value, height_);
}
void NavMeshAgent::SetObstacleAvoidanceType(ObstacleAvoidanceType type) {
    avoidance_ = type;
}

// Snaps the target to the mesh inside a search box that grows with the agent: radius 0.5 and
// height 2 give 2 across and 4 up, while radius 1 gives 4 across. destination_ records the snapped
// point, not the target. If the snap or the request fails, the earlier destination stays as it
// was.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!navMesh_ || crowdIndex_ < 0) return false;
    NavMeshImpl& impl = *navMesh_->impl_;
    const float reach = std::max(2.0f, radius_ * 4.0f);
    const float half[3] = {reach, std::max(4.0f, height_ * 2.0f), reach};
    dtPolyRef ref;
    float nearest[3];
    if (!impl.FindNearest(target, half, ref, nearest)) return false;
    if (!impl.crowd->requestMoveTarget(crowdIndex_, ref, nearest)) return false;
    destination_ = Get(nearest);
    hasDestination_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (navMesh_ && crowdIndex_ >= 0) navMesh_->impl_->crowd->resetMoveTarget(crowdIndex_);
}

// A path still being planned counts too, so this can be true together with pathPending.
bool NavMeshAgent::hasPath() const {
    if (!hasDestination_ || !navMesh_ || crowdIndex_ < 0) return false;
    const unsigned char s = navMesh_->impl_->crowd->getAgent(crowdIndex_)->targetState;
    return s != DT_CROWDAGENT_TARGET_NONE && s != DT_CROWDAGENT_TARGET_FAILED &&
           s != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || !navMesh_ || crowdIndex_ < 0) return false;
    const unsigned char s = navMesh_->impl_->crowd->getAgent(crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::isOnNavMesh() const {
    return navMesh_ && crowdIndex_ >= 0 &&
           navMesh_->impl_->crowd->getAgent(crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

Vector3 NavMeshAgent::velocity() const {
    if (!navMesh_ || crowdIndex_ < 0) return Vector3::zero();
    return Get(navMesh_->impl_->crowd->getAgent(crowdIndex_)->vel);
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
    if (!navMesh_ || crowdIndex_ < 0) return;
    dtCrowdAgent* a = navMesh_->impl_->crowd->getEditableAgent(crowdIndex_);
    const float v[3] = {value.x, value.y, value.z};
    // The current, avoidance-adjusted and desired velocities are set alike, so none of them holds
    // an older value until the next crowd update.
    dtVcopy(a->vel, v);
    dtVcopy(a->nvel, v);
    dtVcopy(a->dvel, v);
}

// Without a valid path or corners this is the straight line to the destination. Otherwise it adds
// up the legs: from the origin, corners (3,0,0) and (3,0,4) give 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_ || !navMesh_ || crowdIndex_ < 0) return 0.0f;
    const dtCrowdAgent* a = navMesh_->impl_->crowd->getAgent(crowdIndex_);
    Vector3 at = Get(a->npos);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0)
        return Vector3::Distance(at, destination_);
    float total = 0.0f;
    for (int i = 0; i < a->ncorners; ++i) {
        const Vector3 corner = Get(&a->cornerVerts[i * 3]);
        total += Vector3::Distance(at, corner);
        at = corner;
    }
    // Detour keeps only the next few corners: the rest is measured straight to the destination.
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END))
        total += Vector3::Distance(at, destination_);
    return total;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!navMesh_ || crowdIndex_ < 0) return transform().position();
    return Get(navMesh_->impl_->crowd->getAgent(crowdIndex_)->npos);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!navMesh_) return false;
    NavMeshImpl& impl = *navMesh_->impl_;
    if (!impl.crowd) return false;
    // The old slot is given up before the search, so a failed warp leaves the agent outside the
    // crowd with index -1 and no destination.
    if (crowdIndex_ >= 0) impl.crowd->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    hasDestination_ = false;
    const float reach = std::max(2.0f, radius_ * 4.0f);
    const float half[3] = {reach, std::max(4.0f, height_ * 2.0f), reach};
    dtPolyRef ref;
    float nearest[3];
    if (!impl.FindNearest(position, half, ref, nearest)) {
        Log::Warning("[NavMesh] Agent is off the nav mesh: {}", gameObject().name());
        return false;
    }
    // These values are read when the slot is claimed; radius 0.5 gives a neighbour query range of
    // 3 and a path optimization range of 15.
    dtCrowdAgentParams params{};
    params.radius = radius_;
    params.height = height_;
    params.maxAcceleration = acceleration_;
    params.maxSpeed = speed_;
    params.collisionQueryRange = radius_ * 6.0f;
    params.pathOptimizationRange = radius_ * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    crowdIndex_ = impl.crowd->addAgent(nearest, &params);
    if (crowdIndex_ < 0) {
        Log::Error("[NavMesh] The crowd is full ({} agents): {}", impl.settings.maxAgents,
                   gameObject().name());
        return false;
    }
    if (updatePosition_) transform().SetPosition(Get(nearest) + Vector3::up() * baseOffset_);
    return true;
}

}  // namespace Engine

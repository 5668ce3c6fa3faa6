/*
 * Keeps a Detour mesh with its query and crowd, answers point, ray and path questions on it, and
 * moves the registered agents every frame. Build and Load both drop the old mesh first, install
 * the new one through NavMeshImpl::Adopt and then put the agents back. Agents stay registered
 * while there is no mesh; a crowdIndex_ of -1 marks one that is not in the crowd. Each update
 * copies agent settings into the crowd, steps it, pushes overlapping agents apart and writes the
 * results to the transforms.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/navigation/detail/nav_mesh_impl.h"

namespace Engine {
using namespace NavigationDetail;

namespace {
constexpr float kPi = 3.14159265358979f;

void Put(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 Get(const float* p) {
    return {p[0], p[1], p[2]};
}
}  // namespace

// Looks in a box reaching halfExtents to each side of p. Detour reports success even when the box
// holds no polygon and then leaves ref at 0, so both are tested. ref and nearest are only
// meaningful when this returns true.
bool NavMeshImpl::FindNearest(const Vector3& p, const float* halfExtents, dtPolyRef& ref,
                              float* nearest) const {
    if (!query) return false;
    float pos[3];
    Put(p, pos);
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(pos, halfExtents, &filter, &ref, nearest))) return false;
    return ref != 0;
}

NavMesh::NavMesh(World& world) : world_(world), impl_(std::make_unique<NavMeshImpl>()) {
    // The hook captures this, so it must not outlive the object.
    updateHook_ =
        world.AddHook(FramePhase::Update, UpdateOrder, [this] { UpdateAgents(world_.time().deltaTime()); });
}

NavMesh::~NavMesh() {
    // Agents can outlive the mesh, so their pointers back to it are cleared.
    for (auto& [id, agent] : impl_->agents) {
        agent->navMesh_ = nullptr;
        agent->crowdIndex_ = -1;
    }
}

// Crowd indices belong to the crowd being freed, so they are reset first; the agents themselves
// stay in the map. The crowd and query refer to the mesh and are freed before it.
void NavMesh::DropMesh() {
    for (auto& [id, agent] : impl_->agents) agent->crowdIndex_ = -1;
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->polygons = 0;
    impl_->meshData.clear();
}

void NavMesh::PlaceAgents() {
    for (auto& [id, agent] : impl_->agents) {
        agent->paramsDirty_ = true;
        // A transform sits baseOffset above the ground, so the offset is taken off to get the
        // point on the mesh: y 1.5 with an offset of 0.5 gives 1.0.
        agent->Warp(agent->transform().position() - Vector3::up() * agent->baseOffset());
        // The old crowd took its move targets with it, so a remembered destination has to be
        // requested again.
        if (agent->hasDestination_) agent->SetDestination(agent->destination_);
    }
}

bool NavMesh::Build(const NavMeshBuildSource& ground, const NavMeshBuildSettings& settings) {
    // The old mesh is gone even if the build then fails; hasMesh() is false in that case.
    DropMesh();
    if (!impl_->BuildMesh(ground, settings)) return false;
    PlaceAgents();
    return true;
}

bool NavMesh::Load(std::span<const uint8_t> meshData, const NavMeshBuildSettings& settings,
                   std::string& error) {
    DropMesh();
    // Adopt takes the size as an int, so anything larger is refused before the cast below.
    if (meshData.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "the mesh data is too large";
        return false;
    }
    // Detour takes over an allocation of its own; the copy is also what is checked, aligned.
    auto* copy = static_cast<unsigned char*>(dtAlloc(std::max<size_t>(meshData.size(), 1), DT_ALLOC_PERM));
    if (!copy) {
        error = "no memory for the mesh data";
        return false;
    }
    // An empty span may have a null pointer, which memcpy must not get. CheckMeshData then refuses
    // the zero bytes as too short.
    if (!meshData.empty()) std::memcpy(copy, meshData.data(), meshData.size());
    if (!CheckMeshData(copy, meshData.size(), error)) {
        dtFree(copy);
        return false;
    }
    // Adopt owns the copy from here on, also when it fails, so it is not freed again here.
    if (!impl_->Adopt(copy, static_cast<int>(meshData.size()), settings, error)) {
        DropMesh();
        return false;
    }
    PlaceAgents();
    return true;
}

// A view into the stored copy, empty without a mesh. It is invalid once a Build, Load or Clear
// replaces or drops that data.
std::span<const uint8_t> NavMesh::MeshData() const {
    return impl_->meshData;
}

void NavMesh::Clear() {
    DropMesh();
}

bool NavMesh::hasMesh() const {
    return impl_->mesh != nullptr;
}
const NavMeshBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::polygonCount() const {
    return impl_->polygons;
}
size_t NavMesh::agentCount() const {
    return impl_->agents.size();
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const {
    hit = {};
    // Written with a negation so that NaN is refused along with negative distances.
    if (!impl_->query || !(maxDistance >= 0.0f)) return false;
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    float nearest[3];
    if (!impl_->FindNearest(source, half, ref, nearest)) return false;
    const Vector3 p = Get(nearest);
    const float d = Vector3::Distance(p, source);
    // The search box is a cube, whose corners lie beyond maxDistance: with 1, a point at (0.9, 0,
    // 0.9) is inside the box but about 1.27 away.
    if (d > maxDistance) return false;
    hit.position = p;
    // Always straight up, even on a slope.
    hit.normal = Vector3::up();
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Returns true when the way is blocked. Without a mesh it returns false with an empty hit, so
// false alone does not prove a clear way.
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) const {
    hit = {};
    if (!impl_->query) return false;
    // The start may be up to 2 units to the side of the mesh and 4 above or below it.
    const float half[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef start;
    float startPos[3];
    if (!impl_->FindNearest(source, half, start, startPos)) {
        hit.position = source;
        hit.hit = true;
        return true;  // off the mesh counts as blocked at once
    }
    float end[3], t = 0.0f, normal[3] = {0, 0, 0};
    Put(target, end);
    dtPolyRef path[256];
    int count = 0;
    if (dtStatusFailed(
            impl_->query->raycast(start, startPos, end, &impl_->filter, &t, normal, path, &count, 256))) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    const Vector3 from = Get(startPos);
    // Detour sets t to a huge value when the ray reaches its end, so only t below 1 is a wall.
    // From x 0 to 10, t = 0.25 puts the hit at 2.5.
    const bool blocked = t < 1.0f;
    Vector3 p = blocked ? Vector3::LerpUnclamped(from, target, t) : target;
    // Put the point back on the surface.
    if (count > 0) {
        // The ray ignores height, so the point's y is only interpolated. The last polygon crossed
        // gives the real height; if it cannot, h is not used.
        float h = p.y;
        float pos[3];
        Put(p, pos);
        if (dtStatusSucceed(impl_->query->getPolyHeight(path[count - 1], pos, &h))) p.y = h;
    }
    hit.position = p;
    hit.normal = blocked ? Get(normal) : Vector3::zero();
    // Measured from the start point snapped to the mesh, not from source.
    hit.distance = Vector3::Distance(from, p);
    hit.hit = blocked;
    return blocked;
}

// True only if the path reaches the polygon nearest the target. On false, corners may still hold a
// way to the closest place that could be reached, or be empty.
bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target,
                            std::vector<Vector3>& corners) const {
    corners.clear();
    if (!impl_->query) return false;
    const float half[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef, endRef;
    float startPos[3], endPos[3];
    if (!impl_->FindNearest(source, half, startRef, startPos) ||
        !impl_->FindNearest(target, half, endRef, endPos))
        return false;
    constexpr int kMax = 512;
    std::vector<dtPolyRef> polys(kMax);
    int npolys = 0;
    const dtStatus status = impl_->query->findPath(startRef, endRef, startPos, endPos, &impl_->filter,
                                                   polys.data(), &npolys, kMax);
    if (dtStatusFailed(status) || npolys == 0) return false;
    float reached[3];
    dtVcopy(reached, endPos);
    // A partial path ends in another polygon than the target's, so the end point is moved to the
    // spot in that last polygon closest to the target.
    if (polys[static_cast<size_t>(npolys - 1)] != endRef) {
        bool over = false;
        impl_->query->closestPointOnPoly(polys[static_cast<size_t>(npolys - 1)], endPos, reached, &over);
    }
    std::vector<float> straight(kMax * 3);
    int n = 0;
    impl_->query->findStraightPath(startPos, reached, polys.data(), npolys, straight.data(), nullptr, nullptr,
                                   &n, kMax);
    for (int i = 0; i < n; ++i) corners.push_back(Get(&straight[static_cast<size_t>(i) * 3]));
    return polys[static_cast<size_t>(npolys - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
}

void NavMesh::AddAgent(NavMeshAgent& agent) {
    impl_->agents[agent.GetInstanceID()] = &agent;
    agent.navMesh_ = this;
    agent.crowdIndex_ = -1;
    // Without a crowd the agent just waits in the map; PlaceAgents puts it on the mesh after the
    // next Build or Load.
    if (impl_->crowd) agent.Warp(agent.transform().position() - Vector3::up() * agent.baseOffset());
}

void NavMesh::RemoveAgent(NavMeshAgent& agent) {
    // Has to come before the index is reset, or the crowd would keep simulating the agent.
    if (impl_->crowd && agent.crowdIndex_ >= 0) impl_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.navMesh_ = nullptr;
    impl_->agents.erase(agent.GetInstanceID());
}

// Needs a live crowd and query, and runs straight after the crowd's update, whose neighbour lists
// it uses. Each pass first collects all pushes and then applies them, so within a pass the result
// does not depend on which agent comes first.
void NavMesh::SeparateAgents() {
    // DetourCrowd only eases overlaps each update; walking side by side, agents keep squeezing into
    // each other. A few full position passes keep them apart, moved along the mesh surface.
    dtCrowd* crowd = impl_->crowd.get();
    std::vector<std::pair<dtCrowdAgent*, Vector3>> moves;
    for (int pass = 0; pass < 4; ++pass) {
        moves.clear();
        for (auto& [id, agent] : impl_->agents) {
            if (agent->crowdIndex_ < 0) continue;
            dtCrowdAgent* a = crowd->getEditableAgent(agent->crowdIndex_);
            if (!a->active || a->state != DT_CROWDAGENT_STATE_WALKING) continue;
            Vector3 push;
            // The neighbour list stays that of the last crowd update in all passes, but the
            // positions are read afresh.
            for (int n = 0; n < a->nneis; ++n) {
                const dtCrowdAgent* b = crowd->getAgent(a->neis[n].idx);
                float dx = a->npos[0] - b->npos[0], dz = a->npos[2] - b->npos[2];
                float dist = std::sqrt(dx * dx + dz * dz);
                const float reach = a->params.radius + b->params.radius;
                if (dist >= reach) continue;
                if (dist < 1e-4f) {
                    // Exactly on top of each other: part along x, the lower index to the left.
                    dx = agent->crowdIndex_ < a->neis[n].idx ? -1.0f : 1.0f;
                    dz = 0.0f;
                    dist = 1.0f;
                }
                // Each agent takes half the overlap. With radii of 0.5 and a distance of 0.6 the
                // overlap is 0.4; share is 0.2 / 0.6, which scales the offset of 0.6 to a push of
                // 0.2, and the neighbour's own push does the rest.
                const float share = 0.5f * (reach - dist) / dist;
                push += Vector3{dx * share, 0.0f, dz * share};
            }
            if (push.sqrMagnitude() > 0.0f) moves.emplace_back(a, push);
        }
        if (moves.empty()) break;
        for (auto& [a, push] : moves) {
            const float target[3] = {a->npos[0] + push.x, a->npos[1], a->npos[2] + push.z};
            // Moving through the corridor keeps the agent on the mesh, so a push against a wall
            // stops or slides there. npos is then taken from the corridor because the two must
            // agree.
            if (a->corridor.movePosition(target, impl_->query.get(), &impl_->filter)) {
                const float* p = a->corridor.getPos();
                a->npos[0] = p[0];
                a->npos[1] = p[1];
                a->npos[2] = p[2];
            }
        }
    }
}

void NavMesh::UpdateAgents(float dt) {
    dtCrowd* crowd = impl_->crowd.get();
    // Skips frames without time, such as a pause, and a NaN dt.
    if (!crowd || !(dt > 0.0f)) return;
    for (auto& [id, agent] : impl_->agents) {
        if (agent->crowdIndex_ < 0) continue;
        // Starts from the crowd's current values, so fields not set below are kept.
        dtCrowdAgentParams params = crowd->getAgent(agent->crowdIndex_)->params;
        params.radius = agent->radius_;
        params.height = agent->height_;
        params.maxAcceleration = agent->acceleration_;
        // Counts as arrived only once the crowd has a valid target, not while a path is still
        // being requested. The speed limit drops to 0 but the target stays, so an agent pushed out
        // of range walks back.
        const bool arrived = agent->hasDestination_ && agent->stoppingDistance_ > 0.0f &&
                             crowd->getAgent(agent->crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID &&
                             agent->remainingDistance() <= agent->stoppingDistance_;
        params.maxSpeed = agent->isStopped_ || arrived ? 0.0f : agent->speed_;
        params.collisionQueryRange = agent->radius_ * 6.0f;
        params.pathOptimizationRange = agent->radius_ * 30.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        // The flags were set afresh above, so with None both avoidance and separation are off.
        // Value 1 selects slot 0 of the four set in Adopt.
        if (agent->avoidance_ != ObstacleAvoidanceType::None) {
            params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
            params.obstacleAvoidanceType =
                static_cast<unsigned char>(static_cast<int>(agent->avoidance_) - 1);
        }
        crowd->updateAgentParameters(agent->crowdIndex_, &params);
    }
    crowd->update(dt, nullptr);
    SeparateAgents();
    for (auto& [id, agent] : impl_->agents) {
        if (agent->crowdIndex_ < 0) continue;
        const dtCrowdAgent* a = crowd->getAgent(agent->crowdIndex_);
        Transform& t = agent->transform();
        // Adds back the offset that was taken off when the agent was placed.
        if (agent->updatePosition_) t.SetPosition(Get(a->npos) + Vector3::up() * agent->baseOffset_);
        const Vector3 v = Get(a->vel);
        // Below 0.1 units per second the direction of the velocity means little, so the agent
        // keeps its facing.
        if (agent->updateRotation_ && v.x * v.x + v.z * v.z > 0.01f) {
            const Vector3 f = t.forward();
            const float current = std::atan2(f.x, f.z);
            // Yaw is measured from +z towards +x. The loops below bring the difference into half a
            // turn either way: from 170 to -170 degrees is -340, which becomes +20, the short way
            // round.
            float delta = std::atan2(v.x, v.z) - current;
            while (delta > kPi) delta -= 2.0f * kPi;
            while (delta < -kPi) delta += 2.0f * kPi;
            // angularSpeed_ is in degrees per second: 120 with a dt of 0.02 allows 2.4 degrees in
            // this frame.
            const float step = agent->angularSpeed_ * kPi / 180.0f * dt;
            const float yaw = current + std::clamp(delta, -step, step);
            // A quaternion about the y axis, built from half the angle; any tilt the transform had
            // is dropped.
            t.SetRotation({0.0f, std::sin(yaw * 0.5f), 0.0f, std::cos(yaw * 0.5f)});
        }
    }
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_types.h"

namespace Engine {

class NavMeshAgent;
namespace NavigationDetail {
struct NavMeshImpl;
}

// The world's navigation: one nav mesh, built with Recast at run time or loaded as prepared ahead
// (NavMeshFile), and the agents that walk it through a DetourCrowd. Agents move once per frame,
// after Update and its routines and tweens (FramePhase::Update at NavMesh::UpdateOrder), by the
// scaled frame time, in order of their instance ids.
class NavMesh final : public WorldSystem {
public:
    static constexpr int UpdateOrder = 500;

    explicit NavMesh(World& world);
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh; agents are placed on the new one. Logs and keeps no mesh when the ground
    // gives nothing walkable; returns success.
    bool Build(const NavMeshBuildSource& ground, const NavMeshBuildSettings& settings = {});
    // Builds from the static box and mesh colliders on the layers of `layerMask`.
    bool BuildFromColliders(int layerMask, const NavMeshBuildSettings& settings = {});
    // Replaces the mesh with one saved from MeshData (with the same settings; the crowd's room
    // comes from them). The data is checked as untrusted input: false, keeping no mesh and logging
    // nothing, with the reason in `error`, when it is not a whole, consistent mesh.
    bool Load(std::span<const uint8_t> meshData, const NavMeshBuildSettings& settings, std::string& error);
    // The current mesh as Detour's data, as Build made it; empty without a mesh.
    std::span<const uint8_t> MeshData() const;
    void Clear();
    bool hasMesh() const;
    const NavMeshBuildSettings& settings() const;
    int polygonCount() const;

    // The nearest point of the mesh within maxDistance of `source`.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance) const;
    // Walks the mesh surface from source towards target: true when an edge stops it first, with the
    // point where it stopped and the edge's normal; false when target is reached (hit at the end).
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit) const;
    // The corners of the shortest path, start and end included; false when no path reaches the target.
    bool CalculatePath(const Vector3& source, const Vector3& target, std::vector<Vector3>& corners) const;

    // Moves every agent by dt seconds (the frame hook calls this).
    void UpdateAgents(float dt);
    size_t agentCount() const;

private:
    friend class NavMeshAgent;
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void SeparateAgents();
    void DropMesh();
    void PlaceAgents();

    World& world_;
    std::unique_ptr<NavigationDetail::NavMeshImpl> impl_;
    Connection updateHook_;
};

}  // namespace Engine

#pragma once
// The Detour side of the navigation system. Only the navigation .cpp files include this header.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace Engine::NavigationDetail {

struct NavMeshFree {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct NavMeshImpl {
    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    int polygons = 0;
    std::map<int64_t, NavMeshAgent*> agents;  // by instance id, for a stable update order

    // Builds the Detour mesh from triangles with Recast; logs and returns false on failure.
    bool BuildMesh(const NavMeshBuildSource& ground, const NavMeshBuildSettings& s);
    bool FindNearest(const Vector3& p, const float* halfExtents, dtPolyRef& ref, float* nearest) const;
};

}  // namespace Engine::NavigationDetail

#pragma once
// The Detour side of the navigation system. Only the navigation .cpp files include this header.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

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

// Whether Detour data (4-byte aligned) is one whole tile Detour can walk without reading out of
// bounds: its sections fill it exactly and every index in it points inside; else the reason.
bool CheckMeshData(const unsigned char* data, size_t size, std::string& error);

struct NavMeshImpl {
    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    int polygons = 0;
    std::vector<uint8_t> meshData;            // the mesh's data as it was before Detour linked it up
    std::map<int64_t, NavMeshAgent*> agents;  // by instance id, for a stable update order

    // Builds the Detour mesh from triangles with Recast; logs and returns false on failure.
    bool BuildMesh(const NavMeshBuildSource& ground, const NavMeshBuildSettings& s);
    // Makes the mesh, its query and crowd from Detour data it takes over (freed on failure);
    // false with the reason.
    bool Adopt(unsigned char* tile, int size, const NavMeshBuildSettings& s, std::string& error);
    bool FindNearest(const Vector3& p, const float* halfExtents, dtPolyRef& ref, float* nearest) const;
};

}  // namespace Engine::NavigationDetail

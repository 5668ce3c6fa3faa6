// The Recast pipeline: rasterise the ground, keep what an agent can stand on, cut polygons.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/navigation/detail/nav_mesh_impl.h"

namespace Engine::NavigationDetail {
namespace {

// This and the next four structs own one Recast object each, so every early return in BuildMesh
// frees what was made so far. They must not be copied, since both copies would free the same
// pointer.
struct Heightfield {
    rcHeightfield* p = rcAllocHeightfield();
    ~Heightfield() { rcFreeHeightField(p); }
};
struct Compact {
    rcCompactHeightfield* p = rcAllocCompactHeightfield();
    ~Compact() { rcFreeCompactHeightfield(p); }
};
struct Contours {
    rcContourSet* p = rcAllocContourSet();
    ~Contours() { rcFreeContourSet(p); }
};
struct PolyMesh {
    rcPolyMesh* p = rcAllocPolyMesh();
    ~PolyMesh() { rcFreePolyMesh(p); }
};
struct Detail {
    rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
    ~Detail() { rcFreePolyMeshDetail(p); }
};

// The flag BuildMesh puts on each polygon and Adopt lets the filter include. The two must agree: a
// query skips polygons that share no flag with its filter.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

// Runs the stages in order, each feeding the next, and hands the finished tile to Adopt. The
// members stay as they were until Adopt succeeds.
bool NavMeshImpl::BuildMesh(const NavMeshBuildSource& ground, const NavMeshBuildSettings& s) {
    const int nverts = static_cast<int>(ground.vertices.size());
    // Leftover indices that make no whole triangle are ignored: 7 indices give 2 triangles. The
    // range check below still covers them.
    const int ntris = static_cast<int>(ground.indices.size() / 3);
    if (nverts < 3 || ntris < 1) {
        Log::Error("[NavMesh] No ground triangles to build a nav mesh from");
        return false;
    }
    // Recast uses the indices to address the vertices without checking them, so a bad one has to
    // be stopped here.
    for (int i : ground.indices)
        if (i < 0 || i >= nverts) {
            Log::Error("[NavMesh] Ground triangle index {} out of range ({} vertices)", i, nverts);
            return false;
        }
    std::vector<float> verts;
    verts.reserve(static_cast<size_t>(nverts) * 3);
    for (const Vector3& v : ground.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast counts in cells, so sizes are rounded to the cautious side: headroom and radius up,
    // climb down. With cells 0.3 high, a height of 2.0 becomes 7 cells and a climb of 0.4 becomes
    // 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square in cells while Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    // Six is the most corners a Detour polygon can have; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    // A distance of 0 turns off the height sampling inside polygons. Otherwise the setting counts
    // cells and is turned into world units: 6 with cells of 0.3 gives 1.8.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is widened before multiplying, since 50000 x 50000 cells would overflow int. The
    // limit is 67108864 cells, so 8192 x 8192 just passes.
    if (cfg.width <= 0 || cfg.height <= 0 ||
        static_cast<long long>(cfg.width) * cfg.height > 64LL * 1024 * 1024) {
        Log::Error("[NavMesh] Ground of {} x {} cells cannot be built", cfg.width, cfg.height);
        return false;
    }

    // Recast's own logging is off; failures are reported by the messages here.
    rcContext ctx(false);
    Heightfield solid;
    if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::Error("[NavMesh] Could not create the height field");
        return false;
    }
    // Area 0 means not walkable. Marking changes only the triangles within the slope limit, so
    // steep ones are still rasterised, as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, ground.indices.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, ground.indices.data(), areas.data(), ntris,
                              *solid.p, cfg.walkableClimb)) {
        Log::Error("[NavMesh] Could not rasterise the ground");
        return false;
    }
    // This filter makes low obstacles walkable again, which can undo the ledge filter, so it has
    // to run before it. The two that follow only take walkable spans away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    Compact chf;
    // The order is fixed: erosion pulls the walkable area back from walls by the agent's radius,
    // so an agent's centre may go right up to a polygon's edge, and the regions are grown from the
    // distance field. The || chain stops at the first failure.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
        !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::Error("[NavMesh] Could not build the walkable regions");
        return false;
    }
    Contours cset;
    PolyMesh pmesh;
    Detail dmesh;
    // The detail mesh needs the compact field as well as the polygons, because it takes its
    // heights from there.
    if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p) ||
        !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh.p)) {
        Log::Error("[NavMesh] Could not build the polygons");
        return false;
    }
    // All stages can succeed and still leave nothing, for instance on a strip narrower than the
    // agent, which erosion removes entirely.
    if (pmesh.p->npolys == 0) {
        Log::Error("[NavMesh] The ground has no walkable area for agents of radius {} and height {}",
                   s.agentRadius, s.agentHeight);
        return false;
    }
    for (int i = 0; i < pmesh.p->npolys; ++i) pmesh.p->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // On success the data is a Detour allocation owned by this function until Adopt takes it over,
    // whatever Adopt returns.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("[NavMesh] Could not create the nav mesh data ({} polygons)", pmesh.p->npolys);
        return false;
    }
    std::string error;
    if (!Adopt(data, size, s, error)) {
        Log::Error("[NavMesh] {}", error);
        return false;
    }
    return true;
}

// Builds the mesh, query and crowd in locals and moves them into the members only when all three
// work, so a failure leaves the object unchanged.
bool NavMeshImpl::Adopt(unsigned char* tile, int size, const NavMeshBuildSettings& s, std::string& error) {
    // Copied before init, which writes links into the tile; this untouched copy is what
    // NavMesh::MeshData hands out.
    std::vector<uint8_t> pristine(tile, tile + size);
    const int polyCount = reinterpret_cast<const dtMeshHeader*>(tile)->polyCount;
    std::unique_ptr<dtNavMesh, NavMeshFree> nav(dtAllocNavMesh());
    if (!nav || dtStatusFailed(nav->init(tile, size, DT_TILE_FREE_DATA))) {
        // A failed init leaves the tile with the caller. After a successful one DT_TILE_FREE_DATA
        // makes the mesh free it, so the later failure paths must not.
        dtFree(tile);
        error = "Could not initialise the nav mesh";
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryFree> q(dtAllocNavMeshQuery());
    // 4096 is the number of search nodes; a path search that runs out of them ends with a partial
    // path.
    if (!q || dtStatusFailed(q->init(nav.get(), 4096))) {
        error = "Could not initialise the nav mesh query";
        return false;
    }
    std::unique_ptr<dtCrowd, CrowdFree> c(dtAllocCrowd());
    if (!c || !c->init(s.maxAgents, s.maxAgentRadius, nav.get())) {
        error = fmt::format("Could not initialise the crowd for {} agents", s.maxAgents);
        return false;
    }
    // The avoidance qualities, as DetourCrowd's own demo tunes them (low, medium, good, high).
    dtObstacleAvoidanceParams avoid = *c->getObstacleAvoidanceParams(0);
    // Column i fills avoidance slot i. UpdateAgents selects the slot by the agent's avoidance
    // value minus 1, so the order here must follow that enum.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 2, 3};
    for (int i = 0; i < 4; ++i) {
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = divs[i];
        avoid.adaptiveRings = rings[i];
        avoid.adaptiveDepth = depth[i];
        c->setObstacleAvoidanceParams(i, &avoid);
    }
    // The old crowd and query point into the old mesh, so they go before the assignment to mesh
    // frees it.
    crowd.reset();
    query.reset();
    polygons = polyCount;
    mesh = std::move(nav);
    query = std::move(q);
    crowd = std::move(c);
    meshData = std::move(pristine);
    settings = s;
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
    return true;
}

}  // namespace Engine::NavigationDetail

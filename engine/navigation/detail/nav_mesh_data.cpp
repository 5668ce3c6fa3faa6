// The checks a loaded mesh passes before Detour sees it. Detour trusts its data: an index past
// an array is read (or, for links, written) without a question, so a damaged file must be
// refused here.
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/navigation/detail/nav_mesh_impl.h"

namespace Engine::NavigationDetail {
namespace {

// Far more than any ground of the game cuts into; Detour itself takes at most 2^22 polygons in
// a one-tile mesh.
constexpr int kMaxCount = 1 << 20;

// Ground of the game lies well inside this; squared distances of such points stay finite, which
// Detour's nearest-edge search needs (an infinite one finds no edge and reads through null).
constexpr float kMaxCoordinate = 1.0e6f;
// How far a vertex may lie outside the header's bounds (the detail mesh samples heights).
constexpr float kBoundsSlack = 10.0f;

bool InBounds(const float* xyz, int64_t count, const dtMeshHeader& h) {
    for (int64_t i = 0; i < count; ++i)
        for (int a = 0; a < 3; ++a) {
            const float v = xyz[3 * i + a];
            if (!(v >= h.bmin[a] - kBoundsSlack && v <= h.bmax[a] + kBoundsSlack)) return false;
        }
    return true;
}

int64_t Align4(int64_t x) {
    return (x + 3) & ~int64_t{3};
}

}  // namespace

bool CheckMeshData(const unsigned char* data, size_t size, std::string& error) {
    if (size < sizeof(dtMeshHeader)) {
        error = fmt::format("{} bytes of mesh data, shorter than Detour's header", size);
        return false;
    }
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) {
        error = "not Detour mesh data of this version";
        return false;
    }
    for (int count : {h->polyCount, h->vertCount, h->maxLinkCount, h->detailMeshCount, h->detailVertCount,
                      h->detailTriCount, h->bvNodeCount, h->offMeshConCount})
        if (count < 0 || count > kMaxCount) {
            error = fmt::format("a count of {} in the header", count);
            return false;
        }
    // One tile of ground polygons at the grid's origin: what the builder makes, and all the rest
    // of Detour is never asked to follow.
    if (h->polyCount < 1 || h->vertCount < 3 || h->maxLinkCount < 1 || h->offMeshConCount != 0 ||
        h->offMeshBase != h->polyCount || h->detailMeshCount != h->polyCount || h->x != 0 || h->y != 0 ||
        h->layer != 0) {
        error = "not one tile of ground polygons";
        return false;
    }
    bool boundsOk = std::isfinite(h->bvQuantFactor) && h->bvQuantFactor > 0.0f;
    for (int a = 0; a < 3; ++a)
        boundsOk = boundsOk && std::fabs(h->bmin[a]) <= kMaxCoordinate &&
                   std::fabs(h->bmax[a]) <= kMaxCoordinate && h->bmin[a] <= h->bmax[a];
    if (!boundsOk) {
        error = "bad bounds in the header";
        return false;
    }
    // The sections in Detour's order, each padded to four bytes.
    const int64_t header = Align4(sizeof(dtMeshHeader));
    const int64_t verts = Align4(int64_t{12} * h->vertCount);
    const int64_t polys = Align4(int64_t{sizeof(dtPoly)} * h->polyCount);
    const int64_t links = Align4(int64_t{sizeof(dtLink)} * h->maxLinkCount);
    const int64_t details = Align4(int64_t{sizeof(dtPolyDetail)} * h->detailMeshCount);
    const int64_t detailVerts = Align4(int64_t{12} * h->detailVertCount);
    const int64_t detailTris = Align4(int64_t{4} * h->detailTriCount);
    const int64_t bvNodes = Align4(int64_t{sizeof(dtBVNode)} * h->bvNodeCount);
    if (header + verts + polys + links + details + detailVerts + detailTris + bvNodes !=
        static_cast<int64_t>(size)) {
        error = fmt::format("{} bytes of mesh data where its header needs {}", size,
                            header + verts + polys + links + details + detailVerts + detailTris + bvNodes);
        return false;
    }
    const unsigned char* p = data + header;
    const auto* vertArray = reinterpret_cast<const float*>(p);
    p += verts;
    const auto* polyArray = reinterpret_cast<const dtPoly*>(p);
    p += polys + links;
    const auto* detailArray = reinterpret_cast<const dtPolyDetail*>(p);
    p += details;
    const auto* detailVertArray = reinterpret_cast<const float*>(p);
    p += detailVerts;
    const unsigned char* triArray = p;
    p += detailTris;
    const auto* nodeArray = reinterpret_cast<const dtBVNode*>(p);

    if (!InBounds(vertArray, h->vertCount, *h) || !InBounds(detailVertArray, h->detailVertCount, *h)) {
        error = "a vertex outside the mesh's bounds";
        return false;
    }
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& poly = polyArray[i];
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
            poly.vertCount > DT_VERTS_PER_POLYGON) {
            error =
                fmt::format("polygon {} is not a ground polygon of 3 to {} corners", i, DT_VERTS_PER_POLYGON);
            return false;
        }
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short nei = poly.neis[j];
            if (poly.verts[j] >= h->vertCount || (nei != 0 && !(nei & DT_EXT_LINK) && nei > h->polyCount)) {
                error = fmt::format("polygon {} points past the mesh", i);
                return false;
            }
        }
        const dtPolyDetail& detail = detailArray[i];
        if (int64_t{detail.vertBase} + detail.vertCount > h->detailVertCount ||
            int64_t{detail.triBase} + detail.triCount > h->detailTriCount) {
            error = fmt::format("the detail of polygon {} points past the mesh", i);
            return false;
        }
        // Detour finds the nearest point of a polygon on the boundary edges of its detail
        // triangles, and reads through null when there are none.
        bool boundary = false;
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = triArray + 4 * (static_cast<size_t>(detail.triBase) + t);
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= poly.vertCount + detail.vertCount) {
                    error = fmt::format("a detail triangle of polygon {} points past the mesh", i);
                    return false;
                }
                boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        if (!boundary) {
            error = fmt::format("polygon {} has no detail edge on its boundary", i);
            return false;
        }
    }
    for (int i = 0; i < h->bvNodeCount; ++i) {
        const int index = nodeArray[i].i;
        // A leaf names its polygon; an inner node how many nodes to skip.
        if (index >= h->polyCount || (index < 0 && -static_cast<int64_t>(index) > h->bvNodeCount - i)) {
            error = fmt::format("bounding volume node {} points past the mesh", i);
            return false;
        }
    }
    return true;
}

}  // namespace Engine::NavigationDetail

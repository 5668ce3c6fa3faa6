/*
 * Merges placed submeshes in three stages: sort out the usable parts, gather their vertices and
 * re-based indices in local lists, then hand those lists to the target through Mesh's own setters.
 * Vertex attributes stay parallel throughout, with gaps filled for parts that lack one. Since the
 * target is not modified until everything is gathered, it may itself be the mesh of one of the
 * parts.
 */
#include "engine/render/mesh_combiner.h"

#include "engine/log/log.h"
#include "engine/render/render_math.h"

namespace Engine {

// Whole vertex lists are counted, whatever submesh is asked for: two instances of a 24-vertex mesh
// give 48.
size_t MeshCombiner::TotalVertexCount(const std::vector<CombineInstance>& instances) {
    size_t total = 0;
    for (const auto& instance : instances)
        if (instance.mesh) total += instance.mesh->vertices().size();
    return total;
}

bool MeshCombiner::Combine(Mesh& target, const std::vector<CombineInstance>& instances, bool mergeSubMeshes,
                           bool useMatrices) {
    bool complete = true;
    // Points into `instances`, which stays unchanged during the call. Later stages index this
    // list, so without merging a skipped part leaves no empty submesh behind.
    std::vector<const CombineInstance*> valid;
    valid.reserve(instances.size());
    for (size_t i = 0; i < instances.size(); ++i) {
        const CombineInstance& instance = instances[i];
        if (!instance.mesh) {
            Log::Warning("[MeshCombiner] {}: part {} has no mesh; skipped", target.name(), i);
            complete = false;
        } else if (instance.subMesh < 0 || instance.subMesh >= instance.mesh->subMeshCount()) {
            Log::Warning("[MeshCombiner] {}: part {} asks for submesh {} of '{}', which has {}; skipped",
                         target.name(), i, instance.subMesh, instance.mesh->name(),
                         instance.mesh->subMeshCount());
            complete = false;
        } else {
            valid.push_back(&instance);
        }
    }

    // An attribute present on any part is given to all, so the merged lists line up.
    bool anyNormals = false, anyUv = false, anyColors = false;
    size_t vertexCount = 0;
    for (const CombineInstance* instance : valid) {
        const Mesh& m = *instance->mesh;
        vertexCount += m.vertices().size();
        anyNormals |= !m.normals().empty();
        anyUv |= !m.uv().empty();
        anyColors |= !m.colors().empty();
    }

    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    positions.reserve(vertexCount);
    if (anyNormals) normals.reserve(vertexCount);
    if (anyUv) uv.reserve(vertexCount);
    if (anyColors) colors.reserve(vertexCount);
    // With no usable part there are no lists in either mode, and the target ends up empty.
    std::vector<std::vector<uint32_t>> subMeshes(mergeSubMeshes ? (valid.empty() ? 0 : 1) : valid.size());
    {
        std::vector<size_t> indexCounts(subMeshes.size(), 0);
        for (size_t p = 0; p < valid.size(); ++p)
            indexCounts[mergeSubMeshes ? 0 : p] += valid[p]->mesh->GetSubMesh(valid[p]->subMesh).indexCount;
        for (size_t s = 0; s < subMeshes.size(); ++s) subMeshes[s].reserve(indexCounts[s]);
    }

    for (size_t p = 0; p < valid.size(); ++p) {
        const CombineInstance& instance = *valid[p];
        const Mesh& m = *instance.mesh;
        // Taken before this part's vertices are appended. After a first part of 24 vertices, the
        // second part's index 5 becomes 29.
        const auto base = static_cast<uint32_t>(positions.size());
        // Normals need their own matrix: under uneven scaling the position matrix would tilt them
        // off the surface.
        const Matrix4x4 normalMatrix =
            useMatrices ? RenderMath::NormalMatrix(instance.transform) : Matrix4x4();
        if (useMatrices)
            for (const Vector3& v : m.vertices()) positions.push_back(instance.transform.MultiplyPoint3x4(v));
        else
            positions.insert(positions.end(), m.vertices().begin(), m.vertices().end());
        if (anyNormals) {
            // A part without normals gets computed ones. The work is done on a copy because the
            // source mesh is const and may be shared.
            Mesh withNormals;
            const std::vector<Vector3>* source = &m.normals();
            if (source->size() != m.vertices().size()) {
                withNormals = m;
                withNormals.RecalculateNormals();
                source = &withNormals.normals();
            }
            if (!useMatrices) {
                normals.insert(normals.end(), source->begin(), source->end());
            } else {
                for (const Vector3& n : *source) {
                    const Vector3 moved = normalMatrix.MultiplyVector(n);
                    // A normal flattened to nearly nothing by the matrix has no direction left, so
                    // the original is kept.
                    normals.push_back(moved.magnitude() > 1e-12f ? moved.normalized() : n);
                }
            }
        }
        // Mesh keeps a non-empty list at one entry per vertex, so either branch adds as many
        // entries as there were positions.
        if (anyUv) {
            if (m.uv().empty())
                uv.insert(uv.end(), m.vertices().size(), Vector2::zero());
            else
                uv.insert(uv.end(), m.uv().begin(), m.uv().end());
        }
        if (anyColors) {
            if (m.colors().empty())
                colors.insert(colors.end(), m.vertices().size(), Color::white());
            else
                colors.insert(colors.end(), m.colors().begin(), m.colors().end());
        }
        // A mirroring placement reverses the winding; swapping two corners restores the front.
        const bool flip = useMatrices && instance.transform.determinant() < 0.0f;
        const SubMeshDescriptor& d = m.GetSubMesh(instance.subMesh);
        std::vector<uint32_t>& out = subMeshes[mergeSubMeshes ? 0 : p];
        const auto& indices = m.indices();
        const size_t end = static_cast<size_t>(d.indexStart) + d.indexCount;
        // Steps by whole triangles, ignoring a leftover index or two. With base 24, corners 0, 1,
        // 2 become 24, 25, 26, or 24, 26, 25 when flipped.
        for (size_t t = d.indexStart; t + 3 <= end; t += 3) {
            out.push_back(base + indices[t]);
            out.push_back(base + indices[flip ? t + 2 : t + 1]);
            out.push_back(base + indices[flip ? t + 1 : t + 2]);
        }
    }

    target.Clear();
    // The format must be widened before SetTriangles runs, which would otherwise refuse a list
    // holding an index past 65,535.
    if (positions.size() > Mesh::MaxVertices(target.indexFormat())) {
        Log::Warning("[MeshCombiner] {}: {} vertices do not fit 16-bit indices; 32-bit used", target.name(),
                     positions.size());
        target.SetIndexFormat(IndexFormat::UInt32);
    }
    // Positions go first, as the attribute setters check their lengths against them; an attribute
    // no part had arrives empty and is accepted.
    target.SetVertices(std::move(positions));
    target.SetNormals(std::move(normals));
    target.SetUVs(std::move(uv));
    target.SetColors(std::move(colors));
    target.SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) target.SetTriangles(subMeshes[s], static_cast<int>(s));
    // False still leaves a usable result: the valid parts were merged and the others left out.
    return complete;
}

}  // namespace Engine

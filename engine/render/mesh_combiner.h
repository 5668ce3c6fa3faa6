#pragma once
#include <memory>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/mesh.h"

namespace Engine {

// One part to merge: a submesh of a mesh, placed by a matrix.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    Matrix4x4 transform = Matrix4x4::identity();
};

// Merges submeshes of many meshes into one mesh, so a group of objects that never move apart
// draws with one renderer.
class MeshCombiner {
public:
    // Sum of the instances' mesh vertex counts (an instance without a mesh counts 0; a mesh used by
    // several instances counts each time): what the merged mesh will hold.
    static size_t TotalVertexCount(const std::vector<CombineInstance>& instances);

    // Replaces the target's geometry (its name stays) with the instances' triangles, in order. With
    // mergeSubMeshes they all go into one submesh, otherwise each instance becomes its own submesh.
    // With useMatrices positions and normals are moved by each instance's matrix, and a mirroring
    // matrix turns the triangles over so their fronts still face out. Every instance brings its
    // mesh's whole vertex list. The target keeps its index format unless the vertices do not fit
    // it (then 32-bit, with a warning). Instances without a mesh or with a submesh the mesh lacks
    // are skipped with a warning; returns false when any was.
    static bool Combine(Mesh& target, const std::vector<CombineInstance>& instances, bool mergeSubMeshes,
                        bool useMatrices = true);
};

}  // namespace Engine

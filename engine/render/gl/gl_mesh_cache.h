#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {

class Mesh;

// The GPU copies of meshes: one vertex array per mesh, uploaded on first draw and again when the
// mesh's version moves, with 16- or 32-bit indices as the mesh records; copies of meshes that died or went
// unused for a while are let go.
class GlMeshCache {
public:
    // One uploaded mesh.
    struct Entry {
        unsigned int vao = 0;
        unsigned int vbo = 0;
        unsigned int ebo = 0;
        uint64_t version = 0;
        // Bytes per uploaded index: 2 for a 16-bit mesh, 4 for a 32-bit one.
        unsigned int indexSize = 4;
        std::weak_ptr<const Mesh> owner;
        int64_t lastUsed = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's vertex array, bound; null for a mesh without triangles.
    const Entry* Bind(const std::shared_ptr<const Mesh>& mesh, int64_t frame);
    // Drops copies whose mesh is gone or that were not drawn for `idleFrames` frames.
    void Collect(int64_t frame, int64_t idleFrames = 300);
    size_t size() const { return entries_.size(); }

private:
    static void Upload(Entry& entry, const Mesh& mesh);
    static void Release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace Engine

/*
 * Keeps GPU copies of meshes, keyed by address and checked against a weak owner and a version
 * number. Bind is the way in: it uploads when the entry is new, belongs to another mesh or is out
 * of date, and otherwise just binds the vertex array. Collect, called now and then with the same
 * frame counter that Bind receives, frees what is dead or idle.
 */
#include "engine/render/gl/gl_mesh_cache.h"

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/mesh.h"

namespace Engine {
namespace {

// Position, normal, UV and colour, interleaved.
constexpr int kFloatsPerVertex = 12;

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    if (entry.ebo) glDeleteBuffers(1, &entry.ebo);
    entry.vao = entry.vbo = entry.ebo = 0;
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    // The layout is recorded once; later uploads replace the contents of the same buffers, so the
    // attribute pointers stay valid.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        // Sizes and offsets count floats: UV starts at 3 + 3 = 6 and colour at 8, within a stride
        // of 48 bytes.
        auto attribute = [&](GLuint index, GLint size, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
        };
        attribute(0, 3, 0);
        attribute(1, 3, 3);
        attribute(2, 2, 6);
        attribute(3, 4, 8);
    } else {
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    }
    // A mesh without normals is shaded with smooth ones worked out here.
    Mesh withNormals;
    const Mesh* source = &mesh;
    // Normals are worked out on a copy because the mesh is const. The loop below indexes them by
    // vertex, so their count has to match.
    if (mesh.normals().size() != mesh.vertices().size()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    const auto& positions = source->vertices();
    const auto& normals = source->normals();
    const auto& uv = source->uv();
    const auto& colors = source->colors();
    std::vector<float> data(positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < positions.size(); ++i) {
        float* v = &data[i * kFloatsPerVertex];
        const Vector3 n = normals[i];
        // Vertices beyond the end of a short UV or colour list get zero UVs and white, which
        // leaves the shader's product unchanged.
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        const Color c = i < colors.size() ? colors[i] : Color::white();
        const float values[kFloatsPerVertex] = {
            positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The mesh refuses indices that do not fit its format, so narrowing loses nothing.
    const auto& indices = mesh.indices();
    // The element buffer is already bound through the vertex array. 300 indices take 600 bytes
    // here instead of 1200, and indexSize tells the draw call which type and byte offset to use.
    if (mesh.indexFormat() == IndexFormat::UInt16) {
        const std::vector<uint16_t> narrow(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)),
                     narrow.data(), GL_STATIC_DRAW);
        entry.indexSize = sizeof(uint16_t);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        entry.indexSize = sizeof(uint32_t);
    }
    entry.version = mesh.version();
}

// A non-null result means that the mesh's vertex array is bound, whichever branch ran. The pointer
// is good until Collect erases the entry.
const GlMeshCache::Entry* GlMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh, int64_t frame) {
    if (!mesh || mesh->indices().empty()) return nullptr;
    // A missing entry is created here with an empty owner, which counts as expired and so leads to
    // an upload.
    Entry& entry = entries_[mesh.get()];
    // The same address may now hold another mesh: the weak owner tells.
    const bool sameOwner = !entry.owner.expired() && entry.owner.lock() == mesh;
    // When another mesh takes over an address, its data goes into the old entry's GL objects
    // instead of new ones.
    if (!sameOwner || entry.version != mesh->version()) {
        entry.owner = mesh;
        Upload(entry, *mesh);
    } else {
        glBindVertexArray(entry.vao);
    }
    entry.lastUsed = frame;
    return &entry;
}

void GlMeshCache::Collect(int64_t frame, int64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 300 idle frames, a mesh last used in frame 100 survives frame 400 (a difference of
        // 300) and can go from frame 401.
        if (it->second.owner.expired() || frame - it->second.lastUsed > idleFrames) {
            // The GL names must be deleted before the erase, since Entry has no destructor that
            // would do it.
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine

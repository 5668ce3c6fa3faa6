#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

class FieldVisitor;

// How wide a mesh's indices are when a backend uploads them. 16-bit halves the index memory but
// reaches only 65,536 vertices; bigger meshes need 32-bit.
enum class IndexFormat { UInt16, UInt32 };

// One part of a mesh drawn with its own material: a range of the shared index list.
struct SubMeshDescriptor {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangles to draw: vertex positions with optional normals, texture coordinates and colours,
// and indices split into submeshes (one material each). Indices are kept as 32-bit numbers here;
// the index format records the width a backend uploads them with (16-bit unless a mesh is made
// for more than 65,536 vertices). Built-in shapes, data files and game code at run time all make
// meshes this way. Every change bumps the version, so a drawing backend knows when its uploaded
// copy went stale.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Replaces the positions; normals, UVs and colours of another length are dropped.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    // Refused (with a warning) unless there is one per vertex; empty clears them.
    bool SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    bool SetUVs(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    bool SetColors(std::vector<Color> colors);

    IndexFormat indexFormat() const { return indexFormat_; }
    // Refused (with a warning) when 16-bit is asked for and an index is past 65,535.
    bool SetIndexFormat(IndexFormat format);
    // The largest vertex count the format can index.
    static size_t MaxVertices(IndexFormat format) {
        return format == IndexFormat::UInt16 ? size_t{65536} : size_t{UINT32_MAX} + 1;
    }

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Keeps the first `count` submeshes (new ones are empty).
    void SetSubMeshCount(int count);
    const SubMeshDescriptor& GetSubMesh(int index) const { return subMeshes_.at(static_cast<size_t>(index)); }
    // The triangles of one submesh (three indices each). Refused, with a warning, when the count
    // is not a multiple of three, an index names no vertex or does not fit the index format.
    bool SetTriangles(const std::vector<uint32_t>& triangles, int subMesh = 0);
    std::vector<uint32_t> GetTriangles(int subMesh) const;
    // Every submesh's indices, one after the other.
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Bounds given by the caller, for meshes rewritten every frame that know their extent.
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Rewrites the positions (and normals) in place, one per existing vertex: nothing else is
    // dropped and no storage is allocated. Refused (with a warning) for another count.
    // `recalculateBounds` false leaves the bounds to SetBounds.
    bool WriteVertices(const std::vector<Vector3>& vertices, bool recalculateBounds = true);
    bool WriteNormals(const std::vector<Vector3>& normals);

    // A hint for drawing backends: the mesh is rewritten often (stream its buffers).
    bool isDynamic() const { return dynamic_; }
    void MarkDynamic() { dynamic_ = true; }
    // Whether game code may read the mesh's data; data sets "readable": false for meshes kept
    // only for drawing.
    bool isReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }
    // Drops everything but the name and the index format.
    void Clear();

    // Counts changes; a backend compares it with the version it uploaded.
    uint64_t version() const { return version_; }

    // Data form: vertices, normals, uv, colors, indexFormat ("UInt16"/"UInt32"; without it a mesh
    // of more than 65,536 vertices reads as 32-bit), and subMeshes as lists of "triangles"; a
    // single "triangles" list stands for one submesh.
    void Visit(FieldVisitor& v);

private:
    bool Validate(const std::vector<uint32_t>& triangles, std::string& problem) const;
    void Changed() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    std::vector<SubMeshDescriptor> subMeshes_;
    Bounds bounds_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    uint64_t version_ = 1;
    bool dynamic_ = false;
    bool readable_ = true;
};

}  // namespace Engine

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

// One part of a mesh drawn with its own material: a range of the shared index list.
struct SubMeshDescriptor {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangles to draw: vertex positions with optional normals, texture coordinates and colours,
// and 32-bit indices split into submeshes (one material each). Built-in shapes, data files and
// game code at run time all make meshes this way. Every change bumps the version, so a drawing
// backend knows when its uploaded copy went stale.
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

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Keeps the first `count` submeshes (new ones are empty).
    void SetSubMeshCount(int count);
    const SubMeshDescriptor& GetSubMesh(int index) const { return subMeshes_.at(static_cast<size_t>(index)); }
    // The triangles of one submesh (three indices each). Refused, with a warning, when the count
    // is not a multiple of three or an index names no vertex.
    bool SetTriangles(const std::vector<uint32_t>& triangles, int subMesh = 0);
    std::vector<uint32_t> GetTriangles(int subMesh) const;
    // Every submesh's indices, one after the other.
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    // Drops everything but the name.
    void Clear();

    // Counts changes; a backend compares it with the version it uploaded.
    uint64_t version() const { return version_; }

    // Data form: vertices, normals, uv, colors, and subMeshes as lists of "triangles"; a single
    // "triangles" list stands for one submesh.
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
    uint64_t version_ = 1;
};

}  // namespace Engine

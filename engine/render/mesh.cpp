/*
 * Holds vertex attributes and one index list shared by the submeshes, and edits them while game
 * code or data replaces parts. Methods that can refuse check the whole input before touching the
 * mesh, warn and return false; accepted edits raise the version through Changed(). Vertices come
 * first: the other attribute lists are measured against their count, and triangles against both
 * that count and the index format. Submesh ranges lie back to back in submesh order, which
 * SetSubMeshCount and SetTriangles rely on and preserve. Visit loads through the same setters, so
 * data meets the same checks.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/ui_fields.h"

namespace Engine {
namespace {

// One submesh as data writes it.
struct SubMeshData {
    std::vector<uint32_t> triangles;
    void Visit(FieldVisitor& v) { v.Field("triangles", triangles); }
};

}  // namespace

// Attributes whose length still matches are kept, so moving the points of a mesh does not lose its
// UVs. The bounds are recomputed here, which replaces a box given earlier through SetBounds.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uv_.size() != vertices_.size()) uv_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    RecalculateBounds();
    Changed();
}

bool Mesh::WriteVertices(const std::vector<Vector3>& vertices, bool recalculateBounds) {
    if (vertices.size() != vertices_.size()) {
        Log::Warning("[Mesh] {}: {} positions written over {} vertices; left as they were", name_,
                     vertices.size(), vertices_.size());
        return false;
    }
    std::copy(vertices.begin(), vertices.end(), vertices_.begin());
    if (recalculateBounds) RecalculateBounds();
    Changed();
    return true;
}

bool Mesh::WriteNormals(const std::vector<Vector3>& normals) {
    if (normals.size() != vertices_.size()) {
        Log::Warning("[Mesh] {}: {} normals written over {} vertices; left as they were", name_,
                     normals.size(), vertices_.size());
        return false;
    }
    // Allocates when the mesh had no normals yet; later writes reuse that storage.
    if (normals_.size() != normals.size()) normals_.resize(normals.size());
    std::copy(normals.begin(), normals.end(), normals_.begin());
    Changed();
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        Log::Warning("[Mesh] {}: {} normals for {} vertices; normals left as they were", name_,
                     normals.size(), vertices_.size());
        return false;
    }
    normals_ = std::move(normals);
    Changed();
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Log::Warning("[Mesh] {}: {} UVs for {} vertices; UVs left as they were", name_, uv.size(),
                     vertices_.size());
        return false;
    }
    uv_ = std::move(uv);
    Changed();
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!colors.empty() && colors.size() != vertices_.size()) {
        Log::Warning("[Mesh] {}: {} colours for {} vertices; colours left as they were", name_, colors.size(),
                     vertices_.size());
        return false;
    }
    colors_ = std::move(colors);
    Changed();
    return true;
}

// Negative counts act as 0. With submeshes of 6, 3 and 9 indices, a count of 2 cuts the list at 6
// + 3 = 9; growing instead adds empty ranges that start at the end of the list.
void Mesh::SetSubMeshCount(int count) {
    count = std::max(count, 0);
    if (static_cast<size_t>(count) < subMeshes_.size()) {
        // The index list is cut after the last kept submesh.
        const uint32_t end = count == 0 ? 0
                                        : subMeshes_[static_cast<size_t>(count - 1)].indexStart +
                                              subMeshes_[static_cast<size_t>(count - 1)].indexCount;
        indices_.resize(end);
    }
    const auto end = static_cast<uint32_t>(indices_.size());
    subMeshes_.resize(static_cast<size_t>(count), SubMeshDescriptor{end, 0});
    Changed();
}

bool Mesh::SetIndexFormat(IndexFormat format) {
    if (format == indexFormat_) return true;
    if (format == IndexFormat::UInt16) {
        // On an empty list max_element returns end(), so the iterator is tested before it is read.
        // The limit is a vertex count, hence >=: index 65535 passes and 65536 is refused.
        const auto widest = std::max_element(indices_.begin(), indices_.end());
        if (widest != indices_.end() && *widest >= MaxVertices(IndexFormat::UInt16)) {
            Log::Warning("[Mesh] {}: index {} does not fit 16 bits; index format left 32-bit", name_,
                         *widest);
            return false;
        }
    }
    indexFormat_ = format;
    Changed();
    return true;
}

// Changes nothing in the mesh; on failure `problem` holds the text the caller logs. An empty list
// passes, which lets SetTriangles empty a submesh.
bool Mesh::Validate(const std::vector<uint32_t>& triangles, std::string& problem) const {
    if (triangles.size() % 3 != 0) {
        problem = fmt::format("{} indices are not whole triangles", triangles.size());
        return false;
    }
    const size_t limit = MaxVertices(indexFormat_);
    for (const uint32_t i : triangles) {
        if (i >= vertices_.size()) {
            problem = fmt::format("index {} is past the {} vertices", i, vertices_.size());
            return false;
        }
        if (i >= limit) {
            problem = fmt::format("index {} does not fit 16-bit indices", i);
            return false;
        }
    }
    return true;
}

bool Mesh::SetTriangles(const std::vector<uint32_t>& triangles, int subMesh) {
    std::string problem;
    // The comma expression fills in the message and yields false, so a negative submesh takes the
    // same refusal path as bad triangles, before the submesh list can grow.
    const bool valid = subMesh >= 0 ? Validate(triangles, problem)
                                    : (problem = fmt::format("submesh {} does not exist", subMesh), false);
    if (!valid) {
        Log::Warning("[Mesh] {}: {}; triangles left as they were", name_, problem);
        return false;
    }
    // A submesh past the end is created along with empty ones before it. This must precede taking
    // `target`, because resizing the list could leave that reference dangling.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    auto& target = subMeshes_[static_cast<size_t>(subMesh)];
    // Signed 64-bit counts let the shift below be negative. Replacing 6 indices with 9 moves a
    // later start from 6 to 9; replacing them with 3 moves it to 3.
    const auto oldCount = static_cast<int64_t>(target.indexCount);
    const auto newCount = static_cast<int64_t>(triangles.size());
    const auto at = indices_.begin() + target.indexStart;
    indices_.erase(at, at + oldCount);
    indices_.insert(indices_.begin() + target.indexStart, triangles.begin(), triangles.end());
    target.indexCount = static_cast<uint32_t>(triangles.size());
    // Later submeshes move with the size change.
    for (size_t s = static_cast<size_t>(subMesh) + 1; s < subMeshes_.size(); ++s)
        subMeshes_[s].indexStart =
            static_cast<uint32_t>(static_cast<int64_t>(subMeshes_[s].indexStart) + newCount - oldCount);
    Changed();
    return true;
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return {};
    const auto& d = subMeshes_[static_cast<size_t>(subMesh)];
    return {indices_.begin() + d.indexStart, indices_.begin() + d.indexStart + d.indexCount};
}

// Sums face normals over the whole index list, across submesh borders, so vertices shared by two
// submeshes shade smoothly. Existing normals are replaced.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(vertices_.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // The cross product's length is twice the area, which weights the sum.
        const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    // Vertices that no triangle uses, or whose faces cancel out or have no area, sum to about zero
    // and cannot be normalized; they get the up vector.
    for (auto& n : normals) n = n.magnitude() > 1e-12f ? n.normalized() : Vector3::up();
    normals_ = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex instead of a default box keeps the origin out of the bounds
    // of a mesh that lies away from it.
    Bounds b(vertices_.front(), Vector3::zero());
    for (const auto& p : vertices_) b.Encapsulate(p);
    bounds_ = b;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    Changed();
}

// Reads and writes through local copies, so loaded lists reach the mesh through the checking
// setters and not directly.
void Mesh::Visit(FieldVisitor& v) {
    std::vector<Vector3> vertices = vertices_, normals = normals_;
    std::vector<Vector2> uv = uv_;
    std::vector<Color> colors = colors_;
    std::vector<SubMeshData> subMeshes;
    std::string format = indexFormat_ == IndexFormat::UInt32 ? "UInt32" : "UInt16";
    // Asked separately because `format` already holds a valid name, so its text cannot show
    // whether the data gave one.
    const bool formatGiven = v.IsReading() && v.Peek("indexFormat") == FieldPresence::Present;
    if (!v.IsReading())
        for (int s = 0; s < subMeshCount(); ++s) subMeshes.push_back({GetTriangles(s)});
    v.Field("name", name_);
    v.Field("vertices", vertices);
    v.Field("normals", normals);
    v.Field("uv", uv);
    v.Field("colors", colors);
    v.Field("indexFormat", format);
    // Written only when false, the value that differs from the default; reading asks for it
    // regardless.
    if (v.IsReading() || !readable_) v.Field("readable", readable_);
    v.Field("subMeshes", subMeshes);
    if (!v.IsReading()) return;
    std::vector<uint32_t> single;
    if (subMeshes.empty() && v.Peek("triangles") == FieldPresence::Present) {
        v.Field("triangles", single);
        subMeshes.push_back({std::move(single)});
    }
    // Old triangles must go before the new vertices arrive. The name just read survives, so the
    // warnings below carry it.
    Clear();
    // The choice by size stands when the data names no format or an unknown one: 65,536 vertices
    // stay 16-bit, 65,537 turn 32-bit.
    IndexFormat wanted =
        vertices.size() > MaxVertices(IndexFormat::UInt16) ? IndexFormat::UInt32 : IndexFormat::UInt16;
    if (formatGiven) {
        if (format == "UInt32")
            wanted = IndexFormat::UInt32;
        else if (format == "UInt16")
            wanted = IndexFormat::UInt16;
        else
            Log::Warning("[Mesh] {}: unknown index format '{}'; {} used", name_, format,
                         wanted == IndexFormat::UInt32 ? "UInt32" : "UInt16");
    }
    // The indices are not read yet, so any format is accepted here; too-wide ones are refused below.
    indexFormat_ = wanted;
    // Has to run before the three setters below, which compare their lengths with the stored
    // vertices.
    SetVertices(std::move(vertices));
    SetNormals(std::move(normals));
    SetUVs(std::move(uv));
    SetColors(std::move(colors));
    // A refused submesh still takes its place as an empty one, so the later ones keep their
    // numbers and with them their materials.
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        if (!SetTriangles(subMeshes[s].triangles, static_cast<int>(s)))
            SetSubMeshCount(static_cast<int>(s) + 1);
    }
    // Also covers normals that were refused above for their length.
    if (normals_.empty() && !indices_.empty()) RecalculateNormals();
}

}  // namespace Engine

/*
 * Generates the vertices, normals, UVs and triangles of the built-in shapes. Each shape function
 * fills a local MeshBuilder, directly or through Revolve and Cap, and Build moves the result into
 * a new Mesh. Corners are passed in any order that goes round the face, together with a direction
 * out of the surface, and the builder settles the winding from that. Nothing is cached here, so
 * each call makes a separate mesh.
 */
#include "engine/render/primitive_meshes.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

// Collects vertices and triangles, turning each triangle so its front faces `outward`.
struct MeshBuilder {
    // These three run in parallel: index i means the same vertex in each, and triangles holds such
    // indices in threes.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
        // The length of n is twice the triangle's area. Where a ring has shrunk to a pole, two
        // corners coincide and n is almost zero, so it has no usable direction.
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (n.sqrMagnitude() < 1e-14f) return;  // a pole's sliver
        // Swapping two corners reverses n. Corners (0,0,0), (1,0,0), (0,1,0) give n = (0,0,1);
        // with outward (0,0,-1) the dot product is -1, so the triangle is stored as a, c, b.
        if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Two triangles over a, b, c, d going round the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }
    // Moves the vertex arrays out, so a builder is good for one mesh. All triangles go to submesh
    // 0.
    std::shared_ptr<Mesh> Build(std::string_view name) {
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uv));
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }
};

// A shape of revolution about y: rings from top to bottom, each at a height with a radius and
// the normal's vertical part; the seam repeats its first column so UVs wrap cleanly.
struct Ring {
    float y;
    float radius;
    // 1 points straight up, 0 straight out, -1 straight down.
    float normalY;  // with the horizontal part sqrt(1 - normalY^2) outward
    float v;
};

// Adds longitudes + 1 vertices per ring, then joins each ring to the next with quads. Indices
// count from `first`, so it can append to a builder that already has vertices.
void Revolve(MeshBuilder& b, const std::vector<Ring>& rings, int longitudes) {
    const auto first = static_cast<uint32_t>(b.vertices.size());
    const auto columns = static_cast<uint32_t>(longitudes + 1);
    for (const Ring& ring : rings) {
        // Rounding can push normalY slightly past 1; the max keeps the square root from becoming
        // NaN.
        const float horizontal = std::sqrt(std::max(0.0f, 1.0f - ring.normalY * ring.normalY));
        for (int i = 0; i <= longitudes; ++i) {
            const float a = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(longitudes);
            const float cx = std::cos(a), cz = std::sin(a);
            b.Add({cx * ring.radius, ring.y, cz * ring.radius},
                  Vector3(cx * horizontal, ring.normalY, cz * horizontal),
                  {static_cast<float>(i) / static_cast<float>(longitudes), ring.v});
        }
    }
    for (uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (uint32_t i = 0; i < static_cast<uint32_t>(longitudes); ++i) {
            // The corners go round the quad. With 25 columns, first = 0, r = 1 and i = 2 they are
            // 27, 28, 53 and 52.
            const uint32_t a = first + r * columns + i, bq = a + 1, c = a + columns + 1, d = a + columns;
            // Out of the surface: the mean of the corner normals.
            const Vector3 outward = b.normals[a] + b.normals[bq] + b.normals[c] + b.normals[d];
            // The sum needs no normalizing, since Triangle uses only the sign of its dot product.
            b.Quad(a, bq, c, d, outward);
        }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(MeshBuilder& b, float y, float radius, float facing, int longitudes) {
    // The rim gets vertices of its own, because the wall's vertices at the same places carry
    // sideways normals and sharing them would smooth the edge.
    const Vector3 n(0.0f, facing, 0.0f);
    const uint32_t centre = b.Add({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const auto first = static_cast<uint32_t>(b.vertices.size());
    for (int i = 0; i <= longitudes; ++i) {
        const float a = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(longitudes);
        // Maps the disc to the circle of radius 0.5 around the middle of the texture.
        b.Add({std::cos(a) * radius, y, std::sin(a) * radius}, n,
              {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(longitudes); ++i)
        b.Triangle(centre, first + i, first + i + 1, n);
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. Name
    // falls back to "Cube" as well, so the two agree.
    return Cube();
}

namespace {
// Serves both FromName and Name. A new shape needs an entry here, a larger array size and a case
// in Create.
constexpr std::array<std::pair<PrimitiveType, std::string_view>, 6> kNames{
    {{PrimitiveType::Sphere, "Sphere"},
     {PrimitiveType::Capsule, "Capsule"},
     {PrimitiveType::Cylinder, "Cylinder"},
     {PrimitiveType::Cube, "Cube"},
     {PrimitiveType::Plane, "Plane"},
     {PrimitiveType::Quad, "Quad"}}};
}  // namespace

// The match is exact, including case: "cube" finds nothing.
std::optional<PrimitiveType> PrimitiveMeshes::FromName(std::string_view name) {
    for (const auto& [type, text] : kNames)
        if (text == name) return type;
    return std::nullopt;
}

std::string_view PrimitiveMeshes::Name(PrimitiveType type) {
    for (const auto& [t, text] : kNames)
        if (t == type) return text;
    return "Cube";
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    MeshBuilder b;
    // Each face: its normal and two axes spanning it; four vertices so the edges stay sharp.
    const std::array<std::array<Vector3, 3>, 6> faces{
        {{Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
         {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
         {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
         {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
         {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
         {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)}}};
    for (const auto& [n, u, v] : faces) {
        // The face's centre, half a unit out. For the normal (0, 0, -1), corner a lands on (-0.5,
        // -0.5, -0.5) and cc on (0.5, 0.5, -0.5).
        const Vector3 c = n * 0.5f;
        const uint32_t a = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        const uint32_t bb = b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        const uint32_t cc = b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        const uint32_t d = b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        b.Quad(a, bb, cc, d, n);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(int longitudes, int latitudes) {
    // Three columns and two bands are the fewest that still enclose a volume.
    longitudes = std::max(longitudes, 3);
    latitudes = std::max(latitudes, 2);
    MeshBuilder b;
    std::vector<Ring> rings;
    for (int j = 0; j <= latitudes; ++j) {
        // Runs from 0 at the top pole to pi at the bottom. With 16 latitudes, j = 8 is the
        // equator: y 0, radius 0.5, v 0.5.
        const float theta = Mathf::PI * static_cast<float>(j) / static_cast<float>(latitudes);
        rings.push_back({0.5f * std::cos(theta), 0.5f * std::sin(theta), std::cos(theta),
                         1.0f - static_cast<float>(j) / static_cast<float>(latitudes)});
    }
    Revolve(b, rings, longitudes);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Capsule(int longitudes, int latitudes) {
    longitudes = std::max(longitudes, 3);
    // Rounds an odd count up (5 becomes 6) so that one ring falls exactly on the equator, where
    // the body is inserted.
    latitudes = std::max(latitudes + (latitudes % 2), 2);
    MeshBuilder b;
    std::vector<Ring> rings;
    // Two half spheres 1 apart; the band between the equator rings is the straight body.
    for (int j = 0; j <= latitudes; ++j) {
        const float theta = Mathf::PI * static_cast<float>(j) / static_cast<float>(latitudes);
        const bool top = j <= latitudes / 2;
        const float y = 0.5f * std::cos(theta) + (top ? 0.5f : -0.5f);
        const Ring ring{y, 0.5f * std::sin(theta), std::cos(theta), (y + 1.0f) * 0.5f};
        rings.push_back(ring);
        // The equator ring is repeated 1 lower. With 16 latitudes, j = 8 adds rings at y 0.5 and
        // -0.5 with v 0.75 and 0.25, and later rings belong to the lower half.
        if (j == latitudes / 2) rings.push_back({y - 1.0f, ring.radius, 0.0f, (y - 1.0f + 1.0f) * 0.5f});
    }
    Revolve(b, rings, longitudes);
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(int longitudes) {
    longitudes = std::max(longitudes, 3);
    MeshBuilder b;
    // Two rings with level normals form the wall; the caps close it.
    Revolve(b, {{1.0f, 0.5f, 0.0f, 1.0f}, {-1.0f, 0.5f, 0.0f, 0.0f}}, longitudes);
    Cap(b, 1.0f, 0.5f, 1.0f, longitudes);
    Cap(b, -1.0f, 0.5f, -1.0f, longitudes);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane(int cells) {
    cells = std::max(cells, 1);
    MeshBuilder b;
    const Vector3 up = Vector3::up();
    // The plane stays 10 wide whatever the cell count; more cells only make it finer. 10 cells
    // give a step of 1 and 11 x 11 vertices.
    const float step = 10.0f / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.Add({-5.0f + step * static_cast<float>(x), 0.0f, -5.0f + step * static_cast<float>(z)}, up,
                  {static_cast<float>(x) / static_cast<float>(cells),
                   static_cast<float>(z) / static_cast<float>(cells)});
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // With 11 vertices a row, cell x = 2, z = 1 has corners 13, 14, 25 and 24.
            const uint32_t a = z * row + x;
            b.Quad(a, a + 1, a + row + 1, a + row, up);
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    MeshBuilder b;
    const Vector3 n(0.0f, 0.0f, -1.0f);
    const uint32_t a = b.Add({-0.5f, -0.5f, 0.0f}, n, {0, 0});
    const uint32_t bb = b.Add({0.5f, -0.5f, 0.0f}, n, {1, 0});
    const uint32_t c = b.Add({0.5f, 0.5f, 0.0f}, n, {1, 1});
    const uint32_t d = b.Add({-0.5f, 0.5f, 0.0f}, n, {0, 1});
    // In this order the cross product points to +z, so Triangle turns both halves round to face n.
    b.Quad(a, bb, c, d, n);
    return b.Build("Quad");
}

}  // namespace Engine

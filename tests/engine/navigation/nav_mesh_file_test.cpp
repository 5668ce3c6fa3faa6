/*
 * Checks that a nav mesh written out as bytes loads back as the mesh that was built, and that bad
 * bytes are turned down with a reason. The bytes pass through two gates: Decode checks the wrapper
 * that Encode puts round the mesh data, and NavMesh::Load checks the Detour data inside it. The
 * damage meant for Load is handed to it directly, because the wrapper's digest would stop a
 * changed byte before Load saw it. The tests build from one L-shaped ground, and the damaged
 * copies are made from that mesh's own data.
 */
#include "engine/navigation/nav_mesh_file.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/navigation/nav_mesh.h"

using namespace Engine;

namespace {

// An L of walkable ground: x 0..40 by z 0..10, and x 0..10 by z 10..40, so that paths from one
// arm to the other turn the inner corner.
NavMeshBuildSource LGround() {
    NavMeshBuildSource ground;
    ground.vertices = {{0, 0, 0}, {0, 0, 10}, {40, 0, 10}, {40, 0, 0}, {0, 0, 40}, {10, 0, 40}, {10, 0, 10}};
    // The triangles are wound so that (b - a) x (c - a) points up: for 0, 1, 2 it is (0, 400, 0).
    // Corner 6 lies on the edge from 1 to 2 without splitting it, so the two arms share no whole
    // edge in the input.
    ground.indices = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 6};
    return ground;
}

// A world with the L already built. The world must stay declared before nav, since members are
// initialised in that order and nav is fetched from the world.
struct Built {
    World world;
    NavMesh& nav = world.GetOrCreateSystem<NavMesh>();
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. A failed build therefore lets the test run on.
    Built() { EXPECT_TRUE(nav.Build(LGround())); }
    std::vector<uint8_t> Data() const { return {nav.MeshData().begin(), nav.MeshData().end()}; }
};

// The sections of Detour's data that the damage below reaches.
struct Sections {
    // The reference and the pointers all lead into one byte buffer, so writes through them change
    // the copy that Damaged returns. They hold only while that call runs.
    dtMeshHeader& header;
    float* verts;
    dtPoly* polys;
    unsigned char* detailTris;
    dtBVNode* nodes;
};

// Detour's data of a mesh, with `damage` applied to its header and sections in place.
std::vector<uint8_t> Damaged(const std::vector<uint8_t>& data, const std::function<void(Sections)>& damage) {
    std::vector<uint8_t> copy = data;
    auto* h = reinterpret_cast<dtMeshHeader*>(copy.data());
    // Rounds a size up to a multiple of four, as Detour does between its sections: 101 becomes
    // 104, and 104 stays 104.
    const auto align = [](size_t x) { return (x + 3) & ~size_t{3}; };
    uint8_t* p = copy.data() + align(sizeof(dtMeshHeader));
    auto* verts = reinterpret_cast<float*>(p);
    p += align(12u * h->vertCount);
    auto* polys = reinterpret_cast<dtPoly*>(p);
    // Steps over the links, detail meshes and detail vertices in Detour's fixed section order. A
    // section left out here would make every later pointer land in the wrong data.
    p += align(sizeof(dtPoly) * h->polyCount) + align(sizeof(dtLink) * h->maxLinkCount) +
         align(sizeof(dtPolyDetail) * h->detailMeshCount) + align(12u * h->detailVertCount);
    unsigned char* tris = p;
    p += align(4u * h->detailTriCount);
    // The pointers were worked out from the undamaged counts, so a damage function may overwrite a
    // count in the header without moving the sections under itself.
    damage({*h, verts, polys, tris, reinterpret_cast<dtBVNode*>(p)});
    return copy;
}

}  // namespace

TEST(NavMeshFile, APreparedMeshLoadsAsTheSameMeshAndGivesTheSamePaths) {
    Built built;
    ASSERT_TRUE(built.nav.hasMesh());
    const NavMeshFile::Digest source = NavMeshFile::SourceDigest(LGround(), {});
    const std::vector<uint8_t> file = NavMeshFile::Encode(source, built.nav.MeshData());

    std::string error;
    const auto contents = NavMeshFile::Decode(file, error);
    ASSERT_TRUE(contents) << error;
    EXPECT_EQ(contents->source, source);
    // The file is loaded into a second world, so the paths compared below come from two separate
    // nav mesh systems.
    World world;
    NavMesh& loaded = world.GetOrCreateSystem<NavMesh>();
    // Capturing starts before Load, so a load that succeeds but still logs something fails the
    // test.
    LogCapture log;
    ASSERT_TRUE(loaded.Load(contents->meshData, {}, error)) << error;
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(loaded.polygonCount(), built.nav.polygonCount());
    EXPECT_EQ(std::vector<uint8_t>(loaded.MeshData().begin(), loaded.MeshData().end()), built.Data())
        << "the same polygons and vertices";

    const struct {
        Vector3 from, to;
        bool reaches;
    } cases[] = {{{35, 0, 5}, {5, 0, 35}, true},    // round the inner corner
                 {{2, 0, 2}, {38, 0, 8}, true},     // along one arm
                 {{5, 0, 38}, {5, 0, 12}, true},    // along the other
                 {{35, 0, 5}, {30, 0, 30}, false},  // off the ground: as near as the mesh comes
                 {{5, 0, 5}, {5, 0, 5}, true}};
    for (const auto& c : cases) {
        std::vector<Vector3> a, b;
        EXPECT_EQ(built.nav.CalculatePath(c.from, c.to, a), c.reaches) << c.to.x << ", " << c.to.z;
        EXPECT_EQ(loaded.CalculatePath(c.from, c.to, b), c.reaches) << c.to.x << ", " << c.to.z;
        // Fatal, because the loop below indexes b by the size of a. The partial path of the
        // unreachable goal is compared too.
        ASSERT_EQ(a.size(), b.size()) << c.to.x << ", " << c.to.z;
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "corner " << i;
    }
    std::vector<Vector3> corners;
    // Two meshes that were wrong in the same way would pass the comparison above. A path with only
    // a start and an end has two corners, so three or more show a real turn.
    ASSERT_TRUE(loaded.CalculatePath({35, 0, 5}, {5, 0, 35}, corners));
    EXPECT_GE(corners.size(), 3u) << "the path turns the corner";
}

TEST(NavMeshFile, TheSourceDigestFollowsTheGroundAndTheCuttingSettingsOnly) {
    const NavMeshFile::Digest base = NavMeshFile::SourceDigest(LGround(), {});
    EXPECT_EQ(NavMeshFile::SourceDigest(LGround(), {}), base);
    NavMeshBuildSource moved = LGround();
    // Vertex 2 moves from x 40 to 40.001, so even a shift of a thousandth must give another
    // digest.
    moved.vertices[2].x = 40.001f;
    EXPECT_NE(NavMeshFile::SourceDigest(moved, {}), base);
    NavMeshBuildSource rewound = LGround();
    // Triangle 0, 1, 2 becomes 0, 2, 1: the same corners, but facing down instead of up.
    std::swap(rewound.indices[1], rewound.indices[2]);
    EXPECT_NE(NavMeshFile::SourceDigest(rewound, {}), base);
    NavMeshBuildSettings finer;
    // Each settings object changes one field from its default, so a digest that ignored that field
    // would show up here.
    finer.cellSize = 0.2f;
    EXPECT_NE(NavMeshFile::SourceDigest(LGround(), finer), base);
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_NE(NavMeshFile::SourceDigest(LGround(), wider), base);
    // The crowd's room does not change the mesh.
    NavMeshBuildSettings roomier;
    roomier.maxAgents = 64;
    roomier.maxAgentRadius = 2.0f;
    EXPECT_EQ(NavMeshFile::SourceDigest(LGround(), roomier), base);
    EXPECT_EQ(NavMeshFile::Hex(base).size(), 64u);
}

TEST(NavMeshFile, ADamagedFileIsRefusedWithItsReason) {
    Built built;
    const std::vector<uint8_t> file =
        NavMeshFile::Encode(NavMeshFile::SourceDigest(LGround(), {}), built.Data());
    // Each change is applied to a fresh copy of the good file, so the damage of one case never
    // carries into another.
    const auto changed = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> copy = file;
        change(copy);
        return copy;
    };
    // Each case should fail at the check its reason names. The flipped byte keeps the length
    // right, so the size check passes and the digest has to notice it.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "0 bytes, shorter than its header"},
        {"header cut short", std::vector<uint8_t>(file.begin(), file.begin() + 40),
         "40 bytes, shorter than its header"},
        {"another file", changed([](auto& b) { b[0] = '{'; }), "not a prepared nav mesh"},
        {"another format", changed([](auto& b) { b[8] = 99; }), "format 99, not 1"},
        {"data cut short", std::vector<uint8_t>(file.begin(), file.end() - 10), "where the header says"},
        {"data grown", changed([](auto& b) { b.push_back(0); }), "where the header says"},
        {"a flipped data byte", changed([](auto& b) { b[NavMeshFile::kHeaderSize + 200] ^= 0x10; }),
         "the mesh data does not match its digest"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(NavMeshFile::Decode(c.bytes, error)) << c.name;
        // Looks for the reason as a part of the message, so the text around it may change freely.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(NavMeshFile, MeshDataThatWouldSendDetourOutOfBoundsIsRefusedAndLeavesNoMesh) {
    Built built;
    const std::vector<uint8_t> data = built.Data();
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "shorter than Detour's header"},
        {"cut short", std::vector<uint8_t>(data.begin(), data.end() - 4), "where its header needs"},
        {"not Detour's", Damaged(data, [](Sections d) { d.header.magic = 0; }), "not Detour mesh data"},
        {"a negative count", Damaged(data, [](Sections d) { d.header.vertCount = -1; }), "a count of -1"},
        {"no room for links", Damaged(data, [](Sections d) { d.header.maxLinkCount = 0; }),
         "not one tile of ground polygons"},
        {"a corner past the vertices",
         Damaged(data,
                 [](Sections d) { d.polys[0].verts[1] = static_cast<unsigned short>(d.header.vertCount); }),
         "polygon 0 points past the mesh"},
        {"a neighbour past the polygons",
         Damaged(
             data,
             [](Sections d) { d.polys[0].neis[0] = static_cast<unsigned short>(d.header.polyCount + 1); }),
         "polygon 0 points past the mesh"},
        {"a detail corner past the vertices", Damaged(data, [](Sections d) { d.detailTris[0] = 200; }),
         "a detail triangle of polygon 0 points past the mesh"},
        // Detour's nearest point off a polygon walks its boundary edges and reads through null without one.
        {"no boundary edge",
         Damaged(data,
                 [](Sections d) {
                     // The fourth byte of a detail triangle holds its edge flags. Zero in all of
                     // them leaves no edge marked as lying on a polygon's boundary.
                     for (int t = 0; t < d.header.detailTriCount; ++t) d.detailTris[4 * t + 3] = 0;
                 }),
         "polygon 0 has no detail edge on its boundary"},
        {"a leaf past the polygons",
         Damaged(data, [](Sections d) { d.nodes[d.header.bvNodeCount - 1].i = d.header.polyCount; }),
         "points past the mesh"},
        {"a bound that is not a number",
         Damaged(data, [](Sections d) { d.header.bmax[0] = std::numeric_limits<float>::quiet_NaN(); }),
         "bad bounds"},
        // Squared distances to it overflow, and Detour's nearest-edge search then finds no edge.
        {"a vertex far outside the bounds", Damaged(data, [](Sections d) { d.verts[3] = 1e30f; }),
         "a vertex outside the mesh's bounds"},
    };
    for (const auto& c : cases) {
        World world;
        NavMesh& nav = world.GetOrCreateSystem<NavMesh>();
        // A good mesh is built first, so hasMesh() being false afterwards shows that a refused
        // load also drops the mesh that was there.
        ASSERT_TRUE(nav.Build(LGround()));
        // Starts after Build, so that only what Load logs is counted.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(nav.Load(c.bytes, {}, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(nav.hasMesh()) << c.name;
        EXPECT_TRUE(log.Entries().empty()) << c.name << ": the caller reports it";
        NavMeshHit hit;
        // The point lies on the L, where the built mesh would have answered, so a miss means that
        // no old mesh is still in use.
        EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, hit, 2.0f)) << c.name;
    }
}

/*
 * Checks the rules a mesh keeps on its own data: which triangles and attributes it accepts, how
 * submeshes are laid out in one index list, how normals are derived, and how index width and data
 * reading interact. A refused change returns false, logs a warning and leaves the mesh as it was.
 * Vertices come first in these tests, because triangles and attributes are checked against them.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"

namespace {

using Engine::Mesh;
using Engine::Vector3;

// Has vertices but no triangles, so each test picks its own submeshes.
Mesh Square() {
    Mesh m("Square");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    return m;
}

TEST(MeshTest, TrianglesOutsideTheVerticesOrNotWholeAreRefusedWithAWarning) {
    Mesh m = Square();
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    // Taken after the accepted call, so the check at the end proves that refused calls do not
    // count as changes.
    const uint64_t version = m.version();
    Engine::LogCapture capture;
    // Index 4 is the first invalid one for four vertices, numbered 0 to 3.
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, -1));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Mesh] Square: index 4 is past the 4 vertices; triangles left as they were",
                  "[Mesh] Square: 2 indices are not whole triangles; triangles left as they were",
                  "[Mesh] Square: submesh -1 does not exist; triangles left as they were"}));
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.version(), version);
}

TEST(MeshTest, SubmeshesShareOneIndexListAndMoveWhenAnEarlierOneChanges) {
    Mesh m = Square();
    // Submesh 1 is set before submesh 0 exists, which leaves 0 empty until the next call. The
    // shared list is still ordered by submesh, not by the order of the calls.
    ASSERT_TRUE(m.SetTriangles({0, 2, 3}, 1));
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 3u);
    // Growing the first moves the second along.
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 2, 1, 0}, 0));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 6u);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 2, 3}));
    m.SetSubMeshCount(1);
    // Dropping submesh 1 cuts its three indices off the end, from 9 down to 6. Asking for it
    // afterwards gives an empty list and not an error.
    EXPECT_EQ(m.indices().size(), 6u);
    EXPECT_TRUE(m.GetTriangles(1).empty());
}

TEST(MeshTest, AttributesOfAnotherLengthAreRefusedAndNewPositionsDropStaleOnes) {
    Mesh m = Square();
    Engine::LogCapture capture;
    EXPECT_FALSE(m.SetNormals({{0, 0, -1}}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(m.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // The four UVs no longer match the three new vertices and are dropped, while the bounds follow
    // the new positions without a separate call.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(m.uv().empty());
    EXPECT_EQ(m.bounds().size(), Vector3(1, 1, 0));
}

TEST(MeshTest, RecalculatedNormalsPointOutOfClockwiseFrontFaces) {
    // Seen from -z the triangle 0, 1, 2 runs clockwise: its front faces the viewer at -z.
    Mesh m = Square();
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    m.RecalculateNormals();
    for (const Vector3& n : m.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
}

TEST(MeshTest, DataRoundTripKeepsEverySubmesh) {
    Mesh m = Square();
    ASSERT_TRUE(m.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    ASSERT_TRUE(m.SetTriangles({0, 2, 3}, 1));
    // Normals are derived before the first write because reading data without them fills them in,
    // as the next test shows, and the two texts would then differ.
    m.RecalculateNormals();
    Engine::JsonWriter first;
    m.Visit(first);
    Mesh read;
    Engine::JsonReader reader(first.document());
    read.Visit(reader);
    Engine::JsonWriter second;
    read.Visit(second);
    EXPECT_EQ(first.Dump(), second.Dump());
    EXPECT_EQ(read.GetTriangles(1), (std::vector<uint32_t>{0, 2, 3}));
}

TEST(MeshTest, DataWithOneTriangleListAndNoNormalsGetsSmoothNormals) {
    const auto doc =
        Engine::Json::parse(R"({"vertices": [{"x":0,"y":0,"z":0},{"x":0,"y":1,"z":0},{"x":1,"y":1,"z":0}],
                                             "triangles": [0, 1, 2]})");
    Mesh m;
    Engine::JsonReader reader(doc);
    m.Visit(reader);
    // A plain triangle list, without submeshes, is read as submesh 0.
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_EQ(m.triangleCount(), 1u);
    ASSERT_EQ(m.normals().size(), 3u);
    EXPECT_EQ(m.normals()[0], Vector3(0, 0, -1));
}

// Points on a line: enough vertices to need a given index width, no triangles yet.
Mesh Strip(size_t count) {
    std::vector<Vector3> points(count);
    for (size_t i = 0; i < count; ++i) points[i] = Vector3(static_cast<float>(i), 0, 0);
    Mesh m("Strip");
    m.SetVertices(std::move(points));
    return m;
}

TEST(MeshTest, SixteenBitMeshesRefuseIndicesPast65535AndThirtyTwoBitOnesTakeThem) {
    Mesh m = Strip(65537);
    // The vertex count alone does not widen a mesh built in code: it stays 16-bit with 65537
    // vertices until told otherwise.
    EXPECT_EQ(m.indexFormat(), Engine::IndexFormat::UInt16);
    Engine::LogCapture capture;
    EXPECT_TRUE(m.SetTriangles({0, 1, 65535}));
    // Vertex 65536 does exist here, so this refusal comes from the index width and not from the
    // vertex count.
    EXPECT_FALSE(m.SetTriangles({0, 1, 65536}));
    const uint64_t version = m.version();
    EXPECT_TRUE(m.SetIndexFormat(Engine::IndexFormat::UInt32));
    // Changing the format raises the version although no vertex or triangle has changed, so
    // holders of an older version can tell that the index data differs.
    EXPECT_GT(m.version(), version);
    EXPECT_TRUE(m.SetTriangles({0, 1, 65536}));
    // Back to 16-bit would cut the widest index.
    EXPECT_FALSE(m.SetIndexFormat(Engine::IndexFormat::UInt16));
    EXPECT_EQ(m.indexFormat(), Engine::IndexFormat::UInt32);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Mesh] Strip: index 65536 does not fit 16-bit indices; triangles left as they were",
                  "[Mesh] Strip: index 65536 does not fit 16 bits; index format left 32-bit"}));
    // Clearing keeps the width the mesh was made for.
    m.Clear();
    EXPECT_EQ(m.indexFormat(), Engine::IndexFormat::UInt32);
}

// One run of the data test: how many vertices the mesh has, what the data says about its format,
// and the format expected after reading.
struct IndexFormatDataCase {
    size_t vertices;
    const char* written;  // the data's indexFormat member; null when left out
    Engine::IndexFormat expected;
};

class MeshIndexFormatData : public testing::TestWithParam<IndexFormatDataCase> {};

TEST_P(MeshIndexFormatData, DataNamesTheWidthOrTheVertexCountPicksIt) {
    const auto& c = GetParam();
    Mesh source = Strip(c.vertices);
    // The source is made 32-bit so that it can hold the last index in every case; the data's own
    // format member is replaced or removed further down.
    source.SetIndexFormat(Engine::IndexFormat::UInt32);
    const uint32_t last = static_cast<uint32_t>(c.vertices - 1);
    ASSERT_TRUE(source.SetTriangles({0, 1, last}));
    Engine::JsonWriter writer;
    source.Visit(writer);
    // A copy of the written document, edited below without touching the writer's.
    auto doc = writer.document();
    if (c.written)
        doc["indexFormat"] = c.written;
    else
        doc.erase("indexFormat");
    Mesh read;
    Engine::JsonReader reader(doc);
    read.Visit(reader);
    EXPECT_EQ(read.indexFormat(), c.expected);
    // The triangle to the last vertex shows that the width was settled in time: a mesh still at 16
    // bits would refuse index 65536.
    EXPECT_EQ(read.GetTriangles(0), (std::vector<uint32_t>{0, 1, last}));
}

// Left out, the format follows the vertex count and changes between 65536 and 65537. When named it
// wins, so four vertices can still be read as 32-bit.
INSTANTIATE_TEST_SUITE_P(Widths, MeshIndexFormatData,
                         testing::Values(IndexFormatDataCase{4, nullptr, Engine::IndexFormat::UInt16},
                                         IndexFormatDataCase{65536, nullptr, Engine::IndexFormat::UInt16},
                                         IndexFormatDataCase{65537, nullptr, Engine::IndexFormat::UInt32},
                                         IndexFormatDataCase{4, "UInt32", Engine::IndexFormat::UInt32},
                                         IndexFormatDataCase{4, "UInt16", Engine::IndexFormat::UInt16}));

}  // namespace

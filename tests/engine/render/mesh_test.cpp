#include "engine/render/mesh.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"

namespace {

using Engine::Mesh;
using Engine::Vector3;

Mesh Square() {
    Mesh m("Square");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    return m;
}

TEST(MeshTest, TrianglesOutsideTheVerticesOrNotWholeAreRefusedWithAWarning) {
    Mesh m = Square();
    ASSERT_TRUE(m.SetTriangles({0, 1, 2, 0, 2, 3}));
    const uint64_t version = m.version();
    Engine::LogCapture capture;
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
    EXPECT_EQ(m.indices().size(), 6u);
    EXPECT_TRUE(m.GetTriangles(1).empty());
}

TEST(MeshTest, AttributesOfAnotherLengthAreRefusedAndNewPositionsDropStaleOnes) {
    Mesh m = Square();
    Engine::LogCapture capture;
    EXPECT_FALSE(m.SetNormals({{0, 0, -1}}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(m.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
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
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_EQ(m.triangleCount(), 1u);
    ASSERT_EQ(m.normals().size(), 3u);
    EXPECT_EQ(m.normals()[0], Vector3(0, 0, -1));
}

}  // namespace

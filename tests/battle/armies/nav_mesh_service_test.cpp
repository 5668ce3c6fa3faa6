// Where the battlefield's nav mesh comes from: the scene's prepared mesh when it is current,
// built on the spot after one warning when it is missing, damaged or stale, and none at all in a
// level where no army asks for a proxy.
#include "battle/armies/nav_mesh_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_file.h"
#include "tests/battle/armies/army_test_support.h"

namespace {

using Bowfolk::NavMeshService;

// A service in scene "Field" over a plane spanning x -60..60 and z -20..20 at height 0, its mesh
// not made yet.
struct Field : ArmyTestSupport::ArmyField {
    // The active scene's name has to match the one PreparedPath() passes on, or the files the
    // tests write would not be the ones the service looks for.
    Field() {
        world.SetActiveScene(world.CreateScene("Field", -1));
        service = world.CreateGameObject("NavMesh")->AddComponent<NavMeshService>();
        service->SetNavMeshWarriorPrefab("Armies/Proxy");
        plane = world.CreateGameObject("Plane");
        plane->transform().SetLocalScale({120, 1, 40});
        service->SetPlane(&plane->transform());
    }
    // The mesh belongs to the world, not to the service, so PreparedOf, the service under test and
    // the checks all work on the same one.
    Engine::NavMesh& nav() { return world.GetOrCreateSystem<Engine::NavMesh>(); }
    std::filesystem::path PreparedPath() const {
        return dir.path() / NavMeshService::PreparedMeshFile("Field");
    }
    // The mesh file lies in a subfolder, which has to exist before the stream can create the file.
    // The stream is a temporary: it closes at the end of its statement, so the bytes are on disk
    // before the service reads them.
    void WritePrepared(const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(PreparedPath().parent_path());
        std::ofstream(PreparedPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The prepared file of a mesh over a plane of `scale`, labelled with the digest of a plane of
    // `labelScale`.
    std::vector<uint8_t> PreparedOf(Engine::Vector3 scale, Engine::Vector3 labelScale) {
        // Ground() describes the plane as it is scaled at the time of the call, so the plane is
        // rescaled for the label, then for the mesh, and put back at the end.
        const Engine::Vector3 was = plane->transform().localScale();
        plane->transform().SetLocalScale(labelScale);
        // Held by value, so the label keeps its own scale when the plane changes on the next line.
        const Engine::NavMeshBuildSource label = *service->Ground();
        plane->transform().SetLocalScale(scale);
        EXPECT_TRUE(nav().Build(*service->Ground(), NavMeshService::BuildSettings()));
        std::vector<uint8_t> file = Engine::NavMeshFile::Encode(
            Engine::NavMeshFile::SourceDigest(label, NavMeshService::BuildSettings()), nav().MeshData());
        // The build above went into the world's shared mesh. Left there, it could pass for one the
        // service had loaded or built.
        nav().Clear();
        plane->transform().SetLocalScale(was);
        return file;
    }
    // Whether the mesh reaches out to x 55, as the scene's plane does.
    bool SpansThePlane() {
        // A plane 120 wide ends at x 60 and one 40 wide at x 20, so a point at x 55 tells the two
        // apart.
        Engine::NavMeshHit hit;
        return nav().SamplePosition({55, 0, 0}, hit, 1.0f);
    }

    NavMeshService* service = nullptr;
    Engine::GameObject* plane = nullptr;
};

}  // namespace

TEST(NavMeshService, ACurrentPreparedMeshIsLoadedAsItIsAndNothingIsBuilt) {
    Field f;
    // A mesh of a smaller plane under the digest of the scene's: what loads is the file's mesh.
    f.WritePrepared(f.PreparedOf({40, 1, 40}, {120, 1, 40}));
    // Capturing starts after the file is prepared, so only what the service itself logs counts.
    Engine::LogCapture log;
    ASSERT_TRUE(f.service->LoadOrBuildNavMesh());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(f.service->HasNavMesh());
    EXPECT_FALSE(f.SpansThePlane()) << "loaded, not built";
    Engine::NavMeshHit hit;
    // x 15 lies within the smaller plane's 20. Without this hit, the failed sample at x 55 could
    // also mean an empty mesh.
    EXPECT_TRUE(f.nav().SamplePosition({15, 0, 0}, hit, 1.0f));
}

TEST(NavMeshService, AMissingDamagedOrStalePreparedMeshIsReportedOnceAndTheMeshIsBuiltOnTheSpot) {
    const std::string file = "Navigation/Field.navmesh";
    const struct {
        const char* name;
        std::function<void(Field&)> setUp;
        std::string warning;
    } cases[] = {
        {"missing", [](Field&) {}, "No prepared nav mesh " + file},
        {"stale: made for another plane",
         [](Field& f) {
             // The mesh itself fits the scene's plane; only its label differs, 42 deep against 40,
             // so the digest alone makes it stale.
             f.WritePrepared(f.PreparedOf({120, 1, 40}, {120, 1, 42}));
         },
         "The prepared nav mesh " + file +
             " is stale (made for another plane or other settings; run prepare_navmesh)"},
        {"truncated",
         [](Field& f) {
             std::vector<uint8_t> bytes = f.PreparedOf({120, 1, 40}, {120, 1, 40});
             bytes.resize(bytes.size() / 2);
             f.WritePrepared(bytes);
         },
         "The prepared nav mesh " + file + " is damaged ("},
        {"a flipped byte",
         [](Field& f) {
             std::vector<uint8_t> bytes = f.PreparedOf({120, 1, 40}, {120, 1, 40});
             // One bit changes and the length stays the same, so the digest has to catch it, not a
             // size check.
             bytes[bytes.size() - 7] ^= 0x01;
             f.WritePrepared(bytes);
         },
         "The prepared nav mesh " + file + " is damaged (the mesh data does not match its digest)"},
        {"not a regular file", [](Field& f) { std::filesystem::create_directories(f.PreparedPath()); },
         "The prepared nav mesh " + file + " cannot be read ("},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh world and directory, so no mesh or file carries over to the next.
        Field f;
        c.setUp(f);
        Engine::LogCapture log;
        EXPECT_TRUE(f.service->LoadOrBuildNavMesh()) << c.name;
        const std::vector<std::string> warnings = log.Lines(Engine::LogLevel::Warning);
        // Fatal, because the lines below index warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        // rfind with position 0 matches only at the start of the line, which lets a case leave out
        // the end of a reason, as "damaged (" does.
        EXPECT_EQ(warnings[0].rfind("[NavMeshService] " + c.warning, 0), 0u) << c.name << ": " << warnings[0];
        EXPECT_NE(warnings[0].find("; building the nav mesh on the spot"), std::string::npos) << warnings[0];
        EXPECT_TRUE(log.Lines(Engine::LogLevel::Error).empty()) << c.name;
        EXPECT_TRUE(f.SpansThePlane()) << c.name << ": built from the plane";
    }
}

TEST(NavMeshService, ALevelWithoutAnArmyMakesNoMeshTheFirstProxyMakesItOnce) {
    Field f;
    f.WritePrepared(f.PreparedOf({120, 1, 40}, {120, 1, 40}));
    Engine::LogCapture log;
    f.world.Step(5);
    EXPECT_FALSE(f.service->HasNavMesh()) << "no army asked for one";
    EXPECT_TRUE(log.Entries().empty());

    Bowfolk::Warrior* a = f.MakeWarrior(0, {-3, 0, 0});
    Bowfolk::Warrior* b = f.MakeWarrior(1, {3, 0, 0});
    // The first request for a proxy brings in the mesh; LoadOrBuildNavMesh is not called here.
    ASSERT_NE(f.service->CreateNavMeshWarrior(a), nullptr);
    EXPECT_TRUE(f.service->HasNavMesh());
    EXPECT_TRUE(f.SpansThePlane());
    ASSERT_NE(f.service->CreateNavMeshWarrior(b), nullptr);
    EXPECT_EQ(f.nav().agentCount(), 2u);
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty()) << "the prepared mesh was current";
}

TEST(NavMeshService, WithoutAPlaneTheFirstProxyReportsItOnceAndNoneIsMade) {
    Field f;
    f.service->SetPlane(nullptr);
    Engine::LogCapture log;
    f.world.Step(2);
    EXPECT_TRUE(log.Entries().empty()) << "nothing is asked of it before an army comes";
    Bowfolk::Warrior* a = f.MakeWarrior(0, {-3, 0, 0});
    EXPECT_EQ(f.service->CreateNavMeshWarrior(a), nullptr);
    EXPECT_EQ(f.service->CreateNavMeshWarrior(a), nullptr);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"[NavMeshService] 'NavMesh' has no plane; fights end at once"});
    // No prepared file was written either, yet no warning about it appears: the lack of a plane
    // ends the attempt first.
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Warning).empty());
}

TEST(NavMeshService, TheNextBattleScenesServiceMakesItsOwnMeshOverTheOneLeftInTheWorld) {
    Field f;
    f.WritePrepared(f.PreparedOf({120, 1, 40}, {120, 1, 40}));
    Bowfolk::Warrior* a = f.MakeWarrior(0, {-3, 0, 0});
    ASSERT_NE(f.service->CreateNavMeshWarrior(a), nullptr);
    // Makes sure the wide mesh is in place, or the check after the second service's proxy would
    // prove nothing.
    ASSERT_TRUE(f.SpansThePlane());
    // The next level's scene: a service of its own over a narrower plane, the world's mesh still there.
    auto* next = f.world.CreateGameObject("NextNavMesh")->AddComponent<NavMeshService>();
    next->SetNavMeshWarriorPrefab("Armies/Proxy");
    Engine::GameObject* narrow = f.world.CreateGameObject("NarrowPlane");
    narrow->transform().SetLocalScale({40, 1, 40});
    next->SetPlane(&narrow->transform());
    Engine::LogCapture log;
    ASSERT_NE(next->CreateNavMeshWarrior(f.MakeWarrior(1, {3, 0, 0})), nullptr);
    // Had the second service settled for the mesh already in the world, x 55 would still be
    // covered.
    EXPECT_FALSE(f.SpansThePlane()) << "its own plane's mesh";
    // The active scene is still "Field", so the second service finds the same file. Its digest is
    // for a plane 120 wide, not 40, so it counts as stale and the mesh is built.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning).size(), 1u) << "the prepared mesh is the wider plane's";
}

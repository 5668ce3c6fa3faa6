/*
 * Builds small castle modules in a headless world and checks what the runtime builder makes of
 * them: merged meshes, a proxy object that draws them, and pieces whose own renderers are switched
 * off. Each test adds its pieces and structures first and the builder last, because adding the
 * builder to an active module builds at once. Parameterised tests cover the warnings and the index
 * width. The rebuild and lifetime tests keep only weak pointers to the built meshes, so the tests
 * themselves never hold a mesh alive.
 */
#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/render_math.h"
#include "tests/battle/units/destruction/combined_mesh_test_support.h"

namespace {

using Bowfolk::CombinedMeshProxy;
using CombinedMeshTest::Module;
using CombinedMeshTest::NamedMaterial;
using CombinedMeshTest::PieceMesh;
using Engine::IndexFormat;
using Engine::Vector3;

// Keeps the builder's order, so one comparison checks the number of meshes, their names and that
// the combined mesh comes last.
std::vector<std::string> Names(const std::vector<std::shared_ptr<Engine::Mesh>>& meshes) {
    std::vector<std::string> out;
    for (const auto& m : meshes) out.push_back(m->name());
    return out;
}

// Corners pass through rotation and scale matrices, so they are compared by distance; exact
// equality could fail on float rounding alone.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude() < 1e-4f;
}

TEST(CombinedMeshProxyRuntimeBuilderTest, PiecesMergeIntoOneSubmeshPerMaterialInFirstSeenOrder) {
    Module module;
    module.root->SetLayer(9);
    // The root is moved and turned on purpose: if the merge baked world positions into the
    // vertices, drawing through the proxy would apply the root's transform twice and the corner
    // check below would fail.
    module.root->transform().SetPosition({5, 0, 0});
    module.root->transform().SetEulerAngles({0, 90, 0});
    const auto stone = NamedMaterial("Stone");
    const auto wood = NamedMaterial("Wood");
    auto* first = module.AddPiece("First", PieceMesh(), {stone}, {0, 0, 0});
    auto* beam = module.AddPiece("Beam", PieceMesh(), {wood}, {1, 0, 0});
    // Nested shares First's material but is added after Beam. Grouping by material gives the stone
    // pieces vertices 0 to 7 and leaves 8 to 11 to the wood.
    auto* nested = module.AddPiece("Nested", PieceMesh(), {stone}, {0, 1, 0}, &first->transform());
    nested->transform().SetLocalScale({2, 2, 2});
    module.AddStructure();
    auto* builder = module.AddBuilder();

    ASSERT_TRUE(builder->built());
    EXPECT_EQ(Names(builder->builtMeshes()),
              (std::vector<std::string>{"Wall_Stone_sub", "Wall_Wood_sub", "Wall_Combined"}));
    Engine::GameObject* proxy = builder->proxyObject();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->name(), "Wall_CombinedProxy");
    EXPECT_TRUE(proxy->activeSelf());
    EXPECT_EQ(proxy->layer(), 9);
    EXPECT_EQ(proxy->transform().parent(), &module.root->transform());
    // With no offset from the root, the proxy relies on the merged vertices being in the root's
    // own space.
    EXPECT_EQ(proxy->transform().localPosition(), Vector3::zero());

    const auto* proxyRenderer = proxy->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(proxyRenderer, nullptr);
    EXPECT_TRUE(proxyRenderer->isActiveAndEnabled());
    ASSERT_EQ(proxyRenderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(proxyRenderer->sharedMaterials()[0], stone);
    EXPECT_EQ(proxyRenderer->sharedMaterials()[1], wood);
    for (const auto* piece : {first, beam, nested})
        EXPECT_FALSE(piece->enabled()) << piece->gameObject().name();
    EXPECT_EQ(builder->disabledRenderers().size(), 3u);

    // Drawn through the proxy, every corner lands where the piece itself would have drawn it.
    const auto& combined = *proxy->GetComponent<Engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(&combined, builder->builtMeshes().back().get());
    ASSERT_EQ(combined.subMeshCount(), 2);
    const Engine::Matrix4x4 drawn = Engine::RenderMath::LocalToWorld(proxy->transform());
    const auto worldCorner = [](const Engine::MeshRenderer* piece, size_t i) {
        return Engine::RenderMath::LocalToWorld(piece->transform())
            .MultiplyPoint3x4(PieceMesh()->vertices()[i]);
    };
    // Stone first (First, then Nested), then Wood.
    const std::vector<const Engine::MeshRenderer*> order{first, nested, beam};
    // Each piece brings four vertices in a row, so corner i of piece p sits at p * 4 + i: corner 1
    // of Beam (p = 2) is vertex 9.
    for (size_t p = 0; p < order.size(); ++p)
        for (size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(
                Near(drawn.MultiplyPoint3x4(combined.vertices()[p * 4 + i]), worldCorner(order[p], i)))
                << order[p]->gameObject().name() << " corner " << i;
    // Every piece's triangle is 0, 1, 2 in its own mesh and is shifted by the vertices merged
    // before it: by 4 for Nested, by 8 for Beam. The fourth corner of each piece is used by no
    // triangle but is still copied.
    EXPECT_EQ(combined.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(combined.GetTriangles(1), (std::vector<uint32_t>{8, 9, 10}));

    const auto* proxyComponent = proxy->GetComponent<CombinedMeshProxy>();
    ASSERT_NE(proxyComponent, nullptr);
    EXPECT_EQ(proxyComponent->sourceRenderers().size(), 3u);
    EXPECT_EQ(proxyComponent->destructionBodies().size(), 1u);
    EXPECT_TRUE(proxyComponent->subscribed());
}

TEST(CombinedMeshProxyRuntimeBuilderTest, OnlyUsableUnmirroredRenderersAreCombinedAndSwitchedOff) {
    Module module;
    const auto stone = NamedMaterial("Stone");
    auto* plain = module.AddPiece("Plain", PieceMesh(), {stone});
    auto* mirrored = module.AddPiece("Mirrored", PieceMesh(), {stone}, {2, 0, 0});
    // A negative scale on one axis reverses the winding of the triangles, so this piece is
    // expected to stay out of the merge and go on drawing itself.
    mirrored->transform().SetLocalScale({-1, 1, 1});
    // Two submeshes with materials (Stone, none): only the first submesh is taken.
    auto* halfDressed = module.AddPiece("HalfDressed", PieceMesh(4, 2), {stone, nullptr}, {4, 0, 0});
    // Bare has a mesh without a material and Meshless a material without a mesh. Neither forms a
    // pair, so both renderers must stay on.
    auto* bare = module.AddPiece("Bare", PieceMesh(), {});
    auto* meshless = module.AddPiece("Meshless", nullptr, {stone});
    module.AddStructure();
    auto* builder = module.AddBuilder();

    EXPECT_FALSE(plain->enabled());
    EXPECT_FALSE(halfDressed->enabled());
    EXPECT_TRUE(mirrored->enabled());
    EXPECT_TRUE(bare->enabled());
    EXPECT_TRUE(meshless->enabled());
    const auto& combined = *builder->builtMeshes().back();
    ASSERT_EQ(combined.subMeshCount(), 1);
    // One triangle comes from Plain and one from HalfDressed's first submesh. Leaving out the
    // second submesh does not trim vertices: both pieces bring all four, 4 + 4 = 8.
    EXPECT_EQ(combined.triangleCount(), 2u);
    EXPECT_EQ(combined.vertices().size(), 8u);
    // The proxy is given just the two merged renderers, the ones it has to switch back on when it
    // swaps.
    EXPECT_EQ(builder->proxyObject()->GetComponent<CombinedMeshProxy>()->sourceRenderers().size(), 2u);
}

struct WarningCase {
    const char* name;
    bool renderers;
    // Decides whether the piece gets a material; it has no effect when `renderers` is false, since
    // no piece is made then.
    bool usablePair;
    bool structure;
    const char* warning;
    // Whether a proxy is expected despite the warning.
    bool proxy;
};

class CombinedMeshProxyRuntimeBuilderWarnings : public testing::TestWithParam<WarningCase> {};

// The piece keeps drawing in the cases that end without a proxy. A missing structure is different:
// the warning is logged, yet the proxy is built and the piece is switched off as usual.
TEST_P(CombinedMeshProxyRuntimeBuilderWarnings, EachShortfallHasItsOneWarningAndLeavesThePiecesDrawing) {
    const auto& c = GetParam();
    Module module;
    Engine::MeshRenderer* piece = nullptr;
    if (c.renderers)
        piece = module.AddPiece("Piece", PieceMesh(),
                                c.usablePair ? std::vector{NamedMaterial("Stone")}
                                             : std::vector<std::shared_ptr<Engine::Material>>{});
    if (c.structure) module.AddStructure();
    // Has to exist before the builder is added, since the build and its warnings happen inside
    // that call.
    Engine::LogCapture capture;
    auto* builder = module.AddBuilder();
    // The whole list is compared, so a second warning fails the test as surely as a missing one.
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(builder->proxyObject() != nullptr, c.proxy);
    // True even when nothing could be combined, so built() alone does not tell that a proxy
    // exists.
    EXPECT_TRUE(builder->built());
    if (piece) {
        EXPECT_EQ(piece->enabled(), !c.proxy);
    }
    if (!c.proxy) {
        EXPECT_TRUE(builder->builtMeshes().empty());
    }
}

// The first field becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shortfalls, CombinedMeshProxyRuntimeBuilderWarnings,
    testing::Values(
        WarningCase{"NoRenderers", false, false, true,
                    "[CombinedMeshProxyRuntimeBuilder] 'Wall' has no MeshRenderers in children.", false},
        WarningCase{"NoPairs", true, false, true,
                    "[CombinedMeshProxyRuntimeBuilder] 'Wall' has no valid mesh/material pairs to combine.",
                    false},
        WarningCase{
            "NoStructure", true, true, false,
            "[CombinedMeshProxyRuntimeBuilder] 'Wall' has no DestructionBody in children — proxy will "
            "never swap.",
            true}),
    [](const testing::TestParamInfo<WarningCase>& param) { return std::string(param.param.name); });

struct WidthCase {
    std::vector<size_t> stoneVertices;  // one piece each, all Stone
    size_t woodVertices;                // one Wood piece when not zero
    // Expected index widths of the Stone mesh and of the final merge, which are chosen separately.
    IndexFormat stone;
    IndexFormat combined;
};

class CombinedMeshProxyRuntimeBuilderWidth : public testing::TestWithParam<WidthCase> {};

// The limit is inclusive: 65000 vertices keep 16-bit indices and 65001 switch. It is the merged
// sum that counts, so 32500 + 32501 switches although each piece is far below the limit.
TEST_P(CombinedMeshProxyRuntimeBuilderWidth, MoreThan65000VerticesSwitchAMergedMeshTo32BitIndices) {
    const auto& c = GetParam();
    Module module;
    const auto stone = NamedMaterial("Stone");
    for (size_t i = 0; i < c.stoneVertices.size(); ++i)
        module.AddPiece("Stone" + std::to_string(i), PieceMesh(c.stoneVertices[i]), {stone});
    if (c.woodVertices) module.AddPiece("Wood", PieceMesh(c.woodVertices), {NamedMaterial("Wood")});
    module.AddStructure();
    auto* builder = module.AddBuilder();
    const auto& meshes = builder->builtMeshes();
    // One mesh per material plus the combined one.
    ASSERT_EQ(meshes.size(), c.woodVertices ? 3u : 2u);
    EXPECT_EQ(meshes.front()->indexFormat(), c.stone);
    if (c.woodVertices) {
        EXPECT_EQ(meshes[1]->indexFormat(), IndexFormat::UInt16);
    }
    EXPECT_EQ(meshes.back()->indexFormat(), c.combined);
    size_t total = c.woodVertices;
    for (size_t v : c.stoneVertices) total += v;
    // The filler points of a large piece all share one position, so this also shows that the merge
    // does not weld equal vertices: 40000 + 25001 stays 65001.
    EXPECT_EQ(meshes.back()->vertices().size(), total);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CombinedMeshProxyRuntimeBuilderWidth,
    testing::Values(WidthCase{{65000}, 0, IndexFormat::UInt16, IndexFormat::UInt16},
                    WidthCase{{65001}, 0, IndexFormat::UInt32, IndexFormat::UInt32},
                    WidthCase{{32500, 32500}, 0, IndexFormat::UInt16, IndexFormat::UInt16},
                    WidthCase{{32500, 32501}, 0, IndexFormat::UInt32, IndexFormat::UInt32},
                    // Each material's mesh fits 16 bits; only the final merge needs 32.
                    WidthCase{{40000}, 25001, IndexFormat::UInt16, IndexFormat::UInt32}));

TEST(CombinedMeshProxyRuntimeBuilderTest, RebuildingTwiceLeavesOneProxyAndLetsTheOldMeshesGo) {
    Module module;
    const auto stone = NamedMaterial("Stone");
    auto* piece = module.AddPiece("Piece", PieceMesh(), {stone});
    auto* structure = module.AddStructure();
    auto* builder = module.AddBuilder();
    std::vector<std::weak_ptr<Engine::Mesh>> old(builder->builtMeshes().begin(),
                                                 builder->builtMeshes().end());
    // The first build's pieces were handed back by a break; a rebuild combines them again.
    structure->RequestBreak();
    EXPECT_TRUE(piece->enabled());
    builder->Rebuild();
    // Two meshes from the first build and two from the second: all four must be gone at the end.
    for (const auto& m : builder->builtMeshes()) old.emplace_back(m);
    // A skin swapped the piece's material before the second rebuild.
    const auto marble = NamedMaterial("Marble");
    piece->SetSharedMaterials({marble});
    // No break came before this rebuild, so the piece is still switched off by the previous build.
    // It must be combined all the same, not passed over as hidden.
    builder->Rebuild();
    // A frame passes before counting, so that the replaced proxies have left the world.
    module.world.Step(1);

    EXPECT_EQ(module.ProxyCount(), 1u);
    for (const auto& m : old) EXPECT_TRUE(m.expired());
    EXPECT_EQ(Names(builder->builtMeshes()), (std::vector<std::string>{"Wall_Marble_sub", "Wall_Combined"}));
    EXPECT_FALSE(piece->enabled());
    EXPECT_EQ(builder->disabledRenderers().size(), 1u);
    Engine::GameObject* proxy = builder->proxyObject();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->transform().parent(), &module.root->transform());
    EXPECT_EQ(proxy->GetComponent<Engine::MeshRenderer>()->sharedMaterial(), marble);
    // The proxy made last listens: a break hands back to the piece.
    structure->RequestBreak();
    EXPECT_TRUE(piece->enabled());
    // Zero also rules out a subscription left behind by one of the replaced proxies.
    EXPECT_EQ(structure->onBreakPiece.handlerCount(), 0u);
}

TEST(CombinedMeshProxyRuntimeBuilderTest, BuildsOnFirstEnableOnlyAndItsMeshesGoWithIt) {
    Module module;
    // With the root inactive, adding the builder does not build; the first activation does.
    module.root->SetActive(false);
    module.AddPiece("Piece", PieceMesh(), {NamedMaterial("Stone")});
    module.AddStructure();
    auto* builder = module.AddBuilder();
    EXPECT_FALSE(builder->built());
    module.root->SetActive(true);
    ASSERT_TRUE(builder->built());
    std::vector<std::weak_ptr<Engine::Mesh>> owned(builder->builtMeshes().begin(),
                                                   builder->builtMeshes().end());
    module.root->SetActive(false);
    module.root->SetActive(true);
    ASSERT_EQ(builder->builtMeshes().size(), owned.size());
    // Compares the mesh objects themselves, so a rebuild that produced equal meshes under the same
    // names would still fail.
    for (size_t i = 0; i < owned.size(); ++i) EXPECT_EQ(builder->builtMeshes()[i], owned[i].lock());
    EXPECT_EQ(module.ProxyCount(), 1u);

    Engine::Destroy(module.root);
    module.world.Step(1);
    for (const auto& m : owned) EXPECT_TRUE(m.expired());
}

}  // namespace

// The shipped castles' breakable structures: every module is one structure whose stored graph
// reads back without a fault, holds all its pieces together on anchors, and is drawn whole
// through one combined mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/level_content.h"
#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/combined_mesh_proxy_runtime_builder.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_material.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::DestructionBody;
using Bowfolk::DestructionPiece;

// The root is set in the constructor, so it is in place before CastleAssets() or Build() asks the
// store for anything.
struct ShippedStructures : UnitTestSupport::Battlefield {
    ShippedStructures() { world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource()); }
    Engine::GameObject* Build(const std::string& asset) {
        return world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(asset);
    }
};

// Every castle template: the tutorial's, each land's player castle and its enemy castles.
std::vector<std::string> CastleAssets(const Engine::AssetStore& store) {
    std::vector<std::string> assets = {"Levels/Castles/Tutorial"};
    for (const char* land : {"Meadow", "Highlands", "Marsh", "Glacier"}) {
        assets.push_back(std::string("Levels/Castles/") + land + "/Player");
        // Enemy names carry two digits, Enemy_01 to Enemy_15, and a land may have gaps, so those
        // the store cannot read are left out. Tutorial and Player names go in unchecked, and a
        // missing one then fails at the build.
        for (int i = 1; i <= 15; ++i) {
            const std::string asset =
                std::string("Levels/Castles/") + land + "/Enemy_" + (i < 10 ? "0" : "") + std::to_string(i);
            if (store.ReadJson(asset)) assets.push_back(asset);
        }
    }
    return assets;
}

TEST(ShippedCastleStructures, EveryModuleIsOneStructureWhoseStoredGraphHoldsTogetherOnAnchors) {
    ShippedStructures field;
    // Spans the whole run, so an error logged by any build, validation or frame step below fails
    // the final count.
    Engine::LogCapture log;
    const std::vector<std::string> assets = CastleAssets(field.world.GetOrCreateSystem<Engine::AssetStore>());
    // Five names are listed without a look at the store, so a wrong data root would yield just 5.
    // More than 40 takes at least 36 readable enemy templates.
    ASSERT_GT(assets.size(), 40u);
    int castles = 0;
    for (const std::string& asset : assets) {
        Engine::GameObject* root = field.Build(asset);
        ASSERT_NE(root, nullptr) << asset;
        Bowfolk::Castle* castle = root->GetComponent<Bowfolk::LevelContent>()->Castle();
        if (!castle) {  // an army level brings no castle
            Engine::Destroy(root);
            continue;
        }
        ++castles;
        for (Bowfolk::CastleModule* module :
             castle->gameObject().GetComponentsInChildren<Bowfolk::CastleModule>(true)) {
            const std::string name = asset + " " + module->gameObject().name();
            auto* body = module->gameObject().GetComponent<DestructionBody>();
            ASSERT_NE(body, nullptr) << name << ": the module is the structure";
            // The search includes the module itself, so 1 means that no second structure is nested
            // below it.
            EXPECT_EQ(module->gameObject().GetComponentsInChildren<DestructionBody>(true).size(), 1u) << name;
            EXPECT_NE(body->Material(), nullptr) << name;
            const auto* rb = module->gameObject().GetComponent<Engine::Rigidbody>();
            ASSERT_NE(rb, nullptr) << name << ": its own body";
            EXPECT_TRUE(rb->isKinematic()) << name;
            EXPECT_NE(module->gameObject().GetComponent<Bowfolk::CombinedMeshProxyRuntimeBuilder>(), nullptr)
                << name;

            Bowfolk::DestructionGraph& graph = body->Graph();
            // Comes before the walks over the links, because Validate() drops bad ones: after a
            // result of 0 the checks below see the links as stored.
            EXPECT_EQ(graph.Validate(name), 0) << name;
            const auto colliders = module->gameObject().GetComponentsInChildren<Engine::BoxCollider>(true);
            ASSERT_EQ(graph.NodeCount(), static_cast<int>(colliders.size()))
                << name << ": a node per collider";
            int anchors = 0;
            // Starts above any expected piece height. The minimum is complete only after the loop,
            // so the anchor check needs a second pass.
            float lowest = 1e9f;
            for (int slot = 0; slot < graph.NodeCount(); ++slot) {
                DestructionPiece* piece = graph.PieceAt(slot);
                ASSERT_NE(piece, nullptr) << name << " slot " << slot;
                // Slot and index must agree, because a piece is looked up in the graph through
                // graphIndex().
                EXPECT_EQ(piece->graphIndex(), slot) << name;
                EXPECT_EQ(piece->collider(), piece->gameObject().GetComponent<Engine::Collider>()) << name;
                EXPECT_GE(graph.Neighbours(slot).size(), 1u) << name << " slot " << slot << " stands alone";
                lowest = std::min(lowest, piece->transform().localPosition().y);
                anchors += piece->isKinematic();
            }
            // The anchors are the bottom row, and every piece hangs on them through the graph.
            for (int slot = 0; slot < graph.NodeCount(); ++slot) {
                DestructionPiece* piece = graph.PieceAt(slot);
                // The floats are compared exactly: bottom pieces must share one local height, and
                // a piece higher by the slightest amount counts as another row and may not be an
                // anchor.
                EXPECT_EQ(piece->isKinematic(), piece->transform().localPosition().y == lowest) << name;
            }
            EXPECT_GT(anchors, 0) << name;
            graph.Init();
            Bowfolk::DestructionGraph::Buffer buffer{};
            // One island with at least one anchor in it means that every piece can reach an
            // anchor.
            EXPECT_EQ(graph.FindIslandsCount(buffer), 1) << name << ": one connected structure";
        }
        // The frame after the teardown runs inside the log capture, so errors raised while a
        // castle goes away count too.
        Engine::Destroy(root);
        field.world.Step(1);
    }
    // Counted apart from the assets, since army levels pass through the loop without a single
    // module check.
    EXPECT_GT(castles, 40);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(ShippedCastleStructures, TheHeaviestCastleHasAboutTwoHundredPieces) {
    ShippedStructures field;
    Engine::GameObject* root = field.Build("Levels/Castles/Meadow/Enemy_10");
    ASSERT_NE(root, nullptr);
    size_t pieces = 0;
    for (DestructionBody* body : root->GetComponentsInChildren<DestructionBody>(true))
        pieces += static_cast<size_t>(body->Graph().NodeCount());
    // The total runs over all structures of the castle, and the two bounds catch a change of the
    // data in either direction.
    EXPECT_GE(pieces, 180u);
    EXPECT_LE(pieces, 240u);
}

TEST(ShippedCastleStructures, AnIntactModuleDrawsThroughItsCombinedProxyUntilAPieceBreaks) {
    ShippedStructures field;
    Engine::GameObject* root = field.Build("Levels/Castles/Tutorial");
    ASSERT_NE(root, nullptr);
    Bowfolk::CastleModule* keep = root->GetComponentInChildren<Bowfolk::CastleModule>();
    ASSERT_NE(keep, nullptr);
    auto* builder = keep->gameObject().GetComponent<Bowfolk::CombinedMeshProxyRuntimeBuilder>();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->built());
    Engine::GameObject* proxy = builder->proxyObject();
    ASSERT_NE(proxy, nullptr);
    auto* body = keep->gameObject().GetComponent<DestructionBody>();

    // What the frame draws of the module: only the proxy, with one submesh per look.
    auto drawn = [&] {
        std::vector<Engine::Renderer*> out;
        for (Engine::Renderer* r : field.world.GetOrCreateSystem<Engine::RenderRegistry>().renderers())
            if (r->transform().IsChildOf(keep->transform())) out.push_back(r);
        return out;
    };
    std::vector<Engine::Renderer*> intact = drawn();
    ASSERT_EQ(intact.size(), 1u);
    EXPECT_EQ(&intact.front()->gameObject(), proxy);
    // Gathers the pieces' distinct materials by address; the proxy is skipped because its own list
    // is what this set is compared with.
    std::set<const Engine::Material*> looks;
    for (Engine::MeshRenderer* r : keep->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (&r->gameObject() != proxy)
            for (const auto& m : r->sharedMaterials()) looks.insert(m.get());
    EXPECT_EQ(looks.size(), 3u) << "stone, roof and gate";
    EXPECT_EQ(intact.front()->sharedMaterials().size(), looks.size());
    EXPECT_EQ(builder->disabledRenderers().size(), static_cast<size_t>(body->Graph().NodeCount()));

    field.world.Step(1);  // the structure starts
    const int pieces = body->Graph().NodeCount();
    // An assertion, as the counts below rely on exactly one piece having gone.
    ASSERT_TRUE(body->BreakPiece(pieces - 1));
    EXPECT_TRUE(proxy->GetComponent<Bowfolk::CombinedMeshProxy>()->swapped());
    const std::vector<Engine::Renderer*> after = drawn();
    // The broken piece is absent, its renderer being unregistered or no longer below the module:
    // of 20 pieces, 19 would be drawn.
    EXPECT_EQ(after.size(), static_cast<size_t>(pieces - 1)) << "the pieces left draw themselves again";
    // Without this, the proxy could stand in the count above for a piece that failed to come back.
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [&](const Engine::Renderer* r) { return &r->gameObject() == proxy; }),
              0);
}

}  // namespace

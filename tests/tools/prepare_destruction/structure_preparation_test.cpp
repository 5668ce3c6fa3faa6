// The preparation command: the graphs it makes are the shipped ones, it writes the same bytes
// again, and it prepares switched-off modules without switching them on in the template.
#include "tools/prepare_destruction/structure_preparation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::DestructionBody;
using Bowfolk::StructurePreparation;

// Binary mode keeps line endings as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each structure's adjacency as names: per piece object, its neighbours' objects in slot order.
std::vector<std::vector<std::string>> Adjacency(const DestructionBody& body) {
    // Names are copied out instead of keeping piece pointers, so a snapshot stays comparable after
    // the graph is made anew. The first name in a row is the piece itself.
    std::vector<std::vector<std::string>> out;
    const Bowfolk::DestructionGraph& graph = body.Graph();
    for (int slot = 0; slot < graph.NodeCount(); ++slot) {
        const Bowfolk::DestructionPiece* piece = graph.PieceAt(slot);
        // A slot without a piece still gets a row, so later rows keep their slot numbers.
        std::vector<std::string> row = {piece ? piece->gameObject().name() : "<none>"};
        for (int n : graph.Neighbours(slot)) {
            const Bowfolk::DestructionPiece* other = graph.PieceAt(n);
            row.push_back(other ? other->gameObject().name() : "<none>");
        }
        out.push_back(std::move(row));
    }
    return out;
}

TEST(StructurePreparation, PreparingAShippedCastleAgainGivesItsStoredGraphsAndTheSameBytes) {
    // The tutorial castle is small; the player castle has switched-off modules.
    for (const char* asset : {"Levels/Castles/Tutorial", "Levels/Castles/Meadow/Player"}) {
        // Capturing starts before the world is set up, so errors from loading the castle count in
        // the check at the end as well.
        Engine::LogCapture log;
        Engine::World world;
        StructurePreparation::SetUpWorld(world, TestSupport::DataSource());
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(asset);
        ASSERT_NE(root, nullptr) << asset;
        std::vector<std::vector<std::vector<std::string>>> stored;
        // The flag includes bodies on inactive objects, without which the switched-off modules
        // would be left out of the comparison.
        const std::vector<DestructionBody*> bodies = root->GetComponentsInChildren<DestructionBody>(true);
        ASSERT_FALSE(bodies.empty()) << asset;
        for (DestructionBody* body : bodies) {
            // A graph of one node has no neighbours to compare, so more than one is required for
            // the check to mean anything.
            ASSERT_GT(body->Graph().NodeCount(), 1) << asset << ": the graph is stored";
            // The snapshot has to be taken before PrepareAll, which works on these same bodies.
            stored.push_back(Adjacency(*body));
        }

        // The count covers every body found above, the inactive ones included.
        EXPECT_EQ(StructurePreparation::PrepareAll(*root), static_cast<int>(bodies.size()));
        for (size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(Adjacency(*bodies[i]), stored[i]) << asset << " " << bodies[i]->gameObject().name();

        // The second half works from the asset on disk, not from the object prepared above, and
        // compares text instead of graphs.
        const std::optional<std::string> text =
            StructurePreparation::PrepareTemplate(TestSupport::DataSource(), asset);
        ASSERT_TRUE(text.has_value()) << asset;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole castle files.
        EXPECT_TRUE(*text == FileText(TestSupport::DataSource() / (std::string(asset) + ".json")))
            << asset << ": the command would rewrite the shipped file";
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << asset;
    }
}

// A row of three touching pieces and a switched-off one-piece module apart from it.
constexpr const char* kRow = R"({
  "name": "Row",
  "children": [
    {"name": "Wall", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                                    {"type": "DestructionBody", "fields": {"material": "Destruction/Stone"}}],
     "children": [
       {"name": "A", "transform": {"position": {"x": 0, "y": 0.25, "z": 0}, "scale": {"x": 1, "y": 0.5, "z": 1}},
        "components": [{"type": "BoxCollider"}, {"type": "DestructionBodyKinematic"}]},
       {"name": "B", "transform": {"position": {"x": 1, "y": 0.25, "z": 0}, "scale": {"x": 1, "y": 0.5, "z": 1}},
        "components": [{"type": "BoxCollider"}]},
       {"name": "C", "transform": {"position": {"x": 2, "y": 0.25, "z": 0}, "scale": {"x": 1, "y": 0.5, "z": 1}},
        "components": [{"type": "BoxCollider"}]}]},
    {"name": "Spare", "active": false,
     "components": [{"type": "DestructionBody", "fields": {"material": "Destruction/Stone"}}],
     "children": [
       {"name": "D", "transform": {"position": {"x": 10, "y": 0.25, "z": 0}}, "components": [{"type": "BoxCollider"}]},
       {"name": "E", "transform": {"position": {"x": 11, "y": 0.25, "z": 0}}, "components": [{"type": "BoxCollider"}]}]}
  ]
})";

// A, B and C are 1 wide and stand at x = 0, 1 and 2, so A meets B at 0.5 and B meets C at 1.5,
// while A and C are 1 apart. D and E, at 10 and 11, meet at 10.5, far from the row.
TEST(StructurePreparation, TheCommandLinksTouchingPiecesOnlyAndWritesTheSameBytesOnASecondRun) {
    TestSupport::TempAssetDir dir;
    // Both bodies name this material, so the directory has to provide it.
    dir.Write("Destruction/Stone.json", R"({"breakLayers": 4929, "brokenPiecesLayer": 12})");
    dir.Write("Levels/Row.json", kRow);
    const std::optional<std::string> first = StructurePreparation::PrepareTemplate(dir.path(), "Levels/Row");
    ASSERT_TRUE(first.has_value());
    // The second run reads the first run's output, so the template now already holds its graphs.
    // Equal text means that preparing a prepared file changes nothing.
    dir.Write("Levels/Row.json", *first);
    const std::optional<std::string> second = StructurePreparation::PrepareTemplate(dir.path(), "Levels/Row");
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(*first == *second) << "same input, same bytes";

    const Engine::Json written = Engine::Json::parse(*first);
    // Index 1 is Spare. Its graph must be made without the written file showing it as active.
    EXPECT_EQ(written["children"][1]["active"], false) << "the switched-off module stays off";
    // A fresh world reads the written file, so the graphs checked below are the stored ones and
    // not leftovers of the preparation.
    Engine::World world;
    StructurePreparation::SetUpWorld(world, dir.path());
    Engine::GameObject* root =
        world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Levels/Row");
    ASSERT_NE(root, nullptr);
    // Wall comes first and Spare second, in the order of the template's children. Spare is found
    // only because inactive objects are included.
    const std::vector<DestructionBody*> bodies = root->GetComponentsInChildren<DestructionBody>(true);
    ASSERT_EQ(bodies.size(), 2u);
    // B lists both A and C, while A and C list only B: touching links two pieces, belonging to the
    // same body does not.
    EXPECT_EQ(Adjacency(*bodies[0]),
              (std::vector<std::vector<std::string>>{{"A", "B"}, {"B", "A", "C"}, {"C", "B"}}));
    // Slot 0 is A, the one piece with a DestructionBodyKinematic. B lies under the same kinematic
    // Rigidbody and still reads false, so the flag belongs to the piece.
    EXPECT_TRUE(bodies[0]->Graph().PieceAt(0)->isKinematic());
    EXPECT_FALSE(bodies[0]->Graph().PieceAt(1)->isKinematic());
    EXPECT_EQ(Adjacency(*bodies[1]), (std::vector<std::vector<std::string>>{{"D", "E"}, {"E", "D"}}));
}

TEST(StructurePreparation, TheCastleTemplatesAreEveryTemplateBelowTheCastleFolderButTheMaterials) {
    TestSupport::TempAssetDir dir;
    // Gate is left out for its Materials folder, notes.txt for its extension and the theme for
    // lying outside Castles. The files are written in a different order from the expected result.
    for (const char* file : {"Levels/Castles/Tutorial.json", "Levels/Castles/Meadow/Player.json",
                             "Levels/Castles/Meadow/Enemy_01.json", "Levels/Castles/Materials/Gate.json",
                             "Levels/Castles/Meadow/notes.txt", "Levels/Themes/Meadow.json"})
        dir.Write(file, "{}");
    // Names come back sorted, relative to the data folder and without ".json", the form that
    // PrepareTemplate takes.
    EXPECT_EQ(StructurePreparation::CastleTemplates(dir.path()),
              (std::vector<std::string>{"Levels/Castles/Meadow/Enemy_01", "Levels/Castles/Meadow/Player",
                                        "Levels/Castles/Tutorial"}));
}

}  // namespace

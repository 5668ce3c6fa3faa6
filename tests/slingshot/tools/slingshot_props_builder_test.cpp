// The content command's builds over the shipped prop templates and its refusals.
#include "slingshot/tools/slingshot_props_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "slingshot/tools/branch_spline_mesh.h"
#include "slingshot/tools/mini_game_tile_stepper.h"
#include "slingshot/tools/rope_gate_fake_shot.h"
#include "tests/slingshot/world/slingshot_world_rig.h"
#include "tools/tool_arguments.h"

namespace {

using SlingshotGame::SlingshotPropsBuilder;

// Reads the shipped templates in place of files a test writes itself. The root is set in the
// constructor body, once the rig's world exists, so it must come before a build asks the store for
// a template.
struct ShippedRig {
    SlingshotTestSupport::SlingshotWorldRig rig;
    ShippedRig() { rig.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource()); }
};

// How many components of the tree have a type name ending in `suffix`.
int ComponentsEndingIn(const Engine::Json& node, const std::string& suffix) {
    // The match is on the end of the name: "Collider" also counts "SphereCollider". A component
    // without a type reads as an empty name and matches no suffix used here.
    int count = 0;
    if (node.contains("components"))
        for (const auto& component : node["components"])
            if (component.value("type", "").ends_with(suffix)) ++count;
    // The same count runs on each child and is added up, so nesting depth does not matter. Nodes
    // without a "children" key end the recursion.
    if (node.contains("children"))
        for (const auto& child : node["children"]) count += ComponentsEndingIn(child, suffix);
    return count;
}

// Unlike the suffix count, this compares the whole name, and the node passed in counts too: a root
// of that name with one such child gives 2.
int Count(const Engine::Json& node, const std::string& name) {
    int count = node.value("name", "") == name ? 1 : 0;
    if (node.contains("children"))
        for (const auto& child : node["children"]) count += Count(child, name);
    return count;
}

TEST(SlingshotPropsBuilder, TheShippedPropsAreTheirOwnRebuildAndBuildTheSameTwice) {
    ShippedRig s;
    for (const std::string& asset : SlingshotPropsBuilder::ShippedTemplates()) {
        const auto once = SlingshotPropsBuilder::BuildTemplate(s.rig.world, asset);
        // Stops the test on a refused build, because the result is dereferenced below. The second
        // result needs no such stop, since it is only compared as an optional.
        ASSERT_TRUE(once) << asset;
        const auto twice = SlingshotPropsBuilder::BuildTemplate(s.rig.world, asset);
        EXPECT_EQ(once, twice) << asset;
        // Compared as text and not as parsed JSON, so a difference in key order, number format or
        // layout fails as well. Asset names carry no extension, hence the one added here.
        EXPECT_EQ(*once, Bowfolk::StoredFileText(TestSupport::DataSource() / (asset + ".json")))
            << asset << " is stale: run slingshot_props";
    }
    // Read after all builds are done, so a build that left the designer mode switched would show
    // here.
    EXPECT_TRUE(SlingshotGame::DesignerToolMode::IsPlaying()) << "the mode is put back";
}

TEST(SlingshotPropsBuilder, TheShippedGateHasOneGeneratedChildAndTheTrackItsSequence) {
    ShippedRig s;
    const auto gate = SlingshotPropsBuilder::BuildTemplate(s.rig.world, "Slingshot/Props/RopeGateFakeShot");
    ASSERT_TRUE(gate);
    const Engine::Json gateDocument = Engine::Json::parse(*gate);
    // Exactly one: 0 would mean that nothing was generated, 2 that a rebuild added its child
    // beside the stored one.
    EXPECT_EQ(Count(gateDocument, std::string(SlingshotGame::RopeGateFakeShot::kGeneratedName)), 1);
    EXPECT_EQ(ComponentsEndingIn(gateDocument, "Collider"), 0) << "no shape of the mock-up collides";
    EXPECT_EQ(ComponentsEndingIn(gateDocument, "BranchSplineMesh"), 3) << "two wraps and the main rope";
    // Searches the raw text, so the name would be found in any field and not only as an object's
    // name.
    EXPECT_EQ(gate->find("_BranchSpline_Generated"), std::string::npos) << "the tubes' meshes are never written";

    // The track read back in a world as the game reads it: its sequence laid, and its flags.
    auto* root = s.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Slingshot/Props/TileTrack");
    ASSERT_NE(root, nullptr);
    auto* stepper = root->GetComponentInChildren<SlingshotGame::MiniGameTileStepper>(true);
    ASSERT_NE(stepper, nullptr);
    // The text has twelve tokens between its dashes, which is where the count of 12 children below
    // comes from.
    EXPECT_EQ(SlingshotGame::TileSequenceOf(*stepper), "M-M-M-U-U-U-M-U-M-D-D-M");
    ASSERT_NE(stepper->SequenceRoot(), nullptr);
    EXPECT_EQ(stepper->SequenceRoot()->transform().childCount(), 12);
    ASSERT_NE(stepper->DistanceFlagsRoot(), nullptr);
    // 48 m every 12 m: flags at 0, 12, 24, 36 and 48.
    EXPECT_EQ(stepper->DistanceFlagsRoot()->transform().childCount(), 5);
    // The pivot is where the next tile would join, so it has to agree with the last tile laid and
    // not with the first.
    EXPECT_TRUE(stepper->CurrentPivotLocalPosition() == stepper->ConfirmedTiles().back().Instance->transform().localPosition());
}

// Uses the plain rig, so the templates are the two written here. Two names fail on their form, one
// on its content, one on its sequence and one because there is no such file.
TEST(SlingshotPropsBuilder, NamesOutsideTheDataFolderBrokenSequencesAndPlainTemplatesAreRefused) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    rig.assets.Write("Props/Plain.json", R"({"name": "Plain"})");
    // Z is the third token of M-M-Z and its fifth character, which gives the "token 3" and "column
    // 5" expected in the error.
    rig.assets.Write("Props/Broken.json", R"({"name": "Broken", "children": [{"name": "Stepper", "components": [
        {"type": "MiniGameTileStepper", "fields": {"tileSequence": "M-M-Z"}}]}]})");
    // Has to exist before the first build, or the errors looked for below would not be captured.
    Engine::LogCapture log;
    for (const char* refused : {"../Props/Plain", "/etc/passwd", "Props/Plain", "Props/Broken", "Props/Missing"})
        EXPECT_FALSE(SlingshotPropsBuilder::BuildTemplate(rig.world, refused)) << refused;
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[SlingshotProps] '../Props/Plain': the name is refused"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[SlingshotProps] '/etc/passwd': the name is refused"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Props/Plain: the template has neither"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "tileSequence token 3 ('Z', line 1, column 5)"));
    // Props/Broken holds a stepper, so an instance left over from its failed build would be found
    // by this search.
    EXPECT_TRUE(rig.world.FindObjectsOfType<SlingshotGame::MiniGameTileStepper>(true).empty())
        << "a refused build leaves nothing behind";
}

}  // namespace

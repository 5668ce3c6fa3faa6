// The tile track's authoring state and the laying of a tileSequence into a template.
#include "slingshot/tools/mini_game_tile_stepper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "slingshot/tools/branch_spline_mesh.h"
#include "slingshot/tools/field_setter.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using Engine::Vector3;
using SlingshotGame::MiniGameTileStepper;
using TileKind = MiniGameTileStepper::TileKind;

// The tests share this set-up by value, each with its own world, so nothing carries over between
// them. The raw pointers own nothing: the rig's world creates the objects, and a pointer is stale
// once its object has been destroyed.
struct StepperRig {
    SlingshotTestSupport::SlingshotWorldRig rig;
    Engine::GameObject* track = nullptr;
    MiniGameTileStepper* stepper = nullptr;

    StepperRig() {
        track = rig.world.CreateGameObject("Track");
        Engine::GameObject* go = rig.world.CreateGameObject("Stepper", &track->transform());
        // The position is neither the origin nor that of a tile the tests record, so a pivot that
        // reads (1, 2, 3) can only be the start pivot.
        go->transform().SetLocalPosition({1, 2, 3});
        stepper = go->AddComponent<MiniGameTileStepper>();
    }
    // Makes a sibling of the stepper, so the tile's local position and the pivot are in the same
    // space. It does not tell the stepper about the tile; a test has to call RecordConfirmed for
    // that.
    Engine::GameObject* Tile(const char* name, const Vector3& at) {
        Engine::GameObject* tile = rig.world.CreateGameObject(name, &track->transform());
        tile->transform().SetLocalPosition(at);
        return tile;
    }
};

TEST(MiniGameTileStepper, TakingTilesBackRestoresThePivotAndSkipsDeletedOnes) {
    StepperRig s;
    EXPECT_EQ(s.stepper->CurrentKind(), TileKind::Center);
    EXPECT_EQ(s.stepper->CurrentPivotLocalPosition(), Vector3(1, 2, 3)) << "the start pivot: its own local position";
    Engine::GameObject* a = s.Tile("A", {4, 0, 0});
    Engine::GameObject* b = s.Tile("B", {8, 1, 0});
    Engine::GameObject* c = s.Tile("C", {12, 2, 0});
    s.stepper->RecordConfirmed(a, TileKind::Center);
    s.stepper->RecordConfirmed(b, TileKind::Up);
    s.stepper->RecordConfirmed(c, TileKind::Down);
    EXPECT_EQ(s.stepper->CurrentKind(), TileKind::Down);
    EXPECT_EQ(s.stepper->CurrentPivotLocalPosition(), Vector3(12, 2, 0));
    // Kind and pivot are not kept apart from the list: they follow whichever tile is last in it.
    // With C taken off, B gives Up and (8, 1, 0).
    EXPECT_EQ(s.stepper->RemoveLastConfirmed(), c);
    EXPECT_EQ(s.stepper->CurrentKind(), TileKind::Up);
    EXPECT_EQ(s.stepper->CurrentPivotLocalPosition(), Vector3(8, 1, 0)) << "back to the second tile";
    // B is deleted outside the stepper: taking back skips it and returns A.
    s.rig.world.DestroyImmediate(b);
    // The list still holds A and the dead B here. One call passes over B and hands back A, which
    // leaves nothing, so the pivot falls back to the start.
    EXPECT_EQ(s.stepper->RemoveLastConfirmed(), a);
    EXPECT_EQ(s.stepper->CurrentPivotLocalPosition(), Vector3(1, 2, 3));
    // An empty list gives null, so a caller can take tiles back in a loop until it gets null.
    EXPECT_EQ(s.stepper->RemoveLastConfirmed(), nullptr);
    // TakeAllConfirmed returns the live ones in order and ends the session.
    Engine::GameObject* d = s.Tile("D", {0, 0, 0});
    Engine::GameObject* e = s.Tile("E", {4, 0, 0});
    Engine::GameObject* f = s.Tile("F", {8, 0, 0});
    for (auto* tile : {d, e, f}) s.stepper->RecordConfirmed(tile, TileKind::Up);
    // E is the middle one of three, so the result has to close the gap and still keep D before F.
    s.rig.world.DestroyImmediate(e);
    EXPECT_EQ(s.stepper->TakeAllConfirmed(), (std::vector<Engine::GameObject*>{d, f}));
    EXPECT_TRUE(s.stepper->ConfirmedTiles().empty());
    EXPECT_EQ(s.stepper->CurrentKind(), TileKind::Center);
    // D is still alive, since TakeAllConfirmed hands tiles over without destroying them, and can
    // be recorded again. Its pivot would be (0, 0, 0), so reading (1, 2, 3) afterwards shows that
    // the reset dropped it.
    s.stepper->RecordConfirmed(d, TileKind::Down);
    s.stepper->ResetSession();
    EXPECT_EQ(s.stepper->CurrentPivotLocalPosition(), Vector3(1, 2, 3));
}

TEST(MiniGameTileStepper, ABadTileSetIndexOrKindIsLoggedAndGivesNoTemplate) {
    StepperRig s;
    Engine::LogCapture log;
    // Without an index argument the lookup uses index 0, which is already out of range while the
    // array is empty.
    EXPECT_EQ(s.stepper->GetPrefab(TileKind::Center), "") << "no sets configured";
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error,
                                     "Tile set index is outside the configured tileSets array."));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'tileSetIndex', actual value 0"));
    // A set is written as name, Down, Center, Up. Every template is named after its kind here, so
    // swapped fields would show up in the next two lookups.
    s.stepper->SetTileSets({{"Set", "Down", "Center", "Up"}});
    EXPECT_EQ(s.stepper->GetPrefab(TileKind::Down), "Down");
    EXPECT_EQ(s.stepper->GetPrefab(TileKind::Up, 0), "Up");
    // Drops the error from the empty array, so that the count below covers the three bad calls
    // alone.
    log.Clear();
    EXPECT_EQ(s.stepper->GetPrefab(TileKind::Up, -1), "");
    EXPECT_EQ(s.stepper->GetPrefab(TileKind::Up, 1), "");
    // Index 0 is valid by now, so it is the kind, a number outside the enum, that gets refused.
    EXPECT_EQ(s.stepper->GetPrefab(static_cast<TileKind>(7), 0), "");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'kind', actual value 7"));
}

TEST(MiniGameTileStepper, TheFlagStepReadsOneBelowTwoAndThePlacementParentDefaultsToTheParent) {
    StepperRig s;
    EXPECT_EQ(s.stepper->DistanceFlagStepMeters(), 50);
    EXPECT_EQ(s.stepper->TileSequence(), "M-M-M-U-U-U-M-U-M-D-D-M");
    EXPECT_EQ(s.stepper->PlacementParent(), &s.track->transform());
    // 0 is raised to 1 and 1 stays as it is, so the step that is read never reaches zero.
    for (int given : {0, 1}) {
        Engine::GameObject* go = s.rig.world.CreateGameObject("Other");
        auto* other = go->AddComponent<MiniGameTileStepper>();
        // The field is set by its name, past any setter. The assertion ends the test if the name
        // no longer matches, as the check below would then be reading the default of 50.
        ASSERT_TRUE(SlingshotGame::SetFieldByName(*other, "distanceFlagStepMeters", given));
        EXPECT_EQ(other->DistanceFlagStepMeters(), 1) << given;
    }
    // With a placement parent elsewhere, the start pivot is the stepper's place in its space.
    Engine::GameObject* elsewhere = s.rig.world.CreateGameObject("Elsewhere");
    elsewhere->transform().SetLocalPosition({10, 0, 0});
    s.track->transform().SetLocalPosition({0, 5, 0});
    s.stepper->SetPlacementParent(&elsewhere->transform());
    // The stepper stands at (0, 5, 0) + (1, 2, 3) = (1, 7, 3) in the world. Taking off the new
    // parent's (10, 0, 0) gives (-9, 7, 3).
    EXPECT_EQ(s.stepper->StartPivotLocalPosition(), Vector3(-9, 7, 3));
}

struct ParseCase {
    const char* sequence;
    const char* kinds;  // read back, or the error's fragment
    bool ok;
};

TEST(TileSequence, TokensAreMUAndDAnythingElseIsOneErrorNamingItsPosition) {
    const ParseCase cases[] = {
        {"MUDDM", "M-U-D-D-M", true},
        {"M-M-U\n  D, M", "M-M-U-D-M", true},
        {"", "", true},
        {"M-X-M", "token 2 ('X', line 1, column 3)", false},
        {"M-U\nm", "token 3 ('m', line 2, column 1)", false},
    };
    for (const ParseCase& c : cases) {
        const SlingshotGame::TileSequenceParse parse = SlingshotGame::ParseTileSequence(c.sequence);
        if (c.ok) {
            EXPECT_TRUE(parse.error.empty()) << c.sequence;
            // The kinds are written back with single hyphens, so differently separated inputs
            // compare against one plain form.
            std::string read;
            for (TileKind kind : parse.kinds)
                read += std::string(read.empty() ? "" : "-") + (kind == TileKind::Up ? "U" : kind == TileKind::Down ? "D" : "M");
            EXPECT_EQ(read, c.kinds) << c.sequence;
        } else {
            EXPECT_NE(parse.error.find(c.kinds), std::string::npos) << parse.error;
            // A failed parse gives no kinds at all, not even those read before the bad token, so a
            // caller cannot lay half a sequence.
            EXPECT_TRUE(parse.kinds.empty());
        }
    }
}

// Three one-piece tiles 4 m long whose "Exit" is where the next begins.
void WriteTiles(const TestSupport::TempAssetDir& assets) {
    // Each Exit lies 4 m further along x and -1, 0 or 1 m in y. The rise therefore shows in the
    // position of the tile that follows, not in that of the tile itself.
    for (const auto& [name, rise] : {std::pair{"Down", -1}, {"Center", 0}, {"Up", 1}})
        assets.Write(std::string("Tiles/") + name + ".json",
                     std::string(R"({"name": ")") + name + R"(", "children": [{"name": "Exit", "transform": {"position": {"x": 4, "y": )" +
                         std::to_string(rise) + R"(, "z": 0}}}]})");
    assets.Write("Tiles/Flag.json", R"({"name": "Flag"})");
}

// The base constructor has already made the world and the stepper when this one runs, so only the
// template files and the set that names them are added.
struct LayRig : StepperRig {
    LayRig() {
        WriteTiles(rig.assets);
        stepper->SetTileSets({{"Planks", "Tiles/Down", "Tiles/Center", "Tiles/Up"}});
    }
    std::vector<Vector3> Positions() const {
        std::vector<Vector3> out;
        // Follows the order of confirmation and dereferences every instance, so it may only be
        // called while all the recorded tiles are alive.
        for (const auto& tile : stepper->ConfirmedTiles()) out.push_back(tile.Instance->transform().localPosition());
        return out;
    }
};

TEST(LayTileSequence, EachTileStartsWhereThePreviousEndsAndLayingAgainReplacesThem) {
    LayRig s;
    s.stepper->SetTileSequence("MUDDM");
    ASSERT_TRUE(SlingshotGame::LayTileSequence(*s.stepper));
    EXPECT_EQ(SlingshotGame::TileSequenceOf(*s.stepper), "M-U-D-D-M");
    // From the start pivot (1, 2, 3), M leads to (5, 2, 3), where U begins; U climbs to (9, 3, 3),
    // and the two D tiles lead down to (13, 2, 3) and (17, 1, 3).
    EXPECT_EQ(s.Positions(), (std::vector<Vector3>{{1, 2, 3}, {5, 2, 3}, {9, 3, 3}, {13, 2, 3}, {17, 1, 3}}));
    Engine::GameObject* root = s.stepper->SequenceRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), &s.track->transform());
    ASSERT_NE(root->GetComponent<SlingshotGame::MiniGameTileSequenceRoot>(), nullptr);
    EXPECT_EQ(root->GetComponent<SlingshotGame::MiniGameTileSequenceRoot>()->Owner(), s.stepper);
    EXPECT_EQ(root->transform().childCount(), 5);
    // A tile's name is its kind and its place counted from 1, so the child at index 1 is "Up 2".
    EXPECT_EQ(root->transform().GetChild(1)->gameObject().name(), "Up 2");
    // Laid again from a shorter sequence: the old tiles are gone, the same root holds the new ones.
    s.stepper->SetTileSequence("U-U");
    ASSERT_TRUE(SlingshotGame::LayTileSequence(*s.stepper));
    EXPECT_EQ(s.stepper->SequenceRoot(), root);
    EXPECT_EQ(root->transform().childCount(), 2);
    EXPECT_EQ(s.Positions(), (std::vector<Vector3>{{1, 2, 3}, {5, 3, 3}}));
}

TEST(LayTileSequence, AnUnknownTokenOrAMissingTemplateChangesNothing) {
    LayRig s;
    s.stepper->SetTileSequence("MM");
    ASSERT_TRUE(SlingshotGame::LayTileSequence(*s.stepper));
    // The capture starts after the good lay, so the single error counted belongs to the refused
    // one.
    Engine::LogCapture log;
    s.stepper->SetTileSequence("M-U-Q");
    // M and U are fine and only the third token is bad, yet no tile is touched: the whole text has
    // to parse before laying starts.
    EXPECT_FALSE(SlingshotGame::LayTileSequence(*s.stepper));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[MiniGameTileStepper] Stepper: tileSequence token 3 ('Q'"));
    EXPECT_EQ(SlingshotGame::TileSequenceOf(*s.stepper), "M-M") << "the laid track is kept";
    // A set whose Up template is missing: refused before anything is removed.
    s.stepper->SetTileSets({{"Planks", "Tiles/Down", "Tiles/Center", "Tiles/Nowhere"}});
    // M still has its template and only U lacks one, so laying tile by tile would have replaced
    // the old track before noticing. The two children counted at the end show that no part of a
    // new track was left behind.
    s.stepper->SetTileSequence("MU");
    EXPECT_FALSE(SlingshotGame::LayTileSequence(*s.stepper));
    EXPECT_EQ(SlingshotGame::TileSequenceOf(*s.stepper), "M-M");
    EXPECT_EQ(s.stepper->SequenceRoot()->transform().childCount(), 2);
}

}  // namespace

// The stuntman's outfit by aerodynamics tier, its pop, the backpack the jetpack hides, and the
// level-up effect.
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/slingshot/gameplay/fake_slingshot_upgrades.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::SlingshotStuntmanClothSet;
using SlingshotGame::SlingshotStuntmanUpgradeCloth;
using SlingshotGame::SlingshotUpgradeType;
using SlingshotTestSupport::FakeSlingshotUpgrades;

// A stuntman of three outfits, each a piece and a backpack, found by the cloth itself.
struct ClothRig {
    SlingshotTestSupport::SlingshotWorldRig rig;
    // Shared with the cloth, so a test can raise a level on it after construction.
    std::shared_ptr<FakeSlingshotUpgrades> upgrades = std::make_shared<FakeSlingshotUpgrades>();
    Engine::GameObject* root = nullptr;
    // The three lists run in parallel: index i is the same outfit in each, and the index the cloth
    // reports.
    std::vector<SlingshotStuntmanClothSet*> sets;
    std::vector<Engine::GameObject*> pieces;
    std::vector<Engine::GameObject*> backpacks;
    SlingshotStuntmanUpgradeCloth* cloth = nullptr;

    // Step and level are set, and the outfits hung below the root, before the cloth is added and
    // given the upgrades, so its first choice already sees them all.
    explicit ClothRig(int step, int level, int outfits = 3) {
        upgrades->step = step;
        upgrades->levels[SlingshotUpgradeType::Aerodynamics] = level;
        root = rig.world.CreateGameObject("Stuntman");
        for (int i = 0; i < outfits; ++i) {
            Engine::GameObject* set = rig.world.CreateGameObject("Outfit");
            set->transform().SetParent(&root->transform(), false);
            if (i == 1) set->SetActive(false);  // inactive sets are found too
            Engine::GameObject* piece = rig.world.CreateGameObject("Piece");
            Engine::GameObject* backpack = rig.world.CreateGameObject("Backpack");
            piece->transform().SetParent(&set->transform(), false);
            backpack->transform().SetParent(&set->transform(), false);
            auto* component = set->AddComponent<SlingshotStuntmanClothSet>();
            component->ClothElements = {Engine::Ref<Engine::GameObject>(piece)};
            component->BackpackOrWings = backpack;
            sets.push_back(component);
            pieces.push_back(piece);
            backpacks.push_back(backpack);
        }
        cloth = root->AddComponent<SlingshotStuntmanUpgradeCloth>();
        cloth->Use(upgrades);
        rig.world.Step(1);
    }
    // Gives the index of the outfit whose piece is switched on, or -1 for none. It reads the
    // piece's own flag, not its parent's, so the set that starts inactive is judged like the
    // others. A second active piece fails the test but does not stop the loop.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two outfits shown";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

struct TierCase {
    int step;
    int level;
    int outfit;
};

TEST(SlingshotStuntmanCloth, TheOutfitIsTheTierOfTheAerodynamicsLevel) {
    // The expected outfit is level divided by step, rounded down and capped at the last index, 2.
    // With step 5, level 4 gives 0, level 9 gives 1, and level 60 gives 12, capped to 2. A step of
    // 0 acts like a step of 1, so level 1 already gives 1.
    const std::vector<TierCase> cases = {{0, 0, 0}, {0, 5, 2}, {0, 1, 1}, {1, 0, 0}, {1, 2, 2}, {1, 6, 2},
                                         {2, 0, 0}, {2, 5, 2}, {2, 3, 1}, {3, 5, 1}, {3, 6, 2}, {5, 4, 0},
                                         {5, 5, 1}, {5, 9, 1}, {5, 10, 2}, {5, 60, 2}};
    for (const TierCase& c : cases) {
        ClothRig rig(c.step, c.level);
        EXPECT_EQ(rig.cloth->CurrentClothIndex(), c.outfit) << "step " << c.step << ", level " << c.level;
        EXPECT_EQ(rig.Shown(), c.outfit) << "step " << c.step << ", level " << c.level;
    }
}

TEST(SlingshotStuntmanCloth, ALevelUpOfAerodynamicsSwitchesAndPopsOtherUpgradesChangeNothing) {
    // Level 4 with step 5 is one level short of the second outfit.
    ClothRig rig(5, 4);
    rig.rig.world.Step(30);  // the first showing's pop is over
    EXPECT_FALSE(rig.sets[0]->IsPopping());
    // Level 9 would mean outfit 1 if it were taken for aerodynamics, so staying at 0 shows that
    // the upgrade type is checked.
    rig.upgrades->LevelUpTo(SlingshotUpgradeType::LaunchForce, 9);
    EXPECT_EQ(rig.Shown(), 0);
    // No world step follows before the checks: the switch happens within the level-up call itself.
    rig.upgrades->LevelUpTo(SlingshotUpgradeType::Aerodynamics, 5);
    EXPECT_EQ(rig.Shown(), 1);
    EXPECT_TRUE(rig.sets[1]->IsPopping());
    // A second showing while the pop runs ends the first at its end before the next.
    rig.sets[1]->Activate(true);
    EXPECT_TRUE(rig.sets[1]->IsPopping());
    rig.rig.world.Step(40);
    EXPECT_FALSE(rig.sets[1]->IsPopping());
    // A pop that started from a half-scaled piece and took that as its resting size would not end
    // at 1 here.
    EXPECT_NEAR(rig.pieces[1]->transform().localScale().x, 1.0f, 1e-4f);
}

TEST(SlingshotStuntmanCloth, AnIndexOutsideTheListShowsTheFirstAndAGapKeepsTheNearestLowerOutfit) {
    ClothRig rig(1, 0);
    // With three sets, index 7 falls back to 0 rather than to the last outfit.
    rig.cloth->ApplyCloth(7, false);
    EXPECT_EQ(rig.Shown(), 0);
    rig.cloth->ClothSets[2] = nullptr;
    // Capturing starts after the out-of-range call, so the warning checked below cannot come from
    // that one.
    Engine::LogCapture log;
    rig.cloth->ApplyCloth(2, false);
    EXPECT_EQ(rig.Shown(), 1);
    // The index reports the outfit really shown, not the 2 that was asked for.
    EXPECT_EQ(rig.cloth->CurrentClothIndex(), 1);
    EXPECT_FALSE(log.Lines(Engine::LogLevel::Warning).empty());
}

TEST(SlingshotStuntmanCloth, TheCurrentBackpackHidesAndShowsAlone) {
    // Step 1 and level 2 make outfit 2 the current one.
    ClothRig rig(1, 2);
    rig.cloth->SetCurrentBackpackVisible(false);
    EXPECT_FALSE(rig.backpacks[2]->activeSelf());
    // Another outfit's backpack keeps its own flag even though that outfit is not the one shown.
    EXPECT_TRUE(rig.backpacks[0]->activeSelf());
    rig.cloth->SetCurrentBackpackVisible(true);
    EXPECT_TRUE(rig.backpacks[2]->activeSelf());
}

TEST(SlingshotStuntmanCloth, FindClothListsEverySetBelowInHierarchyOrder) {
    ClothRig rig(5, 0);
    const std::vector<SlingshotStuntmanClothSet*> found = SlingshotStuntmanUpgradeCloth::FindCloth(*rig.root);
    // The rig recorded its sets in creation order, and the second was deactivated, so equality
    // covers both the order and the inactive set.
    EXPECT_EQ(found, rig.sets);
    // Stops the test here if the size is wrong, before the list is indexed.
    ASSERT_EQ(rig.cloth->ClothSets.size(), 3u);
    EXPECT_EQ(rig.cloth->ClothSets[1].Get(), rig.sets[1]);
}

}  // namespace

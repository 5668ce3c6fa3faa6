/*
 * Checks how a god's perk table and saved level become perk values, states and display text. The
 * tests of the table work on hand-built tiers, while the later ones go through a rig whose save,
 * perk library and god list feed the same code. A saved level of 0 means tier 1; the tier selects
 * values from the table or, past its end, from the last value plus repeated increments. The
 * formatter then turns such a progression into coloured text.
 */
#include "collection/gods/god_perk_access.h"

#include <gtest/gtest.h>

#include "collection/gods/god_perk_description_formatter.h"
#include "engine/log/log.h"
#include "tests/collection/gods/gods_test_support.h"

namespace {

using namespace Bowfolk;
using Thornvale::Bowfolk::GodPerkLevelSetup;
using Thornvale::Bowfolk::GodPerksLevelSetup;

GodPerksLevelSetup Tier(std::vector<GodPerkLevelSetup> perks) {
    return {std::move(perks)};
}

TEST(GodPerkAccess, ProgressionsTellActiveLockedAndRetiredPerksApart) {
    // Three table tiers; "Hp" grows by 2 past the table, "Fade" is gone after tier 1, "Late" first
    // counts at tier 3, "Loop" only past the table, "Never" not at all.
    GodPerkLevelingTable table;
    // The empty name at the end is skipped, which is why six names give five progressions below.
    table.AvailablePerks = {"Hp", "Fade", "Late", "Loop", "Never", ""};
    table.PerkLevels = std::vector{Tier({{"Hp", 5}, {"Fade", 4}}), Tier({{"Hp", 8}, {"Fade", 0}}),
                                   Tier({{"Hp", 10}, {"Late", 7}})};
    // These increments are added once for each tier past the third. "Hp" at tier 5 is 10 + 2 * 2 =
    // 14, and "Loop" at tier 6 is 0 + 3 * 3 = 9.
    table.LoopIncrements = Tier({{"Hp", 2}, {"Loop", 3}});
    // The unlock tier is the first one with a positive value, or 0 if there is none. The next
    // activation is set only for a locked perk, which displays the value it will start with:
    // "Late" at tier 1 shows the 7 of tier 3. The increment is the gain at the next tier, and a
    // loss counts as 0: "Fade" falls from 4 to 0 and shows no increment.
    struct Case {
        int32_t tier;
        std::string perk;
        GodPerkState state;
        int32_t unlock, nextActivation, display, increment;
    };
    const std::vector<Case> cases = {
        {1, "Hp", GodPerkState::Active, 1, 0, 5, 3},    {3, "Hp", GodPerkState::Active, 1, 0, 10, 2},
        {5, "Hp", GodPerkState::Active, 1, 0, 14, 2},   {1, "Fade", GodPerkState::Active, 1, 0, 4, 0},
        {2, "Fade", GodPerkState::Retired, 1, 0, 0, 0}, {1, "Late", GodPerkState::Locked, 3, 3, 7, 0},
        {3, "Late", GodPerkState::Active, 3, 0, 7, 0},  {2, "Loop", GodPerkState::Locked, 4, 4, 3, 0},
        {6, "Loop", GodPerkState::Active, 4, 0, 9, 3},  {2, "Never", GodPerkState::Retired, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto progressions = GodPerkAccess::BuildProgressions(table, c.tier);
        ASSERT_EQ(progressions.size(), 5u);
        const auto it = std::find_if(progressions.begin(), progressions.end(),
                                     [&](const GodPerkProgression& p) { return p.PerkName == c.perk; });
        ASSERT_NE(it, progressions.end());
        SCOPED_TRACE(c.perk + " at tier " + std::to_string(c.tier));
        EXPECT_EQ(it->State, c.state);
        EXPECT_EQ(it->UnlockTier, c.unlock);
        EXPECT_EQ(it->NextActivationTier, c.nextActivation);
        EXPECT_EQ(it->DisplayValue, c.display);
        EXPECT_EQ(it->NextIncrement, c.increment);
    }
}

// The search starts strictly after the given tier. The table ends at tier 1 with -5, so tiers 2, 3
// and 4 hold -3, -1 and 1, and tier 4 is the first match.
TEST(GodPerkAccess, TheNextPositiveTierPastTheTableClimbsOutOfANegativeValue) {
    GodPerkLevelingTable table;
    table.PerkLevels = std::vector{Tier({{"Hp", -5}})};
    table.LoopIncrements = Tier({{"Hp", 2}});
    // -5 + 2k >= 1 first at k = 3.
    EXPECT_EQ(GodPerkAccess::GetNextPositiveTier(table, "Hp", 0), (GodPerkTierValue{4, 1}));
    // Tier 10 is nine increments past the table: -5 + 2 * 9 = 13.
    EXPECT_EQ(GodPerkAccess::GetNextPositiveTier(table, "Hp", 9), (GodPerkTierValue{10, 13}));
    // No tier can follow the largest int32_t, so the result is empty and the tier number does not
    // wrap.
    EXPECT_EQ(GodPerkAccess::GetNextPositiveTier(table, "Hp", INT32_MAX), (GodPerkTierValue{}));
    // The last tier would be worth -5 + 2 * 2147483646, which does not fit in int32_t, so the
    // value is capped at the maximum.
    EXPECT_EQ(GodPerkAccess::GetNextPositiveTier(table, "Hp", INT32_MAX - 1),
              (GodPerkTierValue{INT32_MAX, INT32_MAX}));
    EXPECT_EQ(GodPerkAccess::GetNextPositiveTier(table, "Dmg", 0), (GodPerkTierValue{}));
}

TEST(GodPerkAccess, ReadsTheSavedLevelResolvesPerksAndNamesTheGodOfAMissingOne) {
    GodsTesting::GodsRig rig;
    auto hp = std::make_shared<HPGodPerk>();
    hp->Name = "Gods/Perks/Health";
    hp->Description = "Health +p0% (+p1%)";
    rig.library->Add(hp);
    auto gods = rig.gods->collection->GodAssets();
    // The second perk is listed and has a value but is not in the library, so it must be left out
    // of the results and reported.
    gods[0].PerkLevelingTable->AvailablePerks = {"Gods/Perks/Health", "Gods/Perks/Gone"};
    gods[0].PerkLevelingTable->PerkLevels = std::vector{
        Tier({{"Gods/Perks/Health", 10}, {"Gods/Perks/Gone", 1}}), Tier({{"Gods/Perks/Health", 15}})};
    rig.gods->collection->SetGodAssets(gods);
    // Taken after the list is replaced, so the reference points into the list now in use.
    const GodAsset& zeus = *rig.god(0);

    Engine::LogCapture log;
    // A god never met gets its record at level 0: tier 1, the first price.
    EXPECT_EQ(rig.perks->GetCurrentTier(&zeus), 1);
    EXPECT_EQ(rig.save->Gods().count("Zeus"), 1u);
    EXPECT_EQ(rig.perks->GetCurrentUpgradePrice(&zeus)->Token, 10);
    const GodPerkValues perks = rig.perks->GetCurrentPerks(&zeus);
    ASSERT_EQ(perks.size(), 1u);
    // The perk handed out is the very object added to the library, not a copy.
    EXPECT_EQ(perks[0].Perk, hp);
    EXPECT_EQ(perks[0].Value, 10);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "God 'Zeus'"));

    const auto progressions = rig.perks->GetCurrentProgressions(&zeus);
    // The unresolved perk is dropped from the progressions as well as from the values. The
    // increment in the text below is 15 - 10 = 5, from tier 2.
    ASSERT_EQ(progressions.size(), 1u);
    EXPECT_EQ(GodPerkDescriptionFormatter::Format(progressions[0]),
              "Health +<color=#FFFF00>10%</color> <color=#71CE6A>(+5%)</color>");
    // Asking again does not repeat the error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);

    // Saved level 1 means tier 2 and the second price. The next reads must follow the save at
    // once, with no stale value from level 0.
    rig.save->Of("Zeus")->SetLevel(1);
    EXPECT_EQ(rig.perks->GetCurrentPerks(&zeus)[0].Value, 15);
    EXPECT_EQ(rig.perks->GetCurrentUpgradePrice(&zeus)->Token, 20);
    EXPECT_TRUE(rig.perks->GetCurrentPerks(nullptr).empty());
}

// The value takes the place of p0, and a percent sign after it goes inside the colour tag. The
// bracketed p1 part is replaced or removed as a whole.
TEST(GodPerkDescriptionFormatter, FillsTheValueAndShowsOrCutsTheIncrement) {
    auto active = [](int32_t value, int32_t increment) {
        GodPerkProgression p;
        p.State = GodPerkState::Active;
        p.DisplayValue = value;
        p.NextIncrement = increment;
        return p;
    };
    GodPerkProgression locked;
    locked.State = GodPerkState::Locked;
    locked.DisplayValue = 3;
    // The increment is above zero on purpose: it must still be cut, because a locked perk shows
    // none whatever its number.
    locked.NextIncrement = 4;
    struct Case {
        std::string description;
        GodPerkProgression progression;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"Health +p0% (+p1%)", active(10, 5),
         "Health +<color=#FFFF00>10%</color> <color=#71CE6A>(+5%)</color>"},
        {"Health +p0% (+p1%)", active(10, 0), "Health +<color=#FFFF00>10%</color> "},
        {"Archers p0 (p1) now", active(2, 1),
         "Archers <color=#FFFF00>2</color> <color=#71CE6A>(+1)</color> now"},
        // The cut increment leaves two spaces, which close up.
        {"Archers p0 (p1) now", locked, "Archers <color=#FFFF00>3</color> now"},
        // Not a whole increment token: left as written.
        {"x (+p1 p0", active(1, 2), "x (+p1 <color=#FFFF00>1</color>"},
        {"", active(1, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GodPerkDescriptionFormatter::Format(c.description, c.progression), c.text) << c.description;
    // This progression has no perk to take a description from, so the text is empty.
    EXPECT_EQ(GodPerkDescriptionFormatter::Format(active(1, 1)), "");
}

TEST(GodLevelAccess, ASavedGodIndexPastTheListIsNoGodWithOneWarning) {
    GodsTesting::GodsRig rig;
    rig.save->SetSelectedGodIndex(1);
    EXPECT_EQ(rig.levels->GetSelectedGod(), rig.god(1));
    rig.save->SetSelectedGodIndex(5);
    Engine::LogCapture log;
    // Both lookups below meet the same bad index, yet they share a single warning.
    EXPECT_EQ(rig.levels->GetSelectedGodIndex(), -1);
    EXPECT_EQ(rig.levels->GetSelectedGod(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    // Reading must not repair the save: the stored index stays at 5.
    EXPECT_EQ(rig.save->SelectedGodIndex(), 5);
}

}  // namespace

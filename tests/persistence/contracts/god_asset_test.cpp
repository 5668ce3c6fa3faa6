/*
 * Checks how a god's leveling table turns a tier number into perk values and a price. Tiers count
 * from 1: perks follow the table and then grow by loop increments, while prices fall back to an
 * earlier entry. The last test reads such a table from JSON and repeats both lookups.
 */
#include "persistence/contracts/god_asset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/json_reader.h"

namespace {

using namespace Thornvale::Bowfolk;

GodPerksLevelSetup Tier(std::vector<GodPerkLevelSetup> perks) {
    return {std::move(perks)};
}

// Three table tiers of "Hp" (2, 6, 10), "Dmg" only in tier 2, and loop increments Hp +2 (twice,
// 1 + 1, so the entries add up) and "Arrows" +3 absent from the table.
GodPerkLevelingTable Table() {
    GodPerkLevelingTable table;
    table.PerkLevels =
        std::vector{Tier({{"Hp", 2}}), Tier({{"Hp", 1}, {"Dmg", 4}, {"Hp", 6}}), Tier({{"Hp", 10}})};
    // The entry without a perk name must be dropped; no expected result has an empty key.
    table.LoopIncrements = Tier({{"Hp", 1}, {"Arrows", 3}, {"Hp", 1}, {"", 9}});
    return table;
}

TEST(GodPerkLevelingTable, EffectivePerksFollowTheTableThenGrowByTheLoopIncrements) {
    const GodPerkLevelingTable table = Table();
    struct Case {
        int32_t tier;
        GodPerkValueMap perks;
    };
    // A tier replaces the one before it, so Dmg from tier 2 is gone at tier 3. Tier 5 is two loops
    // past the table: Hp is 10 + 2 × 2 = 14 and Arrows 2 × 3 = 6.
    const std::vector<Case> cases = {
        {0, {}},
        {-4, {}},
        {1, {{"Hp", 2}}},
        // The later entry for one perk wins.
        {2, {{"Hp", 6}, {"Dmg", 4}}},
        {3, {{"Hp", 10}}},
        {4, {{"Hp", 12}, {"Arrows", 3}}},
        {5, {{"Hp", 14}, {"Arrows", 6}}},
    };
    for (const Case& c : cases) EXPECT_EQ(table.GetEffectivePerks(c.tier), c.perks) << "tier " << c.tier;

    // Without table tiers the loops start at tier 1, so tier 4 gives 4 × 3 = 12.
    GodPerkLevelingTable loopOnly;
    loopOnly.LoopIncrements = Tier({{"Hp", 3}});
    EXPECT_EQ(loopOnly.GetEffectivePerks(4), (GodPerkValueMap{{"Hp", 12}}));
    // A huge tier must stop at the integer maximum instead of wrapping to a negative value.
    EXPECT_EQ(Table().GetEffectivePerks(INT32_MAX).at("Hp"), INT32_MAX);
}

TEST(GodPerkLevelingTable, APriceTierWalksDownToTheNearestPresentEntry) {
    GodPerkLevelingTable table;
    table.Prices->Prices = std::vector<std::optional<GodPerkPriceSetup>>{
        GodPerkPriceSetup{100, 1}, std::nullopt, GodPerkPriceSetup{300, 3}};
    struct Case {
        int32_t tier;
        std::optional<int32_t> currency;
    };
    // Tier 2 is a gap and takes tier 1's 100. Tier 50 lies past the end and starts its walk at the
    // last entry, 300.
    for (const Case& c : std::vector<Case>{{0, {}}, {1, 100}, {2, 100}, {3, 300}, {4, 300}, {50, 300}}) {
        const auto price = table.GetPriceForLevel(c.tier);
        EXPECT_EQ(price ? std::optional(price->Currency) : std::nullopt, c.currency) << "tier " << c.tier;
    }
    // When the walk meets nothing but gaps there is no price, rather than a price of zero.
    table.Prices->Prices = std::vector<std::optional<GodPerkPriceSetup>>{std::nullopt, std::nullopt};
    EXPECT_FALSE(table.GetPriceForLevel(5));
}

TEST(GodAsset, ReadsAnAuthoredGodWithAGapInItsPrices) {
    const char* text = R"({"Name": "Zeus", "Icon": "Sprites/zeus", "BoosterSetup": {"Name": "Storm"},
        "PerkLevelingTable": {"AvailablePerks": ["Gods/Perks/Health"],
          "Prices": {"CurrencyType": "Gold", "TokenType": "Zeus",
                     "Prices": [{"Currency": 400, "Token": 10}, null]},
          "PerkLevels": [{"Perks": [{"Perk": "Gods/Perks/Health", "Value": 5}]}],
          "LoopIncrements": {"Perks": [{"Perk": "Gods/Perks/Health", "Value": 2}]}}})";
    GodAsset god;
    ASSERT_TRUE(Engine::ReadJsonText(text, god));
    EXPECT_EQ(god.BoosterSetup.Name, "Storm");
    ASSERT_TRUE(god.PerkLevelingTable);
    // The null second price falls back to the first, 10 tokens. Tier 3 is two loops past the
    // single table tier: 5 + 2 × 2 = 9.
    EXPECT_EQ(god.PerkLevelingTable->GetPriceForLevel(2)->Token, 10);
    EXPECT_EQ(god.PerkLevelingTable->GetEffectivePerks(3).at("Gods/Perks/Health"), 9);
}

}  // namespace

/*
 * Checks the balance formulas for prices and rewards against worked numbers. Most tests put small
 * fakes for pack, upgrade, hero and god levels into a BalanceConfig, change a level and ask for a
 * price again. Island rewards build on the same prices: gems follow the cheapest hero and god
 * upgrades, and god tokens follow the god paid with them. The last tests fill the config from
 * JSON, leave the services unset, and inject the real save components in place of the fakes.
 */
#include "persistence/game_configs/balance_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "battle/contracts/ilevel_progress.h"
#include "persistence/configs/json_config_filler.h"
#include "persistence/contracts/igod_levels.h"
#include "persistence/contracts/ihero_levels.h"
#include "persistence/contracts/iupgrade_levels.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"

namespace Thornvale::Bowfolk {
namespace {

struct FakeProgress final : ILevelProgress {
    int32_t pack = 0;
    int32_t CurrentPack() const override { return pack; }
};

struct FakeUpgrades final : IUpgradeLevels {
    int32_t castle = 0, gear = 0, killReward = 0, army = 0;
    int32_t CastleLevel() const override { return castle; }
    int32_t GearLevel() const override { return gear; }
    int32_t KillRewardLevel() const override { return killReward; }
    int32_t ArmyLevel() const override { return army; }
};

struct FakeHeroes final : IHeroLevels {
    std::map<std::string, int32_t> levels;
    std::optional<int32_t> lowestBought;
    // Finds exact keys only, and an unknown hero gives no value, which differs from a hero at
    // level 0.
    std::optional<int32_t> LevelOf(const std::string& key) const override {
        auto it = levels.find(key);
        return it == levels.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
    std::optional<int32_t> LowestBoughtHeroLevel() const override { return lowestBought; }
};

struct FakeGods final : IGodLevels {
    std::map<std::string, int32_t> levels;
    std::optional<int32_t> LevelOf(const std::string& name) const override {
        auto it = levels.find(name);
        return it == levels.end() ? std::nullopt : std::optional<int32_t>(it->second);
    }
};

// Hands out one shared collection, so gods set by a test after construction are seen by the
// config.
struct FixedCollection final : Settings::ISettingsInstance<GodAssetsCollection> {
    std::shared_ptr<GodAssetsCollection> collection = std::make_shared<GodAssetsCollection>();
    std::shared_ptr<GodAssetsCollection> S() const override { return collection; }
};

// A god with only a name and, maybe, a table.
GodAsset Named(std::string name, std::optional<GodPerkLevelingTable> table = std::nullopt) {
    GodAsset god;
    god.Name = std::move(name);
    god.PerkLevelingTable = std::move(table);
    return god;
}

// A god paid in its own tokens: tier i costs (10 × i) currency and i tokens.
GodAsset God(std::string name, std::string token, int tiers) {
    GodPerkLevelingTable table;
    table.Prices.emplace();
    table.Prices->TokenType = std::move(token);
    table.Prices->Prices.emplace();
    // Tier i lands at index i - 1. Both optional layers are emplaced above, because the loop
    // writes through them.
    for (int i = 1; i <= tiers; ++i) table.Prices->Prices->push_back(GodPerkPriceSetup{10 * i, i});
    return Named(std::move(name), table);
}

class BalanceConfigTest : public ::testing::Test {
protected:
    BalanceConfigTest() {
        // The config and the fixture share each fake, so a level changed in a test counts in the
        // very next price call.
        config.LevelService = progress;
        config.EconomySave = upgrades;
        config.HeroesSave = heroes;
        config.GodsSave = gods;
        config.GodsCollection = collection;
    }
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeUpgrades> upgrades = std::make_shared<FakeUpgrades>();
    std::shared_ptr<FakeHeroes> heroes = std::make_shared<FakeHeroes>();
    std::shared_ptr<FakeGods> gods = std::make_shared<FakeGods>();
    std::shared_ptr<FixedCollection> collection = std::make_shared<FixedCollection>();
    BalanceConfig config;
};

TEST_F(BalanceConfigTest, CastlePriceGrowsWithLevelAndPack) {
    struct Case {
        int32_t pack, level, price;
    };
    // Pack 1 costs 350, not twice 140, so the first pack has a base price of its own. Level 200
    // runs into the cap of 50000.
    for (const Case c : {Case{0, 0, 140}, Case{1, 0, 350}, Case{0, 3, 225}, Case{0, 200, 50000}}) {
        progress->pack = c.pack;
        upgrades->castle = c.level;
        EXPECT_EQ(config.CastlePrice(), c.price) << "pack " << c.pack << ", level " << c.level;
    }
}

TEST_F(BalanceConfigTest, ArmyPriceStepsEveryFifthLevel) {
    for (int32_t level = 0; level <= 10; ++level) {
        upgrades->army = level;
        EXPECT_EQ(config.ArmyPrice(), level < 5 ? 30 : level < 10 ? 35 : 40) << "level " << level;
    }
    progress->pack = 1;
    upgrades->army = 5;
    // Beyond the first pack the base is 50 instead of 30. The single step of 5 is added before the
    // pack doubles the sum, giving 110.
    EXPECT_EQ(config.ArmyPrice(), (50 + 5) * 2);
    upgrades->army = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(config.ArmyPrice(), 50000);
}

// At level 40 the kill reward price is about 1.3^40 × 75, or 2.7 million: far above the cap of the
// other prices, yet still inside the integer range.
TEST_F(BalanceConfigTest, GearPriceIsCappedButKillRewardPriceIsNot) {
    upgrades->gear = 60;
    upgrades->killReward = 40;
    EXPECT_EQ(config.GearPrice(), 50000);
    EXPECT_GT(config.KillRewardPrice(), 50000);
    upgrades->gear = 0;
    upgrades->killReward = 0;
    EXPECT_EQ(config.GearPrice(), 110);
    EXPECT_EQ(config.KillRewardPrice(), 75);
}

TEST_F(BalanceConfigTest, PricesBeyondTheIntegerRangeSaturate) {
    // 1.3^70 × 75 is about 7e9; far beyond, the float power becomes infinite.
    for (int32_t level : {70, 100, 5000, std::numeric_limits<int32_t>::max()}) {
        upgrades->killReward = level;
        EXPECT_EQ(config.KillRewardPrice(), BalanceConfig::Rounding(std::numeric_limits<int32_t>::max()))
            << "level " << level;
    }
    // The maximum ends in 7, so the nearest multiple of five is 2 below it. Rounding must not add
    // to the number first, as that would overflow.
    EXPECT_EQ(BalanceConfig::Rounding(std::numeric_limits<int32_t>::max()), 2147483645);
    // Converting a float outside the integer range, or NaN, is undefined in C++, so Truncate has
    // to settle these cases before the cast.
    EXPECT_EQ(BalanceConfig::Truncate(std::numeric_limits<float>::infinity()),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(BalanceConfig::Truncate(-std::numeric_limits<float>::infinity()),
              std::numeric_limits<int32_t>::min());
    EXPECT_EQ(BalanceConfig::Truncate(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(BalanceConfig::Truncate(224.9f), 224);
}

TEST_F(BalanceConfigTest, RoundingGoesToTheNearestMultipleOfFive) {
    struct Case {
        int32_t n, rounded;
    };
    // A remainder of 2 goes down and 3 goes up; whole numbers never fall halfway between two
    // multiples of five.
    for (const Case c : {Case{2, 0}, Case{3, 5}, Case{12, 10}, Case{13, 15}, Case{225, 225}})
        EXPECT_EQ(BalanceConfig::Rounding(c.n), c.rounded) << c.n;
}

TEST_F(BalanceConfigTest, HeroPriceGrowsFromLevelOne) {
    struct Case {
        int32_t level, price;
    };
    // Levels below 1 cost the same as level 1, and level 40 reaches the cap.
    for (const Case c : {Case{1, 85}, Case{0, 85}, Case{-4, 85}, Case{3, 145}, Case{40, 50000}})
        EXPECT_EQ(config.GetHeroUpgradePrice(c.level), c.price) << "level " << c.level;

    ::Bowfolk::Settings::HeroArchetype merlin{"Merlin"};
    // No level is stored yet, so the hero is priced as level 1. The level is then stored under the
    // lower-case key, which is the form the lookup uses.
    EXPECT_EQ(config.MultipliedHero(merlin), 85);
    heroes->levels["merlin"] = 3;
    EXPECT_EQ(config.MultipliedHero(merlin), 145);
}

TEST_F(BalanceConfigTest, CoinsAndIslandRewardsScaleWithThePack) {
    progress->pack = 2;
    // The base of 100 is multiplied by pack + 1, so pack 2 gives 300.
    EXPECT_EQ(config.GetCoinsForLose(), 300);

    const RewardCurrency gold{RewardCurrencyKind::Gold, "Gold"};
    const RewardCurrency gem{RewardCurrencyKind::Gem, "Gem"};
    const RewardCurrency other{RewardCurrencyKind::Other, "Ticket"};
    progress->pack = 0;
    EXPECT_EQ(config.ModifyIslandReward(&gold, 40), 40.0f);
    progress->pack = 1;
    EXPECT_EQ(config.ModifyIslandReward(&gold, 40), 80.0f);
    // A missing currency and an unrelated kind leave the amount as it is. Gems do so too while no
    // hero is bought and the collection has no gods.
    EXPECT_EQ(config.ModifyIslandReward(nullptr, 40), 40.0f);
    EXPECT_EQ(config.ModifyIslandReward(&other, 40), 40.0f);
    EXPECT_EQ(config.ModifyIslandReward(&gem, 40), 40.0f);
    heroes->lowestBought = 3;
    // The price of a level 3 hero, 145, replaces the base amount of 40 and is not added to it.
    EXPECT_EQ(config.ModifyIslandReward(&gem, 40), 145.0f);
}

TEST_F(BalanceConfigTest, GodRewardsFollowTheWeakestGodAndTheTokensGod) {
    collection->collection->SetGodAssets({God("Zeus", "Bolt", 5), God("Ares", "Spear", 5), Named("Hera")});
    // Hera has the lowest level, so picking by level alone would return a god that has no prices.
    gods->levels = {{"Zeus", 1}, {"Ares", 1}, {"Hera", 0}};
    // Hera has no table; Ares and Zeus tie on level and Ares comes first by name.
    ASSERT_NE(config.GetWeakestGod(), nullptr);
    EXPECT_EQ(config.GetWeakestGod()->Name, "Ares");
    gods->levels["Zeus"] = 0;
    EXPECT_EQ(config.GetWeakestGod()->Name, "Zeus");
    EXPECT_EQ(config.GetGodLevel(nullptr), 0);
    EXPECT_EQ(config.GetGodLevel(&collection->collection->GodAssets()[2]), 0);

    const RewardCurrency gem{RewardCurrencyKind::Gem, "Gem"};
    // Zeus at level 0 is on tier 1: 10 currency, added to the weakest hero's price.
    EXPECT_EQ(config.ModifyIslandReward(&gem, 40), 10.0f);
    heroes->lowestBought = 3;
    // 145 for the hero plus 10 for Zeus; the base of 40 plays no part.
    EXPECT_EQ(config.ModifyIslandReward(&gem, 40), 155.0f);

    // Ares at level 1: tiers 2 and 3 cost 2 + 3 tokens.
    const RewardCurrency spear{RewardCurrencyKind::GodToken, "Spear"};
    EXPECT_EQ(config.GetGodByTokenType("Spear")->Name, "Ares");
    EXPECT_EQ(config.ModifyIslandReward(&spear, 7), 5.0f);
    // Past the table's end the last tier's price holds.
    gods->levels["Ares"] = 40;
    // Both tiers counted lie past the fifth, so each costs 5 tokens.
    EXPECT_EQ(config.ModifyIslandReward(&spear, 7), 10.0f);
    const RewardCurrency unknown{RewardCurrencyKind::GodToken, "Feather"};
    // No god is paid in this token, so the base amount of 7 stays.
    EXPECT_EQ(config.ModifyIslandReward(&unknown, 7), 7.0f);
}

TEST(GodPerkLevelingTable, HasNoPriceForTiersBelowOneOrWithoutEntries) {
    const GodAsset god = God("Zeus", "Bolt", 3);
    EXPECT_FALSE(god.PerkLevelingTable->GetPriceForLevel(0));
    EXPECT_EQ(god.PerkLevelingTable->GetPriceForLevel(1)->Currency, 10);
    EXPECT_EQ(god.PerkLevelingTable->GetPriceForLevel(9)->Token, 3);
    EXPECT_FALSE(GodPerkLevelingTable{}.GetPriceForLevel(1));
    // A saved level maps to the tier after it, and negative levels count as 0.
    EXPECT_EQ(GetTierForSavedLevel(-3), 1);
    EXPECT_EQ(GetTierForSavedLevel(2), 3);
}

TEST(BalanceConfigRemoteValues, ListsAppendToTheirDefaultItems) {
    BalanceConfig config;
    Configs::JsonConfigFiller filler;
    filler.Fill(R"({"GodsOfferValues": [1.5, 2], "castlePrice": 200})", config);
    // The default item 1.0 stays in front, so a deployed list can extend the defaults but not
    // shorten them. The plain number castlePrice is overwritten, and the field absent from the
    // JSON keeps its default.
    EXPECT_EQ(config.GodsOfferValues, (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(config.castlePrice, 200);
    EXPECT_EQ(config.firstCastlePrice, 140);
}

// The service pointers are empty here, so each formula has to fall back instead of dereferencing
// them: pack 0, upgrade level 0, hero level 1, no gods.
TEST(BalanceConfigWithoutServices, ReadsTheFirstPackAndLevelZero) {
    BalanceConfig config;
    EXPECT_EQ(config.CastlePrice(), 140);
    EXPECT_EQ(config.ArmyPrice(), 30);
    EXPECT_EQ(config.GetCoinsForLose(), 100);
    EXPECT_EQ(config.MultipliedHero({"Merlin"}), 85);
    EXPECT_EQ(config.GetWeakestGod(), nullptr);
    EXPECT_TRUE(config.GetGodAssets().empty());
    const RewardCurrency gem{RewardCurrencyKind::Gem, "Gem"};
    EXPECT_EQ(config.ModifyIslandReward(&gem, 40), 40.0f);
}

TEST(BalanceConfigOverTheSaves, TheFormulasReadTheGamesOwnSaveComponents) {
    GameSaveTests::GameSavesRig rig({"Merlin"});
    // Two separate passes, so that every saveable has its initial state before the first
    // OnPostLoad runs and may look at another one.
    for (const auto& saveable : rig.Get<Saves::ISaveableRegistry>()->Saveables()) saveable->PrepareInitial();
    for (const auto& saveable : rig.Get<Saves::ISaveableRegistry>()->Saveables())
        saveable->OnPostLoad({}, {});
    BalanceConfig config;
    // Injection fills the same service pointers that the fixture above sets by hand.
    rig.context->container().Inject(config);
    ASSERT_NE(config.EconomySave, nullptr);
    ASSERT_NE(config.HeroesSave, nullptr);
    ASSERT_NE(config.GodsSave, nullptr);

    rig.Get<Save::EconomySave>()->SetCastleLevel(3);
    EXPECT_EQ(config.CastlePrice(), 225);
    const ::Bowfolk::Settings::HeroArchetype merlin{"Merlin"};
    EXPECT_EQ(config.MultipliedHero(merlin), 85);
    rig.Get<Save::HeroesSave>()->Of("merlin")->SetLevel(3);
    EXPECT_EQ(config.MultipliedHero(merlin), 145);
    rig.Get<Save::GodsSave>()->Create("Sea")->SetLevel(2);
    // This asset is in no collection: the level is found in the gods save by the name alone.
    const GodAsset sea = Named("Sea");
    EXPECT_EQ(config.GetGodLevel(&sea), 2);
}

}  // namespace
}  // namespace Thornvale::Bowfolk

// The skin catalogue as the settings file writes it, and what loading its names into the world
// reports.
#include "collection/skins/skins_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_text.h"
#include "persistence/settings/settings_type_registry.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using namespace Bowfolk;
using namespace Bowfolk::Skins;

// Both armaments name the same archetype, for the check that a missing asset is reported once.
// BlueSkin leaves out most fields, to show the defaults, and MintSkin has a negative price, to
// show the correction.
constexpr const char* kCatalogue = R"({
  "NextUnlockedPopUpInterval": 4,
  "ArmamentSkins": [
    { "ID": "Archer", "DisplayName": "Archer", "Icon": "skin_archer", "PopUpIcon": "", "Default": true,
      "DisablePopUp": false, "PriceType": "Currency", "Currency": "Gold", "Price": 0,
      "UnlockTargetType": "CompleteLevel", "UnlockTarget": 0, "Archetype": "Units/PlayerArcherMissing" },
    { "ID": "Death", "DisplayName": "Death", "Icon": "skin_death", "PopUpIcon": "skin_death_big",
      "Default": false, "DisablePopUp": true, "PriceType": "Ads", "Currency": "", "Price": 4,
      "UnlockTargetType": "KillEnemies", "UnlockTarget": 120, "Archetype": "Units/PlayerArcherMissing" }
  ],
  "ProjectileTrailSkins": [
    { "ID": "FrostProjectileTrail", "DisplayName": "Frost", "Icon": "skin_frost", "PriceType": "Currency",
      "Currency": "Gem", "Price": 30, "UnlockTargetType": "CompleteLevel", "UnlockTarget": 6,
      "ProjectileTrailPrefab": "Templates/Trails/FrostProjectileTrail" }
  ],
  "ColorSkins": [
    { "ID": "BlueSkin", "Default": true, "Material": "Materials/Skins/BlueSkin" },
    { "ID": "MintSkin", "Price": -5, "Currency": "Gold", "Material": "Materials/Skins/MintSkin" }
  ]
})";

TEST(SkinsSettings, ReadsEveryFieldOfTheCatalogueByItsFileName) {
    Thornvale::Settings::SettingsTypeRegistry types;
    types.Register<SkinsSettings>();
    Engine::Json document;
    std::string error;
    ASSERT_TRUE(Engine::ParseJson(kCatalogue, document, error)) << error;
    // Starts after parsing, so only messages from reading the catalogue are counted.
    Engine::LogCapture log;
    // Goes through the registry by type name, as a stored file would. The cast gives null both for
    // a failed read and for an object of another type, and the check below catches either.
    auto read =
        std::dynamic_pointer_cast<SkinsSettings>(types.Read(document, "SkinsSettings", "SkinsSettings.json"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NextUnlockedPopUpInterval(), 4);
    ASSERT_EQ(read->ArmamentSkins().size(), 2u);
    const ArmamentSkinSetup& death = *read->ArmamentSkins()[1];
    EXPECT_EQ(death.ID(), "Death");
    EXPECT_EQ(death.Icon(), "skin_death");
    EXPECT_EQ(death.PopUpIcon(), "skin_death_big");
    EXPECT_FALSE(death.Default());
    EXPECT_TRUE(death.DisablePopUp());
    // The file holds enum values as words, so this checks the mapping from name to value as well
    // as the field.
    EXPECT_EQ(death.PriceType(), SkinPriceType::Ads);
    EXPECT_EQ(death.Price(), 4);
    EXPECT_EQ(death.UnlockTargetType(), SkinUnlockTargetType::KillEnemies);
    EXPECT_EQ(death.UnlockTarget(), 120);
    EXPECT_EQ(death.archetypeName, "Units/PlayerArcherMissing");
    // Reading only stores the asset's name. The pointer stays null until Prepare is given a world
    // to load from.
    EXPECT_EQ(death.archetype, nullptr);
    ASSERT_EQ(read->ProjectileTrailSkins().size(), 1u);
    EXPECT_EQ(read->ProjectileTrailSkins()[0]->projectileTrailPrefab,
              "Templates/Trails/FrostProjectileTrail");
    EXPECT_EQ(read->ProjectileTrailSkins()[0]->Currency(), "Gem");
    ASSERT_EQ(read->ColorSkins().size(), 2u);
    EXPECT_EQ(read->ColorSkins()[0]->materialName, "Materials/Skins/BlueSkin");
    // Fields a setup leaves out keep the plain defaults; a negative price reads as free.
    EXPECT_EQ(read->ColorSkins()[0]->PriceType(), SkinPriceType::Currency);
    EXPECT_EQ(read->ColorSkins()[1]->Price(), 0);
    // Just the one for the negative price: fields that are left out do not warn.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "'MintSkin'"));
}

TEST(SkinsSettings, AnIntervalBelowOneFallsBackToThree) {
    // Zero is the first value below the allowed range, and -2 stands for the negative ones.
    for (int interval : {0, -2}) {
        SCOPED_TRACE(interval);
        SkinsSettings settings;
        Engine::LogCapture log;
        // A bad interval does not fail the read. The value is replaced by 3 with one warning and
        // the rest of the catalogue stays usable.
        ASSERT_TRUE(Engine::ReadJsonText("{\"NextUnlockedPopUpInterval\": " + std::to_string(interval) + "}",
                                         settings));
        EXPECT_EQ(settings.NextUnlockedPopUpInterval(), 3);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    }
}

TEST(SkinsSettings, PreparingLoadsTheNamedAssetsOnceAndReportsEachMissingOneOnce) {
    TestSupport::TempAssetDir assets;
    // The only asset on disk; every other name in the catalogue leads nowhere.
    assets.Write("Materials/Skins/BlueSkin.json",
                 R"({ "color": { "r": 0.1, "g": 0.3, "b": 0.9, "a": 1.0 } })");
    Engine::World world;
    // The root has to be set before Prepare, which looks the names up in this world's store.
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
    SkinsSettings settings;
    ASSERT_TRUE(Engine::ReadJsonText(kCatalogue, settings));
    auto currencies = WalletTesting::GameCurrencies();

    Engine::LogCapture log;
    settings.Prepare(&world, currencies.get());
    // The second run must neither lose what was loaded nor repeat a report.
    settings.Prepare(&world, currencies.get());
    EXPECT_NE(settings.ColorSkins()[0]->material, nullptr);
    EXPECT_EQ(settings.ColorSkins()[1]->material, nullptr);
    EXPECT_EQ(settings.ArmamentSkins()[0]->archetype, nullptr);
    // One line for the missing unit data (asked for by two skins), one for the missing material.
    const auto errors = log.Lines(Engine::LogLevel::Error);
    // Two armaments and one colour point at missing assets. Reported per skin that would be three
    // lines a run and six over both; reported once per name it is two. The trail's prefab has no
    // file either, yet Prepare adds no line for it.
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "PlayerArcherMissing"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Materials/Skins/MintSkin"));
}

TEST(SkinsSettings, ASetupNamingNoAssetSaysSoOnce) {
    // No asset root is set: the setups below name nothing, so there is no file to look for.
    Engine::World world;
    SkinsSettings settings;
    auto armament = std::make_shared<ArmamentSkinSetup>();
    armament->id = "Archer";
    settings.ArmamentSkins().push_back(armament);
    auto color = std::make_shared<ColorSkinSetup>();
    color->id = "BlueSkin";
    settings.ColorSkins().push_back(color);
    Engine::LogCapture log;
    // The currencies may be null here; that adds no error of its own.
    settings.Prepare(&world, nullptr);
    // One for each setup, and each message carries the skin's id and the field that was left
    // empty.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Archer' names no Archetype"));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'BlueSkin' names no Material"));
}

}  // namespace

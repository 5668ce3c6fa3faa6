// The shipped skins catalogue: every setup names a known identifier, a registered currency, a
// picture that exists and a look that loads (a unit kind that fights like the plain archer, a
// material, a trail template); each kind starts with its free default.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/archer.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_settings.h"
#include "collection/contracts/skins/skin_enums.h"
#include "collection/contracts/skins/skin_ids.h"
#include "economy/wallet/currencies_installer.h"
#include "economy/wallet/currency_factory.h"
#include "engine/animation/trail_renderer.h"
#include "engine/assets/asset_store.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/pixel_image.h"
#include "engine/render/render_assets.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::Skins::ArmamentSkinID;
using Bowfolk::Skins::ColorSkinID;
using Bowfolk::Skins::ProjectileTrailSkinID;

// One kind of skin as the settings list it: the list's key, the identifiers it may use and the
// member that names its look.
struct SkinKind {
    // The key of the list at the top level of the settings document; the first test also puts it
    // in its trace so that a failure names the kind.
    const char* list;
    // A setup whose ID is not in here fails the first test, so a new skin needs its identifier as
    // well as its settings entry.
    std::vector<std::string> ids;
    // The key, inside one setup, of the string that names the look, such as "Material" for a setup
    // of "ColorSkins".
    const char* look;
};

// A row added here brings its list under the shared checks of the first test. The tests that load
// the looks name their lists themselves and do not follow this table.
std::vector<SkinKind> Kinds() {
    return {{"ArmamentSkins", ArmamentSkinID::GetAll(), "Archetype"},
            {"ProjectileTrailSkins", ProjectileTrailSkinID::GetAll(), "ProjectileTrailPrefab"},
            {"ColorSkins", ColorSkinID::GetAll(), "Material"}};
}

// Falls back to a null Json when nothing loads, so callers see a value that is neither an object
// nor holds a list, rather than a crash. The result is a copy and does not depend on the local
// store.
Engine::Json ShippedSettings() {
    Engine::AssetStore store(TestSupport::DataSource());
    const auto document = store.LoadJson("Settings/SkinsSettings");
    return document ? *document : Engine::Json();
}

// The setups of one list, empty when the list is missing.
std::vector<Engine::Json> Setups(const char* list) {
    const Engine::Json settings = ShippedSettings();
    std::vector<Engine::Json> setups;
    // The contains check has to come first: indexing a const Json by a missing key is undefined,
    // not an insertion.
    if (settings.contains(list) && settings[list].is_array())
        for (const Engine::Json& setup : settings[list]) setups.push_back(setup);
    // The order of the file is kept, and the first test relies on it when it treats index 0 as the
    // default.
    return setups;
}

// Compares the whole name with each entry in turn, so a part of a name is no match and an empty
// table matches nothing.
bool IsName(const std::string& name, std::span<const Engine::EnumEntry> names) {
    for (const Engine::EnumEntry& entry : names)
        if (entry.name == name) return true;
    return false;
}

// The factory is given to the installer before InstallBindings and returned afterwards. The
// container and the installer end with this function, while the shared pointer keeps the factory
// alive for the caller.
std::shared_ptr<Thornvale::Wallet::CurrencyFactory> GameCurrencies() {
    Engine::DiContainer container;
    Thornvale::Wallet::CurrenciesInstaller installer;
    installer.Factory = std::make_shared<Thornvale::Wallet::CurrencyFactory>();
    installer.InstallBindings(container);
    return installer.Factory;
}

TEST(ShippedSkins, EveryKindStartsWithItsFreeDefaultAndListsKnownUniqueIdsPricesAndPictures) {
    const Engine::Json settings = ShippedSettings();
    ASSERT_TRUE(settings.is_object()) << "data/Settings/SkinsSettings.json is missing or broken";
    EXPECT_EQ(settings.value("NextUnlockedPopUpInterval", 0), 3);
    const auto currencies = GameCurrencies();
    // Checked up front so that an unfilled factory stops the test here instead of showing up as a
    // wrong currency in setup after setup.
    ASSERT_NE(currencies->TryTypeOf("Gold"), nullptr);
    // Filled across all kinds and compared after the loop, so a single kind need not offer both
    // ways to pay or both ways to unlock.
    std::set<std::string> priceTypes, unlockTypes;
    for (const SkinKind& kind : Kinds()) {
        SCOPED_TRACE(kind.list);
        const std::vector<Engine::Json> setups = Setups(kind.list);
        // Three means the free default and at least two skins to earn.
        ASSERT_GE(setups.size(), 3u);
        // Made anew for each kind, so uniqueness is required within one list and not between
        // lists.
        std::set<std::string> seen;
        for (size_t i = 0; i < setups.size(); ++i) {
            const Engine::Json& s = setups[i];
            const std::string id = s.value("ID", "");
            SCOPED_TRACE(id);
            // The kind's own look member joins the common ones, so a trail setup must also hold a
            // string under "ProjectileTrailPrefab". The contains test guards the indexing after
            // it.
            for (const char* member : {"ID", "DisplayName", "Icon", "PopUpIcon", "Currency", "PriceType",
                                       "UnlockTargetType", kind.look})
                EXPECT_TRUE(s.contains(member) && s[member].is_string()) << member;
            for (const char* member : {"Default", "DisablePopUp"})
                EXPECT_TRUE(s.contains(member) && s[member].is_boolean()) << member;
            // Only whole JSON numbers pass: 3 is accepted, while 3.5 and "3" are not.
            for (const char* member : {"Price", "UnlockTarget"})
                EXPECT_TRUE(s.contains(member) && s[member].is_number_integer()) << member;
            // The reads below index and convert without checking, which needs members that exist
            // and have the right type. HasFailure looks at the whole test so far, so a failed
            // expectation from an earlier setup or kind ends the test here too.
            if (HasFailure()) return;

            EXPECT_NE(std::find(kind.ids.begin(), kind.ids.end(), id), kind.ids.end()) << "not a known id";
            // insert reports false in second when the identifier is already in the set, which
            // catches the repeat at its second place.
            EXPECT_TRUE(seen.insert(id).second) << "listed twice";
            EXPECT_FALSE(s["DisplayName"].get<std::string>().empty());
            // Index 0 must say true and indexes 1, 2 and so on must say false, so each list has
            // exactly one default.
            EXPECT_EQ(s["Default"].get<bool>(), i == 0) << "the first setup, and only it, is the default";

            const std::string priceType = s["PriceType"], unlockType = s["UnlockTargetType"];
            EXPECT_TRUE(IsName(priceType, Bowfolk::Skins::kSkinPriceTypeNames)) << priceType;
            EXPECT_TRUE(IsName(unlockType, Bowfolk::Skins::kSkinUnlockTargetTypeNames)) << unlockType;
            // Applies to setups priced in ads as well: their Currency must still be a registered
            // one.
            EXPECT_NE(currencies->TryTypeOf(s["Currency"].get<std::string>()), nullptr)
                << "not a wallet currency: " << s["Currency"];
            const int price = s["Price"], target = s["UnlockTarget"];
            EXPECT_GE(target, 0);
            if (i == 0) {
                // The default is owned from the start: nothing to pay, open on the first level.
                EXPECT_EQ(priceType, "Currency");
                EXPECT_EQ(price, 0);
                EXPECT_EQ(unlockType, "CompleteLevel");
                EXPECT_EQ(target, 0);
            } else {
                EXPECT_GT(price, 0) << "a skin to earn costs something";
                // For this price type the number counts ads, so together with the check above 1 to
                // 5 pass and 6 fails.
                if (priceType == "Ads") {
                    EXPECT_LE(price, 5) << "a handful of ads at most";
                }
                EXPECT_GT(target, 0) << "a skin to earn opens later than the first level";
                // Only skins to earn are recorded. The defaults would add "Currency" and
                // "CompleteLevel" by themselves and hide that no earned skin uses them.
                priceTypes.insert(priceType);
                unlockTypes.insert(unlockType);
            }

            for (const char* member : {"Icon", "PopUpIcon"}) {
                const std::string sprite = s[member];
                // A setup may leave its pop-up picture empty, but an empty Icon still goes on to
                // the file lookup.
                if (sprite.empty() && std::string(member) == "PopUpIcon") continue;
                const auto picture =
                    Engine::PixelImage::ReadFile(TestSupport::DataSource() / "Sprites" / (sprite + ".png"));
                // A picture that cannot be read ends the whole test, so the setups after it stay
                // unchecked until it is mended.
                ASSERT_TRUE(picture.has_value()) << member << " " << sprite;
                EXPECT_GT(picture->width(), 0);
            }
        }
    }
    // Equality of sets works both ways: a missing way to pay fails, and so does a third one.
    EXPECT_EQ(priceTypes, (std::set<std::string>{"Ads", "Currency"}))
        << "skins are sold for money and for ads";
    EXPECT_EQ(unlockTypes, (std::set<std::string>{"CompleteLevel", "KillEnemies"}))
        << "skins open by level and by kills";
}

// What the plain player archer fights with; every armament must match it.
struct FightingNumbers {
    float health, damage, hitChance, powerModifier, damagePerLevel, healthPerLevel, powerWeight;
    int maxArrows, deathDoorArrowsCount, targetsOnCastle, groundLayer;
    // Compares member by member, floats exactly and without tolerance. A member added above joins
    // the comparison, but NumbersOf has to fill it.
    bool operator==(const FightingNumbers&) const = default;
};

// The values are matched to the members by position, so both lists must change together. A last
// member left out here would be zero on both sides and compare equal, hiding any difference.
FightingNumbers NumbersOf(const Bowfolk::UnitSettings& s) {
    return {s.health,         s.damage,      s.hitChance, s.powerModifier,        s.damagePerLevel,
            s.healthPerLevel, s.powerWeight, s.maxArrows, s.deathDoorArrowsCount, s.TargetsOnCastle,
            s.groundLayer};
}

TEST(ShippedSkins, EachArmamentMakesAPlayerArcherThatFightsLikeThePlainOneWithItsOwnArrow) {
    UnitTestSupport::PooledBattlefield field;
    // The root is set before the first archetype is requested, so that the names below refer to
    // the shipped data.
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    auto& library = field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>();
    auto& projectiles = field.world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>();
    auto plain = library.Archetype("Units/PlayerArcher");
    ASSERT_NE(plain, nullptr);
    // The cast gives null when the unit made is not an archer, and the assertion after it stops
    // the test before the pointer is used.
    auto* plainArcher = dynamic_cast<Bowfolk::Archer*>(plain->Instantiate(field.world, nullptr, 0));
    ASSERT_NE(plainArcher, nullptr);
    // A copy of the numbers, taken before any Setup or ScaleByLevel. The armaments are compared
    // after ScaleByLevel(0), so the match also needs level 0 to leave these numbers as they are.
    const FightingNumbers expected = NumbersOf(*plainArcher->Settings());

    const std::vector<Engine::Json> armaments = Setups("ArmamentSkins");
    ASSERT_GE(armaments.size(), 4u);
    std::set<std::string> prefabs, arrows;
    for (const Engine::Json& setup : armaments) {
        const std::string name = setup.value("Archetype", "");
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can only match at the very start, so this means
        // "starts with". The plain name passes, and so does the plain name with a suffix.
        EXPECT_EQ(name.rfind("Units/PlayerArcher", 0), 0u);
        // Opened before the archetype is requested and renewed in each round, so the counts below
        // belong to this armament alone.
        Engine::LogCapture capture;
        auto archetype = library.Archetype(name);
        ASSERT_NE(archetype, nullptr);
        EXPECT_EQ(archetype->UnitType, plain->UnitType);
        EXPECT_EQ(archetype->size.x, plain->size.x) << "an armament takes the castle slots the archer takes";
        auto* archer = dynamic_cast<Bowfolk::Archer*>(archetype->Instantiate(field.world, nullptr, 0));
        ASSERT_NE(archer, nullptr);
        // The archer is placed, given the pool, set up and levelled before it shoots; keep the
        // shot last when adding steps.
        archer->transform().SetPosition({0, 5, 0});
        archer->UsePool(field.pool);
        archer->Setup(0, archetype->UnitType);
        archer->ScaleByLevel(0);
        EXPECT_TRUE(NumbersOf(*archer->Settings()) == expected) << "a skin never changes how the side fights";
        EXPECT_TRUE(archer->animator() && archer->ragdollController() && archer->healthBar() &&
                    archer->bow());

        Bowfolk::Projectile* arrow = archer->Shoot();
        ASSERT_NE(arrow, nullptr);
        // Ties the arrow really shot to the archer's template, so the name recorded next stands
        // for what flew and not just for a setting.
        EXPECT_EQ(arrow->PoolPrefab(), archer->ArrowTemplate());
        arrows.insert(projectiles.NameOf(archer->ArrowTemplate()));
        prefabs.insert(archetype->prefab);
        // Catches assets that still yield a working archer but log a complaint on the way.
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
    }
    // A set drops repeats: with four armaments of which two share a prefab it holds 3 names, and 3
    // is not 4.
    EXPECT_EQ(prefabs.size(), armaments.size()) << "each armament has a figure of its own";
    EXPECT_EQ(arrows.size(), armaments.size()) << "each armament shoots an arrow of its own";
}

TEST(ShippedSkins, EachColourIsAMaterialOfItsOwnColour) {
    UnitTestSupport::Battlefield field;
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    // One capture spans all the materials, so a logged message fails the test after the loop
    // without naming the colour it came from.
    Engine::LogCapture capture;
    std::set<std::tuple<float, float, float>> colours;
    const std::vector<Engine::Json> setups = Setups("ColorSkins");
    ASSERT_GE(setups.size(), 3u);
    for (const Engine::Json& setup : setups) {
        const std::string name = setup.value("Material", "");
        SCOPED_TRACE(name);
        // The path is bound to the identifier: a setup with the ID X has to name
        // "Materials/Skins/X".
        EXPECT_EQ(name, "Materials/Skins/" + setup.value("ID", ""));
        auto material = field.world.GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(name);
        ASSERT_NE(material, nullptr);
        const Engine::Color c = material->color();
        EXPECT_FLOAT_EQ(c.a, 1.0f) << "units stay opaque";
        // Checked apart from alpha, since a material could be flagged transparent while its colour
        // is fully opaque.
        EXPECT_FALSE(material->transparent());
        colours.insert({c.r, c.g, c.b});
    }
    // Colours count as equal only when red, green and blue match exactly; alpha is left out
    // because it was already held to 1. Two skins with one colour make the set smaller than the
    // list.
    EXPECT_EQ(colours.size(), setups.size());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
}

TEST(ShippedSkins, EachTrailIsATemplateWithATrailRendererAndAColouredPart) {
    UnitTestSupport::Battlefield field;
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    Engine::LogCapture capture;
    const std::vector<Engine::Json> setups = Setups("ProjectileTrailSkins");
    ASSERT_GE(setups.size(), 3u);
    for (const Engine::Json& setup : setups) {
        const std::string name = setup.value("ProjectileTrailPrefab", "");
        SCOPED_TRACE(name);
        EXPECT_EQ(name, "Templates/Trails/" + setup.value("ID", ""));
        Engine::GameObject* trail =
            field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
        ASSERT_NE(trail, nullptr);
        // The root object has to carry the identifier too, so renaming a trail means changing its
        // ID, its path and its template together.
        EXPECT_EQ(trail->name(), setup.value("ID", ""));
        auto* renderer = trail->GetComponentInChildren<Engine::TrailRenderer>(true);
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->emitting()) << "a trail waits for its flight";
        EXPECT_NE(trail->GetComponentInChildren<Engine::MeshRenderer>(true), nullptr);
        // Done in each round so that trails do not pile up in the world while the list is walked.
        Engine::Destroy(trail);
    }
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
}

// The first of a list's setups that matches.
template <typename Match>
Engine::Json First(const char* list, Match match) {
    // The vector returned by Setups lives until the loop ends, and the matching setup is returned
    // as a copy, so nothing refers to it afterwards.
    for (const Engine::Json& setup : Setups(list))
        if (match(setup)) return setup;
    // Empty braces make a null Json, which the callers recognise with is_null.
    return {};
}

TEST(ShippedSkins, ByLevelTenAColourSellsForGoldAndAnArmamentForAFewAds) {
    // A player on level 16 with 600 gold can buy the one and watch ads for the other.
    const auto byLevelTen = [](const Engine::Json& s) {
        // A missing target reads as -1 and fails the first bound, and the free default with its
        // target of 0 fails as well. Levels 1 to 10 pass.
        return s.value("UnlockTargetType", "") == "CompleteLevel" && s.value("UnlockTarget", -1) > 0 &&
               s.value("UnlockTarget", -1) <= 10;
    };
    // A price of 500 gold still matches and 501 does not; a missing price reads as 0 and is turned
    // down.
    const Engine::Json colour = First("ColorSkins", [&](const Engine::Json& s) {
        return byLevelTen(s) && s.value("PriceType", "") == "Currency" && s.value("Currency", "") == "Gold" &&
               s.value("Price", 0) > 0 && s.value("Price", 0) <= 500;
    });
    EXPECT_FALSE(colour.is_null()) << "no colour for at most 500 gold opens by level 10";
    // Only a price of 2 or 3 ads matches. The Currency member is not looked at here, since the
    // price is counted in ads.
    const Engine::Json armament = First("ArmamentSkins", [&](const Engine::Json& s) {
        return byLevelTen(s) && s.value("PriceType", "") == "Ads" && s.value("Price", 0) >= 2 &&
               s.value("Price", 0) <= 3;
    });
    EXPECT_FALSE(armament.is_null()) << "no armament for two or three ads opens by level 10";
}

}  // namespace

/*
 * Pins down how JsonConfigFiller puts JSON onto a live config: members return to their
 * construction defaults, the JSON goes over those, and a fill that fails leaves the live object
 * untouched. Most tests start from AssetValues, whose settings differ from the defaults, so a kept
 * value, a reset value and a JSON value can be told apart. The later tests add a registry of
 * converters, which changes how engine value types are read and written, and check that Serialize
 * and Fill agree.
 */
#include "persistence/configs/json_config_filler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "persistence/configs/config_fill_error.h"
#include "persistence/configs/config_value_converters.h"
#include "persistence/configs/features_config.h"
#include "tests/persistence/configs/sample_configs.h"

namespace {

using namespace Thornvale::Configs;
using ConfigsTesting::Pace;
using ConfigsTesting::SampleConfig;

// A live config as an asset would leave it: every member off its construction default.
std::unique_ptr<SampleConfig> AssetValues() {
    auto config = std::make_unique<SampleConfig>();
    config->SetName("SampleConfig");
    config->Count = 30;
    config->Speed = 9.0f;
    config->Enabled = false;
    config->Title = "asset";
    config->Mode = Pace::Fast;
    config->Multipliers = {4.0f, 5.0f, 6.0f};
    config->Steps = {1, 2, 3};
    config->Main.id = "asset-main";
    config->Main.tiers = {1, 2};
    config->Extra = {{"e1", 2, {}, "x"}};
    config->Prices = {{"gems", 9}};
    config->Offset = {7.0f, 8.0f};
    config->Mask = 64;
    config->HideFlags = "asset-flags";
    return config;
}

TEST(JsonConfigFiller, MembersTheJsonLeavesOutReturnToTheirConstructionDefaults) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    filler.Fill(R"({"Count": 12})", *config);

    // An untouched second config supplies the expected values, so the test keeps up when a default
    // in SampleConfig changes.
    const SampleConfig defaults;
    EXPECT_EQ(config->Count, 12);
    EXPECT_EQ(config->Speed, defaults.Speed);
    EXPECT_EQ(config->Enabled, defaults.Enabled);
    EXPECT_EQ(config->Title, defaults.Title);
    EXPECT_EQ(config->Mode, defaults.Mode);
    EXPECT_EQ(config->Multipliers, defaults.Multipliers);
    EXPECT_EQ(config->Steps, defaults.Steps);
    EXPECT_EQ(config->Main.id, defaults.Main.id);
    EXPECT_TRUE(config->Extra.empty());
    EXPECT_EQ(config->Prices, defaults.Prices);
    EXPECT_EQ(config->Offset, defaults.Offset);
    EXPECT_EQ(config->Mask.value(), 1);
    EXPECT_EQ(config->Name(), "SampleConfig");  // not part of the JSON
}

TEST(JsonConfigFiller, ListsAppendToTheirDefaultItemsWhileArraysAreReplaced) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    filler.Fill(R"({"Multipliers": [1.5, 2], "Steps": [5], "Main": {"tiers": [8]},
                    "Extra": [{"id": "a"}, {"id": "b", "amount": 4}]})",
                *config);
    // Multipliers starts from its default {1}, not from the asset's {4, 5, 6}, and the JSON items
    // are added behind it. Steps is a ConfigArray, so its default {10, 20} gives way to {5}.
    EXPECT_EQ(config->Multipliers, (std::vector<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_EQ(config->Steps, (std::vector<int32_t>{5}));
    // A nested record is filled in place, so its list appends too.
    EXPECT_EQ(config->Main.tiers, (std::vector<int32_t>{7, 8}));
    ASSERT_EQ(config->Extra.size(), 2u);
    EXPECT_EQ(config->Extra[0].id, "a");
    EXPECT_EQ(config->Extra[0].amount, 1);  // the element's own default
    EXPECT_EQ(config->Extra[1].amount, 4);
}

TEST(JsonConfigFiller, ListsAndArraysShrinkAndGrowToTheFilledLength) {
    JsonConfigFiller filler;
    auto config = AssetValues();  // Steps holds three, Multipliers three
    filler.Fill(R"({"Steps": [9, 8, 7, 6, 5]})", *config);
    EXPECT_EQ(config->Steps, (std::vector<int32_t>{9, 8, 7, 6, 5}));
    // This JSON doesn't name Multipliers, so its three asset items shrink to the single default
    // one.
    EXPECT_EQ(config->Multipliers, (std::vector<float>{1.0f}));
    // An empty array differs from an absent member: Steps ends up empty instead of returning to
    // {10, 20}.
    filler.Fill(R"({"Steps": []})", *config);
    EXPECT_TRUE(config->Steps.empty());
}

TEST(JsonConfigFiller, MapsTakeTheJsonEntriesOverTheirDefaultOnes) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    filler.Fill(R"({"Prices": {"coins": 2, "gold": 6}})", *config);
    // The default gold of 5 is overwritten with 6 and coins is added. The asset's gems is gone,
    // because the entries are merged into the defaults and not into the live map.
    EXPECT_EQ(config->Prices, (std::map<std::string, int32_t>{{"coins", 2}, {"gold", 6}}));
    // Each fill starts over from the defaults, so neither coins nor the gold of 6 from the
    // previous fill is left.
    filler.Fill(R"({})", *config);
    EXPECT_EQ(config->Prices, (std::map<std::string, int32_t>{{"gold", 5}}));
}

TEST(JsonConfigFiller, NamesMatchExactlyFirstThenIgnoringCase) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    // With both spellings present, the exact "Count" decides and gives 2. TITLE and mode have no
    // exact match and are found by ignoring case, which also holds for the enum text "fast".
    filler.Fill(R"({"count": 1, "Count": 2, "TITLE": "shouted", "mode": "fast"})", *config);
    EXPECT_EQ(config->Count, 2);
    EXPECT_EQ(config->Title, "shouted");
    EXPECT_EQ(config->Mode, Pace::Fast);
}

TEST(JsonConfigFiller, NameAndHideFlagsAreOutOfReachInAnyCase) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    filler.Fill(R"({"HIDEFLAGS": "remote", "Name": "Other", "Main": {"NAME": "remote", "id": "m"}})",
                *config);
    // The member is visited as "hideFlags", which the key would match if only case were ignored.
    // Being out of reach of the JSON doesn't exempt it from the reset, so "asset-flags" is gone
    // too.
    EXPECT_EQ(config->HideFlags, "asset");  // the construction default, not the JSON's
    EXPECT_EQ(config->Name(), "SampleConfig");
    // The filter applies inside nested records as well, while the id beside the hidden name is
    // filled as usual.
    EXPECT_EQ(config->Main.name, "unnamed");
    EXPECT_EQ(config->Main.id, "m");
}

TEST(JsonConfigFiller, ReferencesServicesAndNullMembersSurviveWhileStateIsReset) {
    Engine::World world;
    Engine::GameObject* archer = world.CreateGameObject("Archer");
    Engine::GameObject* tower = world.CreateGameObject("Tower");
    auto service = std::make_shared<ConfigsTesting::Service>();
    JsonConfigFiller filler;
    auto config = AssetValues();
    config->Target = archer;
    config->Targets = {tower, archer};
    config->service = service;
    config->fillsSeen = 5;

    filler.Fill(R"({"Target": "Tower", "Targets": [], "Multipliers": null, "Main": null})", *config);
    // Object references are visited, but a fill neither reads them from the JSON nor resets them,
    // so the links set on the live config stay, for lists of references too. The service stays
    // because no visit method mentions it.
    EXPECT_EQ(config->Target.Get(), archer);
    ASSERT_EQ(config->Targets.size(), 2u);
    EXPECT_EQ(config->Targets[0].Get(), tower);
    EXPECT_EQ(config->service, service);
    // A member the JSON sets to null keeps what the live config held.
    EXPECT_EQ(config->Multipliers, (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(config->Main.id, "asset-main");
    // The counter is reached through VisitState, so it returns to its default 0 although the JSON
    // doesn't name it.
    EXPECT_EQ(config->fillsSeen, 0);
}

TEST(JsonConfigFiller, TextAfterTheFirstJsonValueIsIgnored) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    // Reading ends at the brace that closes the first object. The brace inside "a } b" belongs to
    // a string and must not be taken for that end.
    filler.Fill(R"(  {"Count": 4, "Title": "a } b"} trailing "_meta": {"Type": "x"})", *config);
    EXPECT_EQ(config->Count, 4);
    EXPECT_EQ(config->Title, "a } b");
}

TEST(JsonConfigFiller, ValuesConvertAsTheSerializerConvertsThem) {
    JsonConfigFiller filler;
    auto config = AssetValues();
    // Numbers and booleans may come as strings, a number may fill a string, an enum accepts its
    // number as well as its name, and 2.0 is accepted for an integer.
    filler.Fill(
        R"({"Count": "41", "Speed": "2.5", "Enabled": "TRUE", "Title": 7, "Mode": 1, "Steps": [2.0]})",
        *config);
    EXPECT_EQ(config->Count, 41);
    EXPECT_EQ(config->Speed, 2.5f);
    EXPECT_TRUE(config->Enabled);
    EXPECT_EQ(config->Title, "7");
    EXPECT_EQ(config->Mode, Pace::Fast);
    EXPECT_EQ(config->Steps, (std::vector<int32_t>{2}));
}

TEST(JsonConfigFiller, ABadValueThrowsAndLeavesTheConfigAsItWas) {
    // The failures differ in kind: text that doesn't convert, null for a plain value, 3000000000
    // above the int32 maximum of 2147483647, 256 above the byte maximum of 255, an unknown enum
    // name, a root that is no object, JSON that is cut short or empty, and an error deep inside a
    // list element. Enabled refuses the number 1 although it takes the string "TRUE".
    const char* bad[] = {
        R"({"Count": "many"})",
        R"({"Count": null})",
        R"({"Count": 3000000000})",
        R"({"Enabled": 1})",
        R"({"Multipliers": "1,2"})",
        R"({"Main": 4})",
        R"({"Tint": {"r": 256}})",
        R"({"Mode": "Medium"})",
        R"({"Offset": null})",
        R"([1, 2])",
        R"({"Count": 1)",
        "",
        R"({"Extra": [{"amount": {}}]})",
    };
    JsonConfigFiller filler;
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        auto config = AssetValues();
        EXPECT_THROW(filler.Fill(text, *config), ConfigFillError);
        // Still 30, and not the default 3, so neither the reset nor any part of the JSON reached
        // the live config before the throw.
        EXPECT_EQ(config->Count, 30);
        EXPECT_EQ(config->Multipliers, (std::vector<float>{4.0f, 5.0f, 6.0f}));
        EXPECT_EQ(config->Tint.r, 1);
    }
}

TEST(JsonConfigFiller, AFeaturesConfigTakesOneRemoteFieldAndDefaultsForTheRest) {
    JsonConfigFiller filler;
    Thornvale::Bowfolk::FeaturesConfig features;
    features.ShopUnlockAtLevel = 20;
    features.GodsUnlockAtLevel = 9;
    filler.Fill(R"({"ShopUnlockAtLevel": 3})", features);
    EXPECT_EQ(features.ShopUnlockAtLevel, 3);
    // The live 9 doesn't survive: the JSON leaves this member out, so it takes its construction
    // default of 4.
    EXPECT_EQ(features.GodsUnlockAtLevel, 4);
}

// --- converters in fills and in the debug text

std::shared_ptr<JsonConvertersRegistry> RegistryWithConverters() {
    auto registry = std::make_shared<Configurator::ConfigsConfigurator<JsonConverter>>();
    for (auto& converter : CreateValueConverters()) registry->RegisterConverter(converter);
    return registry;
}

TEST(JsonConfigFiller, WithoutConvertersALayerMaskIsAnObjectHoldingItsMask) {
    JsonConfigFiller bare;
    auto config = AssetValues();
    bare.Fill(R"({"Mask": {"value": 5}})", *config);
    EXPECT_EQ(config->Mask.value(), 5);
    // Without a converter the mask is filled member by member, which a plain number doesn't allow.
    // The same text is accepted by the converting filler below.
    EXPECT_THROW(bare.Fill(R"({"Mask": 5})", *config), ConfigFillError);

    JsonConfigFiller converting(RegistryWithConverters());
    for (const char* text : {R"({"Mask": 5})", R"({"Mask": "5"})"}) {
        converting.Fill(text, *config);
        EXPECT_EQ(config->Mask.value(), 5) << text;
    }
    converting.Fill(R"({"Mask": null})", *config);
    // The converter turns null into mask 0, so the result is neither the live 5 nor the default 1.
    EXPECT_EQ(config->Mask.value(), 0);
}

TEST(JsonConfigFiller, ConvertersReadANewValueAndNeedEveryKey) {
    JsonConfigFiller converting(RegistryWithConverters());
    auto config = AssetValues();
    // Key order is free and the extra z is ignored, but x and y must both be there, because the
    // converter builds a whole new value and has no old one to complete it from.
    converting.Fill(R"({"Offset": {"y": 4, "x": 3, "z": 9}})", *config);
    EXPECT_EQ(config->Offset, (Engine::Vector2{3.0f, 4.0f}));
    EXPECT_THROW(converting.Fill(R"({"Offset": {"x": 3}})", *config), ConfigFillError);
    // Without a converter the serializer's member rules fill what is there.
    JsonConfigFiller bare;
    bare.Fill(R"({"Offset": {"x": 3}})", *config);
    // x comes from the JSON and y from the default {1, 2}; the 4 left by the earlier fill is not
    // used.
    EXPECT_EQ(config->Offset, (Engine::Vector2{3.0f, 2.0f}));
}

TEST(JsonConfigFiller, SerializeWritesIndentedJsonThroughTheRegisteredConverters) {
    Engine::World world;
    auto config = AssetValues();
    config->Target = world.CreateGameObject("Archer");
    config->Targets = {config->Target};
    JsonConfigFiller converting(RegistryWithConverters());
    const std::string text = converting.Serialize(*config);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["Count"], 30);
    EXPECT_EQ(json["Mask"], 64);
    EXPECT_EQ(json["Offset"], (nlohmann::json{{"x", 7.0}, {"y", 8.0}}));
    // What a fill can't set is not written either: the hidden names, at the top and in nested
    // records, and the object references.
    EXPECT_FALSE(json.contains("hideFlags"));
    EXPECT_FALSE(json.contains("Target"));
    EXPECT_FALSE(json.contains("Targets"));
    EXPECT_FALSE(json["Main"].contains("name"));
    // Parsing drops white space, so the two-space indentation has to be checked on the raw text.
    EXPECT_NE(text.find("\n  \"Count\": 30"), std::string::npos);
}

TEST(JsonConfigFiller, WhatSerializeWritesAFillReadsBackToTheSameValues) {
    JsonConfigFiller converting(RegistryWithConverters());
    ConfigsTesting::ValuesConfig values;
    values.A = {1.5f, -2.0f};
    values.B = {3, 4};
    values.C = {5, 6, 7};
    values.D = {0.1f, 0.2f, 0.3f, 0.4f};
    values.E = {0.5f, 0.25f, 1.0f, 0.75f};
    values.F = {10, 20, 30, 255};
    values.G = {0.0f, 0.7071068f, 0.0f, 0.7071068f};
    values.H = {1.0f, 2.0f, 30.0f, 40.0f};
    values.I = {1, 2, 3, 4};
    values.J = Engine::Bounds({1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f});
    values.K = {1, 2, 3, 4, 5, 6};
    values.L = 0x30;
    values.M.SetKeys({{{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f}, {{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f}}, {{0.5f, 0.25f}});
    values.N = {1.0f, 2.0f, 3.0f};
    const std::string text = converting.Serialize(values);

    ConfigsTesting::ValuesConfig copy;
    converting.Fill(text, copy);
    // Comparing the two texts covers the visited members in one step. It would miss a part that is
    // never written, since both texts would lack it alike, so some members are also compared as
    // values.
    EXPECT_EQ(converting.Serialize(copy), text);
    EXPECT_EQ(copy.J, values.J);
    EXPECT_EQ(copy.M, values.M);
    EXPECT_EQ(copy.L.value(), 0x30);
}

}  // namespace

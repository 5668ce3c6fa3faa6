/*
 * Tests the JSON converters for engine value types by filling a ValuesConfig from text and writing
 * it back. The fixture registers the converters in a registry shared with the filler, so calls to
 * Fill and Serialize go through them. Members may stand in any order and unknown ones are skipped,
 * but a missing member or a value that does not convert ends in ConfigFillError.
 */
#include "persistence/configs/config_value_converters.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "persistence/configs/config_fill_error.h"
#include "persistence/configs/json_config_filler.h"
#include "tests/persistence/configs/sample_configs.h"

namespace {

using namespace Thornvale::Configs;
using ConfigsTesting::ValuesConfig;

class ConvertersTest : public ::testing::Test {
protected:
    ConvertersTest() {
        // The filler member is built before this body runs, so it relies on seeing converters that
        // are added to the shared registry later.
        for (auto& converter : CreateValueConverters()) registry->RegisterConverter(converter);
    }
    // The ordered JSON type keeps members in the order they were written, which lets tests compare
    // dumped text exactly.
    nlohmann::ordered_json Written(ValuesConfig& config) {
        return nlohmann::ordered_json::parse(filler.Serialize(config));
    }

    std::shared_ptr<Configurator::ConfigsConfigurator<JsonConverter>> registry =
        std::make_shared<Configurator::ConfigsConfigurator<JsonConverter>>();
    JsonConfigFiller filler{registry};
};

TEST_F(ConvertersTest, ObjectsOfNamedNumbersReadInAnyMemberOrderIgnoringOthers) {
    ValuesConfig config;
    // A has y before x, a number given as text and an extra z; it still reads as (1.5, 2).
    filler.Fill(R"({"A": {"y": 2, "x": "1.5", "z": 9}, "B": {"x": 3, "y": 4}, "C": {"x": 1, "y": 2, "z": 3},
                    "D": {"x": 1, "y": 2, "z": 3, "w": 4}, "E": {"r": 0.5, "g": 1, "b": 0, "a": 1},
                    "F": {"r": 1, "g": 2, "b": 3, "a": 255}, "G": {"x": 0, "y": 0, "z": 0, "w": 1},
                    "H": {"x": 1, "y": 2, "width": 3, "height": 4}, "I": {"x": 1, "y": 2, "width": 3, "height": 4}})",
                config);
    EXPECT_EQ(config.A, (Engine::Vector2{1.5f, 2.0f}));
    EXPECT_EQ(config.B, (Engine::Vector2Int{3, 4}));
    EXPECT_EQ(config.C, (Engine::Vector3Int{1, 2, 3}));
    EXPECT_EQ(config.D, (Engine::Vector4{1, 2, 3, 4}));
    EXPECT_EQ(config.E.r, 0.5f);
    EXPECT_EQ(config.F.a, 255);
    EXPECT_EQ(config.G.w, 1.0f);
    EXPECT_EQ(config.H.height, 4.0f);
    EXPECT_EQ(config.I.width, 3);
    const auto json = Written(config);
    // Floats are written with a decimal part, and x comes first although it was read second.
    EXPECT_EQ(json["A"].dump(), R"({"x":1.5,"y":2.0})");
    EXPECT_EQ(json["H"].dump(), R"({"x":1.0,"y":2.0,"width":3.0,"height":4.0})");
}

TEST_F(ConvertersTest, ABoxIsWrittenWithItsFullSizeAndReadBackToItsExtents) {
    ValuesConfig config;
    // The second argument is the full size. A size of 1 is written as 1 and gives extents of 0.5
    // when read back; writing the extents as the size would halve the box on each round trip.
    config.J = Engine::Bounds({1.0f, 2.0f, 3.0f}, {1.0f, 1.0f, 1.0f});
    const auto json = Written(config);
    EXPECT_EQ(json["J"].dump(), R"({"center":{"x":1.0,"y":2.0,"z":3.0},"size":{"x":1.0,"y":1.0,"z":1.0}})");
    ValuesConfig copy;
    filler.Fill(nlohmann::ordered_json{{"J", json["J"]}}.dump(), copy);
    EXPECT_EQ(copy.J.extents(), (Engine::Vector3{0.5f, 0.5f, 0.5f}));
    // The integer box uses position where the float box uses center.
    filler.Fill(R"({"K": {"position": {"x": 1, "y": 2, "z": 3}, "size": {"x": 4, "y": 5, "z": 6}}})", copy);
    EXPECT_EQ(copy.K, (Engine::BoundsInt{1, 2, 3, 4, 5, 6}));
}

TEST_F(ConvertersTest, ALayerMaskIsABareInteger) {
    ValuesConfig config;
    for (const char* text : {R"({"L": 5})", R"({"L": "5"})"}) {
        filler.Fill(text, config);
        EXPECT_EQ(config.L.value(), 5) << text;
    }
    // Null resets the mask from 5 to 0, whereas null for a vector member is an error, as the list
    // of bad texts below shows.
    filler.Fill(R"({"L": null})", config);
    EXPECT_EQ(config.L.value(), 0);
    config.L = 12;
    EXPECT_EQ(Written(config)["L"], 12);
}

TEST_F(ConvertersTest, AGradientHasExactlyTheKeysRead) {
    ValuesConfig config;
    filler.Fill(R"({"M": {"alphaKeys": [{"alpha": 0.5, "time": 0}],
                          "colorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0},
                                        {"color": {"r": 0, "g": 0, "b": 1, "a": 1}, "time": 1}]}})",
                config);
    ASSERT_EQ(config.M.alphaKeys().size(), 1u);
    EXPECT_EQ(config.M.alphaKeys()[0].alpha, 0.5f);
    ASSERT_EQ(config.M.colorKeys().size(), 2u);
    EXPECT_EQ(config.M.colorKeys()[1].color.b, 1.0f);
    const auto json = Written(config);
    EXPECT_EQ(json["M"]["colorKeys"].size(), 2u);
    // The gradient is written with its key lists and no mode member.
    EXPECT_FALSE(json["M"].contains("mode"));
}

TEST_F(ConvertersTest, MissingKeysAndValuesThatDoNotConvertFailTheRead) {
    // Covers missing members, an array or null in the wrong place, and words instead of numbers.
    // The colour channels 256 and -1 lie just outside the range 0 to 255 and must fail, not wrap
    // around.
    const char* bad[] = {
        R"({"A": {"x": 1}})",
        R"({"A": [1, 2]})",
        R"({"A": {"x": "one", "y": 2}})",
        R"({"B": {"x": null, "y": 2}})",
        R"({"F": {"r": 256, "g": 0, "b": 0, "a": 0}})",
        R"({"F": {"r": -1, "g": 0, "b": 0, "a": 0}})",
        R"({"J": {"center": {"x": 1}}})",
        R"({"K": {"position": {"x": 1, "y": 2}, "size": {"x": 1, "y": 1, "z": 1}}})",
        R"({"L": "five"})",
        R"({"M": {"alphaKeys": [{"alpha": 1}], "colorKeys": []}})",
        R"({"M": {"alphaKeys": []}})",
    };
    for (const char* text : bad) {
        // A fresh config for each text, so nothing filled in by one case can influence the next.
        ValuesConfig config;
        EXPECT_THROW(filler.Fill(text, config), ConfigFillError) << text;
    }
}

}  // namespace

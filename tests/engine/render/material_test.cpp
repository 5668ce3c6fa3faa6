/*
 * Covers a material's named properties, its render queue, the lit or unlit choice by shader name,
 * and its data form. Colours, floats, ints and textures are set and read by property name, while
 * the main colour, main texture and emission can also be reached through members of their own. The
 * data test reads JSON through Visit, then writes, reads and writes again to show that nothing is
 * lost on the way.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"

namespace {

using Engine::Color;
using Engine::Material;

TEST(MaterialTest, NamedPropertiesReadBackAndUnsetOnesHaveTheirDefaults) {
    Material m("Banner");
    EXPECT_EQ(m.color(), Color::white());
    // The main colour counts as present from the start, whereas the emission colour does not,
    // though reading it still gives a usable default.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::clear());
    m.SetColor("_EmissionColor", Color::red());
    // The overload without a name writes the main colour, read back below as _Color.
    m.SetColor(Color(0, 0, 1, 1));
    m.SetFloat("_Glossiness", 0.25f);
    m.SetMainTexture("Flag");
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::red());
    EXPECT_EQ(m.GetColor("_Color"), Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.GetTexture("_MainTex"), "Flag");
    m.SetMainTexture("");
    EXPECT_FALSE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_StencilRef"));
    EXPECT_EQ(m.GetInt("_StencilRef"), 0);
    m.SetInt("_StencilRef", 3);
    // Setting a name again replaces its value and does not add a second entry.
    m.SetInt("_StencilRef", 4);
    EXPECT_TRUE(m.HasProperty("_StencilRef"));
    EXPECT_EQ(m.GetInt("_StencilRef"), 4);
    // Names are per kind: an int does not answer for a float of the same name.
    EXPECT_FLOAT_EQ(m.GetFloat("_StencilRef"), 0.0f);
}

TEST(MaterialTest, TheQueueFollowsTheColoursAlphaUnlessSet) {
    Material m;
    EXPECT_FALSE(m.transparent());
    // An alpha below 1 is enough to move the material to the transparent queue while no queue has
    // been set.
    m.SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(m.renderQueue(), Material::kTransparentQueue);
    // An explicit queue wins over the alpha, which is still 0.5 here.
    m.SetRenderQueue(Material::kGeometryQueue);
    EXPECT_FALSE(m.transparent());
}

TEST(MaterialTest, UnlitShadersByName) {
    // Unlit/, Sprites/ and UI/ shaders count as unlit, the other two as lit. The shader name is
    // printed on failure to tell which row broke.
    for (const auto& [shader, unlit] : std::vector<std::pair<std::string, bool>>{{"Standard", false},
                                                                                 {"Unlit/Color", true},
                                                                                 {"Sprites/Default", true},
                                                                                 {"UI/Default", true},
                                                                                 {"Legacy/Diffuse", false}})
        EXPECT_EQ(Material("m", shader).unlit(), unlit) << shader;
}

TEST(MaterialTest, DataSetsTheMainColourTextureAndEmissionByTheirOwnMembers) {
    const auto doc = Engine::Json::parse(R"({"name": "Stone", "shader": "Standard",
        "color": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}, "mainTexture": "Stone",
        "emission": {"r": 0, "g": 0.2, "b": 0, "a": 1},
        "colors": {"_RimColor": {"r": 1, "g": 1, "b": 0, "a": 1}}, "floats": {"_Metallic": 0.1},
        "ints": {"_ZWrite": 1, "_Cull": 2}})");
    Material m;
    Engine::JsonReader reader(doc);
    m.Visit(reader);
    EXPECT_EQ(m.name(), "Stone");
    EXPECT_EQ(m.color(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.mainTexture(), "Stone");
    // The emission member of the data ends up under the same property name that code uses to read
    // it.
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0, 0.2f, 0, 1));
    EXPECT_EQ(m.GetColor("_RimColor"), Color(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Metallic"), 0.1f);
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    EXPECT_EQ(m.GetInt("_Cull"), 2);

    // Comparing the two written texts catches whatever reading dropped or changed. A value that
    // writing left out would be absent from both, so the int is also checked on the material
    // itself.
    Engine::JsonWriter first;
    m.Visit(first);
    Material again;
    Engine::JsonReader back(first.document());
    again.Visit(back);
    Engine::JsonWriter second;
    again.Visit(second);
    EXPECT_EQ(first.Dump(), second.Dump());
    EXPECT_EQ(again.GetInt("_Cull"), 2);
}

}  // namespace

/*
 * Looks up colours and floats first in a material, then in the values shared by a world, then in
 * the material's defaults. One material sets its own values and one sets none, so the same names
 * give different answers.
 */
#include "engine/render/shader_globals.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::ShaderGlobals;

TEST(ShaderGlobals, AMaterialSeesTheSharedValueUnlessItSetsItsOwn) {
    Engine::World world;
    auto& globals = world.GetOrCreateSystem<ShaderGlobals>();
    globals.SetColor("_FogColor", Color(0.1f, 0.2f, 0.3f, 1.0f));
    globals.SetFloat("_FogDepth", 40.0f);
    globals.SetFloat("_FogDepth", 55.0f);  // a later frame overwrites

    Material plain;
    Material own;
    own.SetColor("_FogColor", Color(1.0f, 0.0f, 0.0f, 1.0f));
    own.SetFloat("_FogDepth", 3.0f);

    EXPECT_EQ(globals.ColorFor(plain, "_FogColor"), Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(globals.FloatFor(plain, "_FogDepth"), 55.0f);
    EXPECT_EQ(globals.ColorFor(own, "_FogColor"), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(globals.FloatFor(own, "_FogDepth"), 3.0f);
    // Nobody set these: the material's own defaults ("_Color" is white).
    EXPECT_EQ(globals.ColorFor(plain, "_Color"), Color::white());
    EXPECT_EQ(globals.FloatFor(plain, "_Nothing"), 0.0f);
    // The lookup through a material gives a default for an unset name; Find tells unset apart from
    // zero by returning nothing.
    EXPECT_FALSE(globals.FindColor("_Nothing").has_value());
    // Setting the depth twice made one entry, and asking for unset names added none.
    EXPECT_EQ(globals.colors().size(), 1u);
    EXPECT_EQ(globals.floats().size(), 1u);
    // One world's values are its own.
    Engine::World other;
    EXPECT_FALSE(other.GetOrCreateSystem<ShaderGlobals>().FindFloat("_FogDepth").has_value());
}

}  // namespace

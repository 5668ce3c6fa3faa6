/*
 * Checks that arrow settings end up usable whatever numbers they are given, and that each repair
 * is logged. The library tests write JSON into a temporary asset folder, make it the root of the
 * world's AssetStore and then ask the library for the settings by path. One test skips the library
 * and calls Validate on settings filled in by code. The log capture has to exist before the
 * settings are loaded or validated, because the tests count the messages that step writes.
 */
#include "battle/units/projectiles/arrow_settings_library.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "battle/units/projectiles/arrow_settings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_material.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

// One asset text with the length and force expected after loading, and whether loading logs an
// error.
struct BadCase {
    const char* name;
    const char* json;
    float length;
    float force;
    bool error;
};

class ArrowSettingsInput : public testing::TestWithParam<BadCase> {};

TEST_P(ArrowSettingsInput, UnusableNumbersGiveOneErrorNamingTheAssetAndTheDefaults) {
    TestSupport::TempAssetDir dir;
    Engine::World world;
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
    dir.Write("Projectiles/Test.json", GetParam().json);
    Engine::LogCapture log;
    auto settings = world.GetOrCreateSystem<Bowfolk::ArrowSettingsLibrary>().Settings("Projectiles/Test");
    // Bad numbers still give a settings object, never null.
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->arrowLength, GetParam().length);
    EXPECT_FLOAT_EQ(settings->hitForce, GetParam().force);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), GetParam().error ? 1u : 0u);
    if (GetParam().error) {
        // The quotes are part of the expected text, so the message must name the asset by its full
        // path.
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Projectiles/Test'"));
    }
}

// ZeroLength keeps its valid force of 4, so only the bad field is replaced. NegativeLength leaves
// the force out, so its 10 is the default.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowSettingsInput,
    testing::Values(BadCase{"Good", R"({"arrowLength": 2, "hitForce": 4})", 2.0f, 4.0f, false},
                    BadCase{"ZeroLength", R"({"arrowLength": 0, "hitForce": 4})", 1.0f, 4.0f, true},
                    BadCase{"NegativeLength", R"({"arrowLength": -3})", 1.0f, 10.0f, true}),
    [](const testing::TestParamInfo<BadCase>& p) { return p.param.name; });

// Numbers too large for a float never reach the settings (the reader keeps the defaults), but
// values set in code can still be non-finite.
TEST(ArrowSettings, NonFiniteValuesFallBackToTheDefaultsWithOneError) {
    Bowfolk::ArrowSettings settings;
    // No library loads these settings, so the name that the error reports is set by hand.
    settings.name = "Projectiles/Coded";
    settings.arrowLength = std::numeric_limits<float>::infinity();
    settings.torqueRange = std::numeric_limits<float>::quiet_NaN();
    Engine::LogCapture log;
    settings.Validate();
    EXPECT_FLOAT_EQ(settings.arrowLength, 1.0f);
    EXPECT_FLOAT_EQ(settings.torqueRange, 45.0f);
    // Two fields are bad, yet they share a single error.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "'Projectiles/Coded'"));
}

TEST(ArrowSettings, AMaterialNamedTwiceKeepsItsFirstRuleAndWarns) {
    TestSupport::TempAssetDir dir;
    Engine::World world;
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
    dir.Write("PhysicsMaterials/Stone.json", R"({"dynamicFriction": 0.8})");
    dir.Write("Projectiles/Test.json", R"({"interactions": [
        {"arrowInteractions": "PierceAndAttach", "material": "PhysicsMaterials/Stone"},
        {"arrowInteractions": "Bounce", "material": "PhysicsMaterials/Stone"}]})");
    Engine::LogCapture log;
    auto settings = world.GetOrCreateSystem<Bowfolk::ArrowSettingsLibrary>().Settings("Projectiles/Test");
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->interactions.size(), 1u);
    // The first rule wins, so the later Bounce for the same stone is dropped instead of
    // overwriting it.
    EXPECT_EQ(settings->interactions[0].arrowInteractions, Bowfolk::ArrowInteractions::PierceAndAttach);
    ASSERT_NE(settings->interactions[0].material, nullptr);
    // Reading the friction back through the rule shows that the material's path was resolved to
    // the loaded asset.
    EXPECT_FLOAT_EQ(settings->interactions[0].material->dynamicFriction(), 0.8f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace

/*
 * Checks that the game settings stay usable whatever an asset stores. Properties clamp raw fields
 * when they are read, while pull distances and gravity are worked out from the attached world at
 * each call. One Visit method serves both directions: with a JsonReader it fills the fields,
 * accepting older names, and with a JsonWriter it emits the current names.
 */
#include "slingshot/gameplay/slingshot_game_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"

namespace {

using SlingshotGame::SlingshotGameSettings;

// Members absent from the text keep the defaults of a newly constructed object, so a test can name
// just the fields it is about.
SlingshotGameSettings Read(const char* text) {
    SlingshotGameSettings settings;
    const Engine::Json document = Engine::Json::parse(text);
    Engine::JsonReader reader(document);
    settings.Visit(reader);
    return settings;
}

// A badly edited asset still behaves: each row stores values and reads one property.
struct ClampCase {
    const char* name;
    // The edit writes raw fields and the read goes through a property, so the clamp in between is
    // what gets tested. Integer properties are cast to float so that one signature fits every row.
    std::function<void(SlingshotGameSettings&)> edit;
    std::function<float(const SlingshotGameSettings&)> read;
    float expected;
};

TEST(SlingshotGameSettings, PropertiesClampWhatTheAssetStores) {
    // Rows that set a single field rely on the defaults of the others: a reference angle of 80 is
    // cut to the default maximum of 65, and -30 is raised to the default minimum of -10.
    const ClampCase cases[] = {
        {"reference angle above the maximum", [](auto& s) { s.referenceLaunchAngle = 80; },
         [](const auto& s) { return s.ReferenceLaunchAngle(); }, 65},
        {"reference angle below the minimum", [](auto& s) { s.referenceLaunchAngle = -30; },
         [](const auto& s) { return s.ReferenceLaunchAngle(); }, -10},
        {"crossed angles: the maximum is the minimum",
         [](auto& s) {
             // When the limits cross, the minimum wins: a maximum of 10 is read as 20.
             s.minLaunchAngle = 20;
             s.maxLaunchAngle = 10;
         },
         [](const auto& s) { return s.MaxLaunchAngle(); }, 20},
        {"crossed angles: the reference is the minimum",
         [](auto& s) {
             // The range has collapsed to 20..20, so the default reference angle of 40 comes out
             // as 20.
             s.minLaunchAngle = 20;
             s.maxLaunchAngle = 10;
         },
         [](const auto& s) { return s.ReferenceLaunchAngle(); }, 20},
        {"ragdoll time no shorter than settling",
         [](auto& s) {
             // Settling needs 5 + 4 = 9 s, so a stored maximum of 8 is raised to 9; otherwise the
             // time could run out before the ragdoll counts as settled.
             s.ragdollSettleDelay = 5;
             s.ragdollStillDuration = 4;
             s.ragdollMaxDuration = 8;
         },
         [](const auto& s) { return s.RagdollMaxDuration(); }, 9},
        {"flight time multiplier floor", [](auto& s) { s.flightTimeMultiplier = 0; },
         [](const auto& s) { return s.FlightTimeMultiplier(); }, 0.1f},
        {"final speed multiplier floor", [](auto& s) { s.finalFlightSpeedMultiplier = 0; },
         [](const auto& s) { return s.FinalFlightSpeedMultiplier(); }, 0.05f},
        {"slide slope ceiling", [](auto& s) { s.slideMaxSlope = 120; },
         [](const auto& s) { return s.SlideMaxSlope(); }, 80},
        {"camera flight distance no shorter than the aim's minimum",
         [](auto& s) {
             // The aim's minimum of 40 overrides the smaller flight maximum of 30, so the flight's
             // limit never falls below the distance the aim may start from.
             s.cameraAimMinDistance = 40;
             s.cameraFlightMaxDistance = 30;
         },
         [](const auto& s) { return s.CameraFlightMaxDistance(); }, 40},
        {"offer attempt 0 is the first", [](auto& s) { s.noAdsOfferFirstAttempt = 0; },
         [](const auto& s) { return static_cast<float>(s.NoAdsOfferFirstAttempt()); }, 1},
        {"offer attempt 1 is the first", [](auto& s) { s.noAdsOfferFirstAttempt = 1; },
         [](const auto& s) { return static_cast<float>(s.NoAdsOfferFirstAttempt()); }, 1},
        {"offer attempt 2 stays", [](auto& s) { s.noAdsOfferFirstAttempt = 2; },
         [](const auto& s) { return static_cast<float>(s.NoAdsOfferFirstAttempt()); }, 2},
        {"negative free roulette claims", [](auto& s) { s.freeRouletteAttempts = -3; },
         [](const auto& s) { return static_cast<float>(s.FreeRouletteAttempts()); }, 0},
    };
    for (const ClampCase& c : cases) {
        // A new object for each row keeps one row's edits from reaching the next.
        SlingshotGameSettings settings;
        c.edit(settings);
        EXPECT_FLOAT_EQ(c.read(settings), c.expected) << c.name;
    }
}

// The screen and gravity are asked on every read, so a resize or a new gravity shows at once.
TEST(SlingshotGameSettings, ScreenAndGravityPropertiesFollowTheWorld) {
    Engine::World world;
    SlingshotGameSettings settings;
    // The world is declared before the settings, so the pointer given here stays valid for as long
    // as they exist.
    settings.UseWorld(&world);
    Engine::Input& input = world.GetOrCreateSystem<Engine::Input>();
    input.SetScreenSize(1080, 1920);
    // The pull limit is half the screen's width: 1080 gives 540, and 1920 after the resize below
    // gives 960, although the height is then the shorter side.
    EXPECT_FLOAT_EQ(settings.MaxScreenPullDistance(), 540);
    EXPECT_FLOAT_EQ(settings.FlightControlScreenDistance(), 288);
    // This fraction comes to less than one pixel on either side of the screen, so the floor of 1
    // applies and the distance never reaches zero.
    settings.flightControlScreenDistanceNormalized = 0.0001f;
    EXPECT_FLOAT_EQ(settings.FlightControlScreenDistance(), 1);

    input.SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(settings.MaxScreenPullDistance(), 960);

    world.GetOrCreateSystem<Engine::PhysicsWorld>().SetGravity({0.0f, -5.0f, 0.0f});
    // The multiplier scales the world's gravity: -5 * 2 = -10.
    settings.gravityMultiplier = 2.0f;
    EXPECT_FLOAT_EQ(settings.Gravity().y, -10.0f);
}

TEST(SlingshotGameSettings, OlderAssetsNamesLoadIntoTheRenamedFields) {
    const SlingshotGameSettings old = Read(
        R"({"minPullNormalized": 0.2, "minShotPullNormalized": 0.3, "flightControlSlowdownThreshold": 0.4})");
    EXPECT_FLOAT_EQ(old.MinPreviewPullNormalized(), 0.2f);
    EXPECT_FLOAT_EQ(old.MinShotPowerNormalized(), 0.3f);
    EXPECT_FLOAT_EQ(old.FlightControlActivationThreshold(), 0.4f);

    // Written back, only the new names appear.
    Engine::JsonWriter writer;
    // The loaded object is const, so a mutable copy is visited by the writer.
    SlingshotGameSettings copy = old;
    copy.Visit(writer);
    const Engine::Json& written = writer.document();
    for (const char* oldName :
         {"minPullNormalized", "minShotPullNormalized", "flightControlSlowdownThreshold"})
        EXPECT_FALSE(written.contains(oldName)) << oldName;
    // The value read under the old name survives the round trip under the new one.
    EXPECT_FLOAT_EQ(written.at("minPreviewPullNormalized").get<float>(), 0.2f);
}

TEST(SlingshotGameSettings, WithBothNamesTheNewOneWinsAfterAWarning) {
    // The capture has to exist before Read runs, because the warning is logged while the asset is
    // being loaded.
    Engine::LogCapture log;
    const SlingshotGameSettings both = Read(R"({"minPullNormalized": 0.2, "minPreviewPullNormalized": 0.6})");
    // The old name comes first in the text and still loses, 0.6 over 0.2.
    EXPECT_FLOAT_EQ(both.MinPreviewPullNormalized(), 0.6f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[SlingshotGameSettings] Both 'minPreviewPullNormalized' and its old name "
                             "'minPullNormalized' are set; 'minPreviewPullNormalized' is used"));
    // An exact count of one means that the old name is recognised even when its value is ignored.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u) << "no unknown-member warning for the old name";
}

TEST(SlingshotGameSettings, AFreshAssetHoldsTheTablesDefaults) {
    // Nothing is read into this object and no world is attached, so the values below are purely
    // those of construction.
    const SlingshotGameSettings fresh;
    EXPECT_FLOAT_EQ(fresh.MinShotPowerNormalized(), 0.05f);
    EXPECT_FLOAT_EQ(fresh.ReferenceDistance(), 100);
    // Other tests depend on these defaults too; the crossed-angles row, for one, starts from this
    // 40. Changing a default can therefore alter what those rows prove.
    EXPECT_FLOAT_EQ(fresh.ReferenceLaunchAngle(), 40);
    EXPECT_EQ(fresh.TrajectoryPointsCount(), 30);
    EXPECT_EQ(fresh.CollisionMask().value(), Engine::LayerMask::AllLayers);
    EXPECT_FLOAT_EQ(fresh.TrajectoryScaleCurve().Evaluate(0.25f), 0.75f);
    // Getting exactly -9.81 also shows that the default gravity multiplier leaves gravity
    // unscaled.
    EXPECT_FLOAT_EQ(fresh.Gravity().y, -9.81f) << "without a world, the standard gravity";
}

}  // namespace

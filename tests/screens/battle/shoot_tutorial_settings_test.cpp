// The shooting tutorial's settings: which stage a level teaches, from the list and the ability
// unlock levels, and what loading the asset makes of its values.
#include "screens/contracts/shoot_tutorial_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "persistence/game_configs/abilities_config.h"

namespace {

using Stage = Bowfolk::ShootTutorialStage;

Bowfolk::ShootTutorialSettings Settings(std::vector<Bowfolk::ShootTutorialInfo> entries) {
    Bowfolk::ShootTutorialSettings settings;
    settings.tutorialsInfo = std::move(entries);
    return settings;
}

// Lessons without an ability run on their entry's level; an ability lesson runs on the level its
// ability unlocks at, whatever its entry says; a level nothing teaches answers false and Off.
TEST(ShootTutorialSettings, ALevelGetsTheStageOfTheFirstEntryThatRunsOnIt) {
    Thornvale::Bowfolk::AbilitiesConfig config;  // bomb 1, doubling arrows 2, army 3
    Thornvale::Bowfolk::AbilitiesConfig later;
    later.BombAbilityLevel = 6;
    later.ArmyAbilityLevel = 1;
    const Bowfolk::ShootTutorialSettings settings = Settings({{0, Stage::Aim},
                                                              {7, Stage::BombAbility},
                                                              {9, Stage::DoubleArrowAbility},
                                                              {5, Stage::AimWithTrajectory},
                                                              {0, Stage::ArmyAbility}});
    const struct {
        const Thornvale::Bowfolk::AbilitiesConfig* config;
        int level;
        bool found;
        Stage stage;
    } cases[] = {
        {&config, 0, true, Stage::Aim},
        {&config, 1, true, Stage::BombAbility},
        {&config, 2, true, Stage::DoubleArrowAbility},
        {&config, 3, true, Stage::ArmyAbility},
        {&config, 4, false, Stage::Off},
        {&config, 5, true, Stage::AimWithTrajectory},
        {&config, 7, false, Stage::Off},
        {&config, 9, false, Stage::Off},
        {&later, 1, true, Stage::ArmyAbility},
        {&later, 3, false, Stage::Off},
        {&later, 6, true, Stage::BombAbility},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Stage stage = Stage::Aim;
        EXPECT_EQ(settings.CheckOnTutorialLevel(*c.config, c.level, stage), c.found);
        EXPECT_EQ(stage, c.stage);
    }
    EXPECT_EQ(Bowfolk::ShootTutorialSettings::CheckAbilitiesLevel(config, {8, Stage::Off}), 8);
    EXPECT_EQ(Bowfolk::ShootTutorialSettings::CheckAbilitiesLevel(later, {8, Stage::BombAbility}), 6);
}

// Bad lists: a stage the game does not know is left out with one error and the entries after it
// still count; two entries on one level keep the first, with a warning.
TEST(ShootTutorialSettings, UnknownStagesAreLeftOutAndTheFirstOfTwoEntriesOnALevelWins) {
    Thornvale::Bowfolk::AbilitiesConfig config;
    const struct {
        const char* name;
        std::vector<Bowfolk::ShootTutorialInfo> entries;
        int level;
        bool found;
        Stage stage;
        size_t errors, warnings;
    } cases[] = {
        {"an unknown stage on the level",
         {{2, static_cast<Stage>(9)}, {2, Stage::Aim}},
         2,
         true,
         Stage::Aim,
         1,
         0},
        {"an unknown stage elsewhere",
         {{4, static_cast<Stage>(-1)}, {2, Stage::Aim}},
         2,
         true,
         Stage::Aim,
         1,
         0},
        {"two plain entries", {{4, Stage::Aim}, {4, Stage::AimWithTrajectory}}, 4, true, Stage::Aim, 0, 1},
        {"an ability lesson on a taken level",
         {{1, Stage::AimWithTrajectory}, {5, Stage::BombAbility}},
         1,
         true,
         Stage::AimWithTrajectory,
         0,
         1},
        {"no clash on another level",
         {{4, Stage::Aim}, {4, Stage::AimWithTrajectory}},
         0,
         false,
         Stage::Off,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        Stage stage = Stage::Off;
        EXPECT_EQ(Settings(c.entries).CheckOnTutorialLevel(config, c.level, stage), c.found);
        EXPECT_EQ(stage, c.stage);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

// The shipped asset's shape: stages by name, the snap ranges' defaults when left out, and a
// negative range taken as 0 with a warning.
TEST(ShootTutorialSettings, LoadingReadsStagesByNameAndKeepsTheRangesAtOrAboveZero) {
    const struct {
        const char* json;
        float angle, power;
        size_t warnings;
    } cases[] = {
        {R"({"tutorialsInfo": [{"Level": 0, "Stage": "Aim"}, {"Level": 1, "Stage": "BombAbility"}]})", 15, 10,
         0},
        {R"({"tutorialsInfo": [{"Level": 0, "Stage": "Aim"}, {"Level": 1, "Stage": "BombAbility"}],
             "SnapAngleRange": 4, "SnapPowerRange": 0})",
         4, 0, 0},
        {R"({"tutorialsInfo": [{"Level": 0, "Stage": "Aim"}, {"Level": 1, "Stage": "BombAbility"}],
             "SnapAngleRange": -3, "SnapPowerRange": -0.5})",
         0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Engine::LogCapture log;
        Bowfolk::ShootTutorialSettings settings;
        const Engine::Json document = Engine::Json::parse(c.json);
        Engine::JsonReader reader(document);
        settings.Visit(reader);
        ASSERT_EQ(settings.tutorialsInfo.size(), 2u);
        EXPECT_EQ(settings.tutorialsInfo[1].Level, 1);
        EXPECT_EQ(settings.tutorialsInfo[1].Stage, Stage::BombAbility);
        EXPECT_FLOAT_EQ(settings.SnapAngleRange, c.angle);
        EXPECT_FLOAT_EQ(settings.SnapPowerRange, c.power);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

}  // namespace

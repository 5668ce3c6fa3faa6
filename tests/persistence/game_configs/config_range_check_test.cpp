/*
 * Checks that numbers outside their range are put back to a default, with one warning that names
 * the field, the bad value and the replacement. For applied configs the check runs inside
 * MarkApplied; the projectile pool settings run it while reading JSON. The tests spoil fields,
 * trigger the check, and compare both the repaired values and the exact log lines.
 */
#include "persistence/game_configs/config_range_check.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/serialization/json_reader.h"
#include "persistence/game_configs/abilities_settings_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_configs/levels_config.h"
#include "persistence/game_configs/projectile_pool_settings.h"

namespace {

using Thornvale::Bowfolk::BalanceConfig;

TEST(ConfigRangeCheck, AnOutOfRangeValueOfAnAppliedConfigTakesItsDefaultWithOneLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case pairs a way to spoil one field with a test of its repair and the full warning. The
    // NaN case matters because NaN compares false with every number, so a plain "less than the
    // limit" check would let it pass.
    const struct {
        std::function<void(BalanceConfig&)> spoil;
        std::function<bool(const BalanceConfig&)> restored;
        const char* line;
    } cases[] = {
        {[](BalanceConfig& c) { c.EnemyProjectileSpeed = -1.0f; },
         [](const BalanceConfig& c) { return c.EnemyProjectileSpeed == 2.0f; },
         "[Configs] BalanceConfig.EnemyProjectileSpeed = -1 is out of range; using 2"},
        {[](BalanceConfig& c) { c.PlayerProjectileSpeed = 0.0f; },
         [](const BalanceConfig& c) { return c.PlayerProjectileSpeed == 2.0f; },
         "[Configs] BalanceConfig.PlayerProjectileSpeed = 0 is out of range; using 2"},
        {[nan](BalanceConfig& c) { c.gearMultiplier = nan; },
         [](const BalanceConfig& c) { return c.gearMultiplier == 1.3f; },
         "[Configs] BalanceConfig.gearMultiplier = nan is out of range; using 1.3"},
        {[](BalanceConfig& c) { c.EnemyPowerModifier = -0.5f; },
         [](const BalanceConfig& c) { return c.EnemyPowerModifier == 1.1f; },
         "[Configs] BalanceConfig.EnemyPowerModifier = -0.5 is out of range; using 1.1"},
        {[](BalanceConfig& c) { c.InitialUnitsCountBoost = -3; },
         [](const BalanceConfig& c) { return c.InitialUnitsCountBoost == 9; },
         "[Configs] BalanceConfig.InitialUnitsCountBoost = -3 is out of range; using 9"},
        {[](BalanceConfig& c) { c.SetShootExtraPower(-10.0f); },
         [](const BalanceConfig& c) { return c.ShootExtraPower() == 0.0f; },
         "[Configs] BalanceConfig.ShootExtraPower = -10 is out of range; using 0"},
        {[](BalanceConfig& c) {
             // Only the bad element is replaced, with 0, and the good 1 before it stays; the list
             // is not reset as a whole.
             c.GodsLevelRewardValues = {1.0f, INFINITY};
         },
         [](const BalanceConfig& c) {
             return c.GodsLevelRewardValues == std::vector<float>{1.0f, 0.0f};
         },
         "[Configs] BalanceConfig.GodsLevelRewardValues[1] = inf is out of range; using 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new config per case, so an earlier spoiled field cannot add a second warning.
        BalanceConfig config;
        c.spoil(config);
        // The capture has to exist before MarkApplied, which is where the warning is written.
        Engine::LogCapture log;
        config.MarkApplied();
        EXPECT_TRUE(config.Applied());
        EXPECT_TRUE(c.restored(config));
        // Compares the whole list of warnings, so an extra line fails as surely as a missing one.
        EXPECT_EQ(log.Lines(Engine::LogLevel::Warning), std::vector<std::string>{c.line});
    }
    // Values in range pass without a word, zero included where zero is allowed.
    BalanceConfig fine;
    // Zero is fine for these two fields, unlike for PlayerProjectileSpeed in the cases above,
    // where it is out of range.
    fine.GemsForLevel = 0;
    fine.EnemyPowerModifier = 0.0f;
    Engine::LogCapture log;
    fine.MarkApplied();
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(fine.GemsForLevel, 0);
}

TEST(ConfigRangeCheck, EachLevelTemplateIsCheckedUnderItsPlaceInTheList) {
    Bowfolk::Levels::Configs::LevelsConfig2 config;
    // Element 0 keeps its defaults and must cause no line, while the indexes in the expected text
    // show that the others are reported under their own place.
    config.LevelTemplates.resize(3);
    config.LevelTemplates[1].levelDifficulty = -2.0f;
    config.LevelTemplates[2].playerBarrageRange.y = -1.0f;
    config.LevelTemplates[2].maxHeight = -1;
    config.LevelTemplates[2].enemyCastleRandX = std::numeric_limits<float>::infinity();
    Engine::LogCapture log;
    config.MarkApplied();
    // The lines follow the order in which the config checks its fields, not the order of the
    // assignments above: maxHeight was spoiled after playerBarrageRange.y but is reported before
    // it.
    EXPECT_EQ(
        log.Lines(Engine::LogLevel::Warning),
        (std::vector<std::string>{
            "[Configs] LevelsConfig2.LevelTemplates[1].levelDifficulty = -2 is out of range; using 1",
            "[Configs] LevelsConfig2.LevelTemplates[2].maxHeight = -1 is out of range; using 4",
            "[Configs] LevelsConfig2.LevelTemplates[2].playerBarrageRange.y = -1 is out of range; using 10",
            "[Configs] LevelsConfig2.LevelTemplates[2].enemyCastleRandX = inf is out of range; using 10"}));
    EXPECT_EQ(config.LevelTemplates[1].levelDifficulty, 1.0f);
    EXPECT_EQ(config.LevelTemplates[2].maxHeight, 4);
    EXPECT_EQ(config.LevelTemplates[2].playerBarrageRange.y, 10.0f);
    EXPECT_TRUE(config.Applied());
}

TEST(ConfigRangeCheck, AbilityCountsAndPoolLimitsBelowZeroTakeTheirDefaults) {
    Abilities::AbilitiesSettingsConfig abilities;
    abilities.MaxAbilitiesCountInTurn = -1;
    // One capture covers both halves of the test, so the final list holds the abilities line first
    // and the pool line second.
    Engine::LogCapture log;
    abilities.MarkApplied();
    EXPECT_EQ(abilities.MaxAbilitiesCountInTurn, 3);

    Bowfolk::Settings::ProjectilePoolSettings pool;
    const Engine::Json deployed = Engine::Json::parse(R"({"MaxPerType": -5, "MaxTotal": 40})");
    Engine::JsonReader reader(deployed);
    // The pool settings are not marked as applied; the visit with the reader both loads the values
    // and corrects them.
    pool.Visit(reader);
    EXPECT_EQ(pool.MaxPerType(), 30);
    // The valid neighbour keeps its deployed 40, so one bad field does not discard the rest of the
    // object.
    EXPECT_EQ(pool.MaxTotal(), 40);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Configs] AbilitiesSettingsConfig.MaxAbilitiesCountInTurn = -1 is out of range; using 3",
                  "[Configs] ProjectilePoolSettings.MaxPerType = -5 is out of range; using 30"}));
}

}  // namespace

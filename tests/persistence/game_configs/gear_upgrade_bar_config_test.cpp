// The gear bar's tiers once applied: a tier that asks for fewer than one upgrade would level the
// bar on every gear upgrade, so it counts as one, with a warning naming the entry.
#include "persistence/game_configs/gear_upgrade_bar_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

using Bowfolk::GearUpgradeBarConfig;

struct EntryCase {
    const char* name;
    std::vector<int> required;
    std::vector<int> applied;
    std::vector<std::string> warnings;
};

TEST(GearUpgradeBarConfigTest, ATierBelowOneUpgradeCountsAsOneAndIsNamed) {
    const EntryCase cases[] = {
        {"all sound", {3, 4, 5}, {3, 4, 5}, {}},
        {"a zero", {3, 0, 5}, {3, 1, 5}, {"levels[1].upgradesRequired is 0"}},
        {"negatives",
         {-2, 4, -7},
         {1, 4, 1},
         {"levels[0].upgradesRequired is -2", "levels[2].upgradesRequired is -7"}},
    };
    for (const EntryCase& k : cases) {
        SCOPED_TRACE(k.name);
        GearUpgradeBarConfig bar;
        bar.levels.emplace();
        for (int n : k.required) bar.levels->push_back({n});
        Engine::LogCapture log;
        bar.MarkApplied();
        EXPECT_TRUE(bar.Applied());
        std::vector<int> applied;
        for (const auto& entry : *bar.levels) applied.push_back(entry.upgradesRequired);
        EXPECT_EQ(applied, k.applied);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), k.warnings.size());
        for (const std::string& warning : k.warnings)
            EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Warning, "[GearUpgradeBarConfig] " + warning))
                << warning;
    }
}

TEST(GearUpgradeBarConfigTest, AConfigWithoutTiersAppliesQuietly) {
    GearUpgradeBarConfig bar;
    Engine::LogCapture log;
    bar.MarkApplied();
    EXPECT_TRUE(bar.Applied());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace

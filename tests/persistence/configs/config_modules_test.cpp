/*
 * Checks the config modules twice: first as entries in a module catalog, then as part of the
 * game's whole start-up. For the second part Boot registers the modules, loads the first scene and
 * runs the world until the start-up observer reports completion. The tests prepare the remote file
 * or the stored cache beforehand, then read the outcome from the FeaturesConfig in the project
 * container, from the prefs and from the captured log.
 */
#include "persistence/configs/config_modules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/boot/startup_observer.h"
#include "persistence/configs/features_config.h"
#include "tests/framework/boot/boot_test_support.h"

namespace {

// Registers twice and compares names and discovery orders as one ordered list, so a duplicate, a
// missing module or a changed place fails the test.
TEST(ConfigModules, RegisterTheConfigFetcherAndSettingsModulesAtTheirPlaces) {
    Thornvale::Core::ModuleCatalog catalog;
    Bowfolk::RegisterConfigModules(catalog);
    Bowfolk::RegisterConfigModules(catalog);  // a second call changes nothing
    namespace Order = Thornvale::Core::ModuleOrder;
    std::vector<std::pair<std::string, int>> ours;
    // Keeps entries with "Configs" or "Settings" in their name, so other modules in the catalog do
    // not affect the comparison.
    for (const auto* entry : catalog.Entries())
        if (entry->name.find("Configs") != std::string::npos ||
            entry->name.find("Settings") != std::string::npos)
            ours.emplace_back(entry->name, entry->discoveryOrder);
    EXPECT_EQ(ours,
              (std::vector<std::pair<std::string, int>>{
                  {"Thornvale::Configs::ConfigsInstaller", Order::ConfigsInstaller},
                  {"Thornvale::Settings::SettingsInstaller", Order::SettingsInstaller},
                  {"Thornvale::Configs::Firebase::FirebaseConfigsInstaller", Order::FirebaseConfigsInstaller},
              }));
}

}  // namespace

// --- the modules in the game's own start-up, from the repository's data

namespace {

// Boots through the boot and loading scenes with the config modules installed; returns
// whether the start-up sequence completed.
bool Boot(BootTestSupport::BootWorld& w) {
    // Has to come before the scene load below, which starts the boot that uses the catalog.
    Bowfolk::RegisterConfigModules(Thornvale::Core::ModuleCatalog::Of(w.world));
    Bowfolk::StartupObserver startup(w.world);
    // The observer watches the same container that receives the run services; completed() is what
    // ends the wait below.
    w.contexts->SetProjectBindings([&](Engine::DiContainer& container) {
        w.BindRunServices(container);
        startup.Watch(container);
    });
    // Silences the console while the game boots. The callers' LogCapture objects still receive the
    // lines they check, and the console is switched on again before returning.
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    // A start-up that does not complete within the limit gives false, which fails the caller's
    // ASSERT instead of hanging the test.
    const bool done = w.world.RunUntil([&] { return startup.completed(); }, 600);
    Engine::Log::SetConsoleEnabled(true);
    return done;
}

// Call after Boot: the config is resolved from the project context's container, which the start-up
// sets up.
std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> Features(BootTestSupport::BootWorld& w) {
    return w.contexts->projectContext()->container().Resolve<Thornvale::Bowfolk::FeaturesConfig>();
}

TEST(ConfigModulesInTheStartUp, StepsThreeSevenTenAndSixteenRunTheRealCommands) {
    BootTestSupport::BootWorld w(TestSupport::DataSource());
    // Must be written before Boot. It holds one value for a config and one key, ab_group, that is
    // no config but ends up in the prefs and in the analytics log.
    Engine::Testing::WriteFile(w.data / "remote-config.json",
                               R"({"FeaturesConfig": {"ShopUnlockAtLevel": 3}, "ab_group": "E1:a"})");
    Engine::LogCapture capture;
    ASSERT_TRUE(Boot(w));

    EXPECT_EQ(Features(w)->ShopUnlockAtLevel, 3);
    EXPECT_TRUE(Features(w)->Applied());
    const auto cache = nlohmann::json::parse(w.prefs->GetString("configs.cache"));
    // The file has a space after the colon and the cached text has none: an object in the remote
    // file reaches the cache as compact JSON text.
    EXPECT_EQ(cache["Cache"]["FeaturesConfig"]["Value"], R"({"ShopUnlockAtLevel":3})");
    EXPECT_EQ(w.prefs->GetString("FirebaseAbGroups"), "E1:a");
    for (const char* line : {"FBRC FetchAsync called", "FBRC ApplyFetched called",
                             "[Analytics] ab_group [am] action=add, ab_group_name=E1:a, ab_group=E1:a"})
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, line)) << line;
    // Falling back quietly is not enough here: the boot must leave no entry that Problems reports.
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

TEST(ConfigModulesInTheStartUp, ARunWithoutTheRemoteFileAppliesTheCachedValue) {
    BootTestSupport::BootWorld w(TestSupport::DataSource());
    // Value is JSON text inside a JSON string, hence the escaped quotes. It is stored before Boot,
    // as an earlier run would have left it.
    w.prefs->SetString(
        "configs.cache",
        R"({"Cache":{"FeaturesConfig":{"Value":"{\"ShopUnlockAtLevel\":3}","Meta":{"Type":"forever"}}}})");
    Engine::LogCapture capture;
    ASSERT_TRUE(Boot(w));
    EXPECT_EQ(Features(w)->ShopUnlockAtLevel, 3);
    // The shipped folder holds the game's other configs too, all from their assets.
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "FeaturesConfig (cache)"));
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "SettingsConfig (asset)"));
}

}  // namespace

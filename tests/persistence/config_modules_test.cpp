/*
 * Tests the config modules first as entries of a module catalog, then at work in a whole start-up
 * from the repository's data. Each start-up test makes its own BootWorld, puts a remote file or a
 * stored cache in place and calls Boot, which registers the modules and runs the scenes until the
 * sequence is complete. The remote file and the cache have to be there before Boot, since the
 * start-up reads them. The results are then read from the resolved FeaturesConfig, the
 * preferences, the captured log and, in one test, the recorded events.
 */
#include "persistence/config_modules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "framework/boot/module_catalog.h"
#include "framework/boot/module_order.h"
#include "framework/boot/startup_observer.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "persistence/configs/features_config.h"
#include "tests/framework/boot/boot_test_support.h"

namespace {

TEST(ConfigModules, RegisterTheConfigFetcherAndSettingsModulesAtTheirPlaces) {
    Thornvale::Core::ModuleCatalog catalog;
    Bowfolk::RegisterConfigModules(catalog);
    Bowfolk::RegisterConfigModules(catalog);  // a second call changes nothing
    namespace Order = Thornvale::Core::ModuleOrder;
    // Collected in the catalog's order, so the comparison below checks the sequence as well as the
    // numbers. An entry doubled by the second registration would show up as an extra pair.
    std::vector<std::pair<std::string, int>> ours;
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

// The game events the start-up sends, as "<event> [<tags>] name=value, ..." (texts only).
class RecordingEvents final : public Bowfolk::IAnalyticsGameEventTracker {
public:
    // std::get throws when a parameter holds something other than text, so such an event cannot
    // slip by unnoticed.
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                        Bowfolk::GameEventParameters& parameters) override {
        std::string line = eventName + " [";
        for (size_t i = 0; i < tags.size(); ++i) line += (i ? "," : "") + tags[i];
        line += "]";
        // A blank comes before the first parameter and a comma before each later one, so an event
        // without parameters ends right after its tags.
        const char* separator = " ";
        for (const auto& [name, value] : parameters) {
            line += separator + name + "=" + std::get<std::string>(value);
            separator = ", ";
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Boots through the boot and loading scenes with the config modules installed; returns
// whether the start-up sequence completed.
bool Boot(BootTestSupport::BootWorld& w, std::shared_ptr<RecordingEvents> events = nullptr) {
    // The modules must be in the world's catalog before the first scene loads, as the start-up
    // takes its modules from there.
    Bowfolk::RegisterConfigModules(Thornvale::Core::ModuleCatalog::Of(w.world));
    Bowfolk::StartupObserver startup(w.world);
    w.contexts->SetProjectBindings([&](Engine::DiContainer& container) {
        w.BindRunServices(container);
        // Bound only when the test passes a recorder; the other tests start without this one.
        if (events) container.Bind<Bowfolk::IAnalyticsGameEventTracker>().FromInstance(events);
        startup.Watch(container);
    });
    // Silences the console for the run only. The tests' LogCapture still receives the lines, and
    // the console is switched on again even when the start-up does not finish.
    Engine::Log::SetConsoleEnabled(false);
    (void)w.scenes->LoadSceneAsync(0);
    // The limit of 600 turns a start-up that hangs into a false result instead of an endless test.
    const bool done = w.world.RunUntil([&] { return startup.completed(); }, 600);
    Engine::Log::SetConsoleEnabled(true);
    return done;
}

// Call it after Boot, because the project context and its container come into being during the
// start-up.
std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> Features(BootTestSupport::BootWorld& w) {
    return w.contexts->projectContext()->container().Resolve<Thornvale::Bowfolk::FeaturesConfig>();
}

TEST(ConfigModulesInTheStartUp, StepsThreeSevenTenAndSixteenRunTheRealCommands) {
    BootTestSupport::BootWorld w(TestSupport::DataSource());
    Engine::Testing::WriteFile(w.data / "remote-config.json",
                               R"({"FeaturesConfig": {"ShopUnlockAtLevel": 3}, "ab_group": "E1:a"})");
    // Made before Boot so that it holds the lines of the whole start-up.
    Engine::LogCapture capture;
    auto events = std::make_shared<RecordingEvents>();
    ASSERT_TRUE(Boot(w, events));

    EXPECT_EQ(Features(w)->ShopUnlockAtLevel, 3);
    EXPECT_TRUE(Features(w)->Applied());
    const auto cache = nlohmann::json::parse(w.prefs->GetString("configs.cache"));
    // The remote file gave an object with a blank after the colon. The cache keeps it as a string
    // of compact JSON, so the blank is gone and the quotes belong to the text.
    EXPECT_EQ(cache["Cache"]["FeaturesConfig"]["Value"], R"({"ShopUnlockAtLevel":3})");
    EXPECT_EQ(w.prefs->GetString("FirebaseAbGroups"), "E1:a");
    for (const char* line : {"FBRC FetchAsync called", "FBRC ApplyFetched called"})
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, line)) << line;
    EXPECT_EQ(events->lines,
              std::vector<std::string>{"ab_group [am] action=add, ab_group_name=E1:a, ab_group=E1:a"});
    // The whole log is checked, so an unexpected problem from any module fails this test, not only
    // one from the configs.
    EXPECT_EQ(BootTestSupport::Problems(capture), std::vector<std::string>{});
}

TEST(ConfigModulesInTheStartUp, ARunWithoutTheRemoteFileAppliesTheCachedValue) {
    BootTestSupport::BootWorld w(TestSupport::DataSource());
    // Value is JSON inside a JSON string, the form the start-up itself writes, hence the escaped
    // quotes.
    w.prefs->SetString(
        "configs.cache",
        R"({"Cache":{"FeaturesConfig":{"Value":"{\"ShopUnlockAtLevel\":3}","Meta":{"Type":"forever"}}}})");
    Engine::LogCapture capture;
    ASSERT_TRUE(Boot(w));
    EXPECT_EQ(Features(w)->ShopUnlockAtLevel, 3);
    // The shipped folder holds the game's other configs too, all from their assets.
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "FeaturesConfig (cache)"));
    // The cache has no entry for this config, so the fallback is chosen for each config by itself
    // and not for the run as a whole.
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, "SettingsConfig (asset)"));
}

// Values nested 100,000 deep wherever the start-up reads configs: each is that place's ordinary
// unreadable case, and the start goes on with the value it would use without it.
TEST(ConfigModulesInTheStartUp, DocumentsNestedTooDeeplyFallBackToTheCacheOrTheAsset) {
    std::string deep;    // as JSON text
    std::string quoted;  // the same inside a JSON string
    // Builds well-formed JSON, so depth is the only thing wrong with it. Two rounds would give
    // {"a":{"a":1,"b":2},"b":2}. The second member makes a reader carry on in every outer object
    // after the inner one has ended.
    for (int i = 0; i < 100'000; ++i) {
        deep += R"({"a":)";
        quoted += R"({\"a\":)";
    }
    deep += "1";
    quoted += "1";
    for (int i = 0; i < 100'000; ++i) {
        deep += R"(,"b":2})";
        quoted += R"(,\"b\":2})";
    }
    const std::string cached =
        R"({"Cache":{"FeaturesConfig":{"Value":"{\"ShopUnlockAtLevel\":3}","Meta":{"Type":"forever"}}}})";
    struct Case {
        const char* name;
        std::string remoteFile;  // empty: none
        std::string cache;
        int shopUnlockAtLevel;
        std::string source;
    };
    // Each row puts the deep text in one place. When the stored cache itself is unreadable, only
    // the asset is left; in the other rows the cached 3 must survive. In the meta row the value 4
    // could be read, but it is dropped along with its meta, so 3 is expected and not 4. A level of
    // 0 stands for the asset's own value.
    const Case cases[] = {
        {"the stored cache", "", R"({"Cache":)" + deep + "}", 0, "FeaturesConfig (asset)"},
        {"a remote value", R"({"FeaturesConfig": ")" + quoted + R"("})", cached, 3, "FeaturesConfig (cache)"},
        {"its meta", R"({"FeaturesConfig": "{\"ShopUnlockAtLevel\": 4}_meta:)" + quoted + R"("})", cached, 3,
         "FeaturesConfig (cache)"},
        {"the remote file", R"({"FeaturesConfig": )" + deep + "}", cached, 3, "FeaturesConfig (cache)"},
    };
    // Taken from a start-up with neither remote file nor cache, so the test follows the shipped
    // asset when its number changes. The result is -1 if that start-up fails.
    const int assetValue = [] {
        BootTestSupport::BootWorld plain(TestSupport::DataSource());
        return Boot(plain) ? Features(plain)->ShopUnlockAtLevel : -1;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each case, so no stored cache or remote file carries over from the row
        // before.
        BootTestSupport::BootWorld w(TestSupport::DataSource());
        if (!c.remoteFile.empty()) Engine::Testing::WriteFile(w.data / "remote-config.json", c.remoteFile);
        w.prefs->SetString("configs.cache", c.cache);
        Engine::LogCapture capture;
        ASSERT_TRUE(Boot(w));
        EXPECT_EQ(Features(w)->ShopUnlockAtLevel,
                  c.shopUnlockAtLevel == 0 ? assetValue : c.shopUnlockAtLevel);
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Info, c.source));
        // Accepts any entry of warning level or above that names the limit, wherever in the log it
        // stands, because each row fails in a different reader.
        bool said = false;
        for (const auto& entry : capture.Entries())
            said = said || (entry.level >= Engine::LogLevel::Warning &&
                            entry.text.find("nests deeper than 256 levels") != std::string::npos);
        EXPECT_TRUE(said) << "one line says why the value was not used";
    }
}

}  // namespace

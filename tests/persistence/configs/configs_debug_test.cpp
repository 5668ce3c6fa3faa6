#include "persistence/configs/configs_debug.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_driver.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/tools/debug/debug_panel_host.h"
#include "persistence/configs/fetcher_availability.h"
#include "persistence/configs/iconfig.h"
#include "persistence/configs/iconfig_cache.h"
#include "persistence/configs/iconfig_filler.h"
#include "persistence/persistence_registration.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/engine/ui/ui_test_world.h"

namespace ConfigsDebugTest {

using namespace Thornvale::Configs;

struct NamedConfig final : IConfig {
    explicit NamedConfig(std::string n) : name(std::move(n)) {}
    // Returns a reference to the member, so it is valid as long as the config lives.
    const std::string& Name() const override { return name; }
    void MarkApplied() override {}
    std::string name;
};

// Writes each config as a one-line JSON of its name; the one named "Broken" cannot be written.
struct NameFiller final : IConfigFiller {
    void Fill(const std::string&, IConfig&) override {}
    std::string Serialize(IConfig& config) override {
        // Gives the page a serialization failure to report; the message must appear in the view
        // after the config's name.
        if (config.Name() == "Broken") throw std::runtime_error("a member cannot be written");
        // For AdsConfig this yields an object spread over three lines, which the view has to show
        // character for character.
        return "{\n  \"Of\": \"" + config.Name() + "\"\n}";
    }
};

// Behaves as an empty cache and counts Reset calls, which is all the reset button test needs.
struct CountingCache final : Cache::IConfigCache {
    void Add(const std::string&, const std::string&) override {}
    bool TryGet(const std::string&, std::string& value) const override {
        value.clear();
        return false;
    }
    void Save() override {}
    void Reset() override { ++resets; }
    int resets = 0;
};

// The page sits on the debug panel in the game; here a stand-in panel is its parent.
class PanelStandIn final : public Engine::Component, public Thornvale::DebugPanel::IDebugPanelHost {
public:
    // The content view is expected to be parented to this transform.
    Engine::Transform& HostTransform() override { return transform(); }
};

// The page template's root marks its tab with the panel's component, which lives above this layer.
class DebugComponent final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugComponent)
public:
    // The strings are the field names the visitor works with. They differ from the member names,
    // so the members can be renamed freely but the strings can not.
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("TabId", tab);
        v.Field("Priority", priority);
    }
    std::string tab;
    int priority = 0;
};

// The shipped config page under a stand-in panel, over three configs.
struct ConfigsPage : ::testing::Test {
    ConfigsPage() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        // The component types and the asset root must be set up before the template is
        // instantiated at the end of this constructor.
        Bowfolk::RegisterPersistenceComponents(registry);
        registry.Register<DebugComponent>();
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        // The binding order is the dropdown order: FeaturesConfig is index 0, Broken 1 and
        // AdsConfig 2. The tests select by these indexes.
        for (const char* name : {"FeaturesConfig", "Broken", "AdsConfig"})
            container.Bind<IConfig>().FromInstance(std::make_shared<NamedConfig>(name));
        container.Bind<Availability::FetcherAvailability>().FromInstance(fetcher);
        container.Bind<Cache::IConfigCache>().FromInstance(cache);
        container.Bind<IConfigFiller>().FromInstance(std::make_shared<NameFiller>());
        // The panel has to exist first, because the page is instantiated as a child of its rect.
        auto& panelRect = w.Rect("Panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        panel = panelRect.gameObject().AddComponent<PanelStandIn>();
        page = container.InstantiateTemplate("UI/Debug/DebugPanel/ConfigsDebugComponent", &panelRect);
        // Runs the world once so that the page is set up before a test looks at it.
        world.Step(1);
    }
    ~ConfigsPage() override { Engine::Log::SetConsoleEnabled(true); }

    // Gives null when the template was not created or lacks the component, so a test can assert on
    // it.
    ConfigsDebug* Page() { return page ? page->GetComponent<ConfigsDebug>() : nullptr; }
    // The choice must be set before the click, since Show opens the config that is selected at
    // that moment.
    void Show(int index) {
        ui.Find("ConfigsDebugComponent/Configs")->GetComponent<Engine::Dropdown>()->SetValue(index);
        ASSERT_TRUE(ui.Click("ConfigsDebugComponent/Show"));
    }

    // Order matters here: prefs needs dir, fetcher needs prefs, and world refers into w, which ui
    // then uses. Destruction runs in reverse, so the container goes before the world it was given.
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    std::shared_ptr<Availability::FetcherAvailability> fetcher =
        std::make_shared<Availability::FetcherAvailability>(prefs);
    std::shared_ptr<CountingCache> cache = std::make_shared<CountingCache>();
    UiTest::UiWorld w;
    Engine::World& world = w.world;
    Engine::DiContainer container;
    PanelStandIn* panel = nullptr;
    Engine::GameObject* page = nullptr;
    Engine::UiDriver ui{world};
};

TEST_F(ConfigsPage, ListsTheConfigsInBindingOrderWithTheFirstChosen) {
    ASSERT_NE(Page(), nullptr);
    auto* dropdown = ui.Find("ConfigsDebugComponent/Configs")->GetComponent<Engine::Dropdown>();
    std::vector<std::string> names;
    for (const Engine::DropdownOption& o : dropdown->options()) names.push_back(o.text);
    EXPECT_EQ(names, (std::vector<std::string>{"FeaturesConfig", "Broken", "AdsConfig"}));
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(ui.ReadText("ConfigsDebugComponent/Configs/Label"), "FeaturesConfig");
}

TEST_F(ConfigsPage, TheFetchSwitchShowsTheStoredStateAndStoresTheChange) {
    auto* toggle = ui.Find("ConfigsDebugComponent/Fetch/Toggle")->GetComponent<Engine::Toggle>();
    // Nothing is stored in the fresh prefs, so the switch starts on.
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(ui.Click("ConfigsDebugComponent/Fetch/Toggle"));
    EXPECT_FALSE(fetcher->IsAvailable());
    // The change is stored at once, as the text "False", without a separate save step.
    EXPECT_EQ(prefs->GetString("local:configs.fetcher"), "False");
}

TEST_F(ConfigsPage, TheResetButtonEmptiesTheCache) {
    ASSERT_TRUE(ui.Click("ConfigsDebugComponent/ResetCache"));
    EXPECT_EQ(cache->resets, 1);
}

// The chosen config over the whole panel as its JSON, closed by its own button; one that cannot
// be written says why instead of showing an empty config.
TEST_F(ConfigsPage, ShowsTheChosenConfigsJsonOverThePanelOrWhyItCannot) {
    struct Case {
        int index;
        const char* header;
        const char* text;
        size_t errors;
    };
    // The last number is the count of error lines expected: none for a config that can be written,
    // one for Broken, whose view shows the reason in place of the JSON.
    const Case cases[] = {
        {2, "AdsConfig", "{\n  \"Of\": \"AdsConfig\"\n}", 0},
        {1, "Broken", "[ConfigContentDebug] Broken could not be written as JSON: a member cannot be written",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // Created anew for each case, so the error count covers just this case.
        Engine::LogCapture capture;
        Show(c.index);
        ConfigContentDebug* view = Page()->configContent();
        ASSERT_NE(view, nullptr);
        // Being a child of the panel lets the view cover all of it and survive the page's
        // destruction.
        EXPECT_EQ(view->transform().parent(), &panel->transform());
        EXPECT_EQ(view->header->text(), c.header);
        EXPECT_EQ(view->text->text(), c.text);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), c.errors);
        ASSERT_TRUE(ui.Click("ConfigContentDebug/Close"));
        // The view is looked for after one more step, which lets its removal take effect. It must
        // be gone before the next case, as clicks find it by name.
        world.Step(1);
        EXPECT_FALSE(ui.Exists("ConfigContentDebug"));
    }
}

TEST_F(ConfigsPage, AViewThatOutlivesItsPageStillCloses) {
    Show(0);
    // Destroys the page while its view is open. The view's close button must then work without
    // anything the page owned.
    world.Destroy(page);
    world.Step(1);
    ASSERT_TRUE(ui.Click("ConfigContentDebug/Close"));
    world.Step(1);
    EXPECT_FALSE(ui.Exists("ConfigContentDebug"));
}

}  // namespace ConfigsDebugTest

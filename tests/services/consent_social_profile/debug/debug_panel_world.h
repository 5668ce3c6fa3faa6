/*
 * Builds a world in which the debug panel can be opened by a click, and offers the steps and
 * readings its tests share. The constructor copies the shipped templates to a temporary directory,
 * registers the components and fills the container. After that the order is Pages and any saved
 * preferences, then PlaceTools, then Open, since each one uses what the one before left. TabLabels
 * and Rows read the result from the open panel. The container, the UI driver and the tests work on
 * one world and one preferences object.
 */
#pragma once
// The debug panel's shipped templates on a canvas of their own, their objects injected from a
// container that binds what the panel's module binds, over a preferences file of the test's own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/ui_driver.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/tools/debug/debug_options_router.h"
#include "services/consent_social_profile/consent_social_profile_registration.h"
#include "services/consent_social_profile/debug/debug_button.h"
#include "services/consent_social_profile/debug/debug_panel.h"
#include "services/consent_social_profile/debug/debug_panel_factory.h"
#include "services/consent_social_profile/debug/debug_tab_settings.h"
#include "services/consent_social_profile/debug/debug_view_parameter_controllers.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/engine/ui/ui_test_world.h"

namespace DebugPanelTesting {

using namespace Thornvale::DebugPanel;

struct DebugPanelWorld {
    // `live` false builds the registry as a release build does: it keeps nothing.
    explicit DebugPanelWorld(std::vector<std::string> tabIds = {"Game", "Ads", "Configs", "Console"},
                             bool live = true) {
        Engine::Log::SetConsoleEnabled(false);
        // The parent folder is made first, because a recursive copy creates the target folder
        // itself but not the folders above it. Working on a copy lets Pages delete templates
        // without touching the shipped ones.
        std::filesystem::create_directories(assets.path() / "UI");
        std::filesystem::copy(TestSupport::DataSource() / "UI/Debug", assets.path() / "UI/Debug",
                              std::filesystem::copy_options::recursive);
        // The templates name their components by type, so the types must be registered before the
        // first template is instantiated.
        Bowfolk::RegisterConsentSocialProfileComponents(Engine::ComponentRegistry::Of(world));
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        container.SetWorld(world);
        container.Bind<Engine::World>().FromInstance(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        container.Bind<Engine::Prefs>().FromInstance(prefs);
        settings->ids = std::move(tabIds);
        container.Bind<DebugTabSettings>().FromInstance(settings);
        // The assignment inside the call keeps a handle to the very object that is bound, so a
        // test can reach the list the panel uses.
        container.Bind<FloatOptions>().FromInstance(floats = std::make_shared<FloatOptions>(*prefs, live));
        container.Bind<ToggleOptions>().FromInstance(toggles = std::make_shared<ToggleOptions>(*prefs, live));
        container.Bind<InvokableOptions>().FromInstance(invokables =
                                                            std::make_shared<InvokableOptions>(*prefs, live));
        container.Bind<DebugOptionsRouter>().AsSingle();
        // Both types lead to one controller, as the module's installer binds them, so the button
        // and whoever sets its visibility share a value.
        container.Bind<DebugButtonVisibilityController, DebugViewParameterController<DebugButton, bool>>()
            .To<DebugButtonVisibilityController>()
            .AsSingle();
        container
            .Bind<DebugConsolePopUpVisibilityController,
                  DebugViewParameterController<DebugConsolePopUp, bool>>()
            .To<DebugConsolePopUpVisibilityController>()
            .AsSingle();
        container.Bind<IDebugPanelFactory>().To<DebugPanelFactory>().AsSingle();
        // Resolved last, when the option lists are bound. AsSingle makes this the same registry
        // that injected objects receive.
        router = container.Resolve<DebugOptionsRouter>();
    }
    ~DebugPanelWorld() { Engine::Log::SetConsoleEnabled(true); }

    // Replaces the shipped page templates with the test's own: file name and JSON text.
    void Pages(const std::vector<std::pair<std::string, std::string>>& pages) {
        // Just the page folder is emptied, so the templates of the tools and the button stay as
        // shipped. The file names matter: they set the order of templates with equal priority,
        // which is why the tests use a, b, c.
        std::filesystem::remove_all(assets.path() / "UI/Debug/DebugPanel");
        for (const auto& [file, text] : pages) assets.Write("UI/Debug/DebugPanel/" + file + ".json", text);
    }
    // A page template: its object's name, its tab and place on the tab.
    static std::string Page(const std::string& name, const std::string& tab, int priority = 0,
                            bool show = true) {
        // The name and the tab go into the JSON unescaped, so neither may hold a quote or a
        // backslash. Page("ADebugComponent", "One") gives an object of that name with TabId "One",
        // Priority 0 and NeedToShow true.
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 0, "y": 50}}},
            {"type": "DebugComponent", "fields": {"TabId": ")" +
               tab + R"(", "Priority": )" + std::to_string(priority) + R"(, "NeedToShow": )" +
               (show ? "true" : "false") + "}}]}";
    }

    // The debug tools as a scene's screen canvas carries them, with their root for the panel.
    Engine::GameObject* PlaceTools() {
        // Instantiated through the container so that the components get their dependencies
        // injected. The step after it lets them start before a test clicks anything.
        Engine::GameObject* tools =
            container.InstantiateTemplate("UI/Debug/DebugTools", &w.canvas->transform());
        world.Step(1);
        return tools;
    }
    DebugButton* Button() {
        // Null when no tools are placed, which the placer's test relies on.
        Engine::GameObject* go = ui.Find("DebugTools/DebugButton", false);
        return go ? go->GetComponent<DebugButton>() : nullptr;
    }
    // Opens the panel with the debug button and lets it build its tabs.
    DebugPanel* Open() {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. A failed
        // click is reported and the function goes on, so callers check the result for null.
        EXPECT_TRUE(ui.Click("DebugTools/DebugButton"));
        world.Step(1);
        Engine::GameObject* go = ui.Find("Debug Panel", false);
        return go ? go->GetComponent<DebugPanel>() : nullptr;
    }
    // The tab labels in order, and the page's rows by name.
    std::vector<std::string> TabLabels(const DebugPanel& panel) const {
        std::vector<std::string> labels;
        for (const auto& tab : panel.tabs()) labels.push_back(tab->TabLabel->text());
        return labels;
    }
    std::vector<std::string> Rows(const DebugPanel& panel) const {
        std::vector<std::string> rows;
        // The panel must have its page built, so this is for use after Open.
        Engine::Transform* content = panel.page()->content.Get();
        // A destroyed row remains a child until the world steps. Leaving out the pending ones
        // gives the right list directly after a change of tab.
        for (Engine::Transform* row : content->children())
            if (!row->gameObject().IsDestroyPending()) rows.push_back(row->gameObject().name());
        return rows;
    }

    // Members are built from the top down and each may use those above it: prefs needs dir, the
    // world reference needs w, and ui needs world. They are destroyed in reverse, so the container
    // goes before the world it serves.
    Engine::Testing::TempDirectory dir;
    TestSupport::TempAssetDir assets;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    UiTest::UiWorld w;
    Engine::World& world = w.world;
    Engine::DiContainer container;
    std::shared_ptr<DebugTabSettings> settings = std::make_shared<DebugTabSettings>();
    std::shared_ptr<FloatOptions> floats;
    std::shared_ptr<ToggleOptions> toggles;
    std::shared_ptr<InvokableOptions> invokables;
    std::shared_ptr<DebugOptionsRouter> router;
    Engine::UiDriver ui{world};
};

}  // namespace DebugPanelTesting

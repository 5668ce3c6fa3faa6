/*
 * Gives the window tests a ready toolkit on disk and in memory. Constructing ToolkitWorld
 * registers the component types, fills the folder with templates, points the asset store at it and
 * then runs the context with the installer. After that a test creates windows through factory()
 * and may replace a template with Write beforehand. The type names inside the templates have to
 * match the registered classes, so a new test window needs both a Register call and a template.
 */
#pragma once
// A world with the window toolkit installed in its application-wide context, its asset store on
// a temporary folder holding the shipped default roots and background and the test windows'
// templates, and test window and fader types.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_driver.h"
#include "framework/ui/default_fader.h"
#include "framework/ui/i_ui_factory.h"
#include "framework/ui/ui_factory.h"
#include "framework/ui/ui_fader.h"
#include "framework/ui/ui_installer.h"
#include "framework/ui/window.h"
#include "framework/ui/window_toolkit_registration.h"
#include "tests/engine/io/temp_directory.h"

namespace WindowTest {

// A window that counts its own hooks.
class TestWindow : public Thornvale::UI::Window {
    BOWFOLK_COMPONENT(TestWindow)

public:
    int openedHooks = 0;
    int beforeClosingHooks = 0;

protected:
    void OnWindowOpened() override { ++openedHooks; }
    void BeforeClosing() override { ++beforeClosingHooks; }
};

// A kind of TestWindow, for lookups by base class.
class SpecialTestWindow final : public TestWindow {
    BOWFOLK_COMPONENT(SpecialTestWindow)
};

// A window whose template places it among the pop-ups.
class TestPopup final : public Thornvale::UI::Window {
    BOWFOLK_COMPONENT(TestPopup)
};

// A window whose template asks for a background that closes it.
class BackdropWindow final : public Thornvale::UI::Window {
    BOWFOLK_COMPONENT(BackdropWindow)
};

// A fader whose fades end when the test says so.
class ManualFader final : public Thornvale::UI::Fader::UIFader {
    BOWFOLK_COMPONENT(ManualFader)

public:
    // Stores the callback instead of running it, so the window stays mid-fade. A second call
    // before the matching Finish replaces the first callback, which then never runs.
    void FadeIn(std::function<void()> onFinished) override { pendingIn = std::move(onFinished); }
    void FadeOut(std::function<void()> onFinished) override { pendingOut = std::move(onFinished); }
    // The exchange empties the slot before the callback runs, so a fade started from inside the
    // callback is stored and not wiped afterwards. Calling this with nothing pending throws
    // std::bad_function_call.
    void FinishIn() { std::exchange(pendingIn, nullptr)(); }
    void FinishOut() { std::exchange(pendingOut, nullptr)(); }

    std::function<void()> pendingIn;
    std::function<void()> pendingOut;
};

// Joins the JSON as plain text. The type serves as both object name and component type, fields
// must be a whole JSON object, and extraComponents must be empty or end in a comma. With
// "TestPopup" and an isPopUp field, the components come out as RectTransform, Image, then
// TestPopup carrying that field.
inline std::string WindowTemplate(const std::string& type, const std::string& fields = "{}",
                                  const std::string& extraComponents = "") {
    return R"({ "name": ")" + type + R"(", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": {"x": 800, "y": 600} } },
        { "type": "Image" }, )" +
           extraComponents + R"({ "type": ")" + type + R"(", "fields": )" + fields + R"( } ] })";
}

struct ToolkitWorld {
    // Members are destroyed in reverse, so the folder outlasts everything that may read from it,
    // and the world outlasts the context and driver built on it.
    Engine::Testing::TempDirectory dir;
    Engine::World world;
    Engine::ProjectContext context{world};
    Thornvale::UI::UIInstaller installer;
    Engine::UiDriver driver{world};

    ToolkitWorld() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterUiComponents(registry);
        Bowfolk::RegisterWindowToolkitComponents(registry);
        registry.Register<TestWindow>();
        registry.Register<SpecialTestWindow>();
        registry.Register<TestPopup>();
        registry.Register<BackdropWindow>();
        registry.Register<ManualFader>();

        // Without the variable, the data folder is looked up relative to the working directory.
        const char* source = std::getenv("BOWFOLK_DATA_SOURCE");
        const std::filesystem::path data = source ? source : "data";
        std::filesystem::create_directories(dir / "UI");
        std::filesystem::copy(data / "UIDefault", dir / "UIDefault",
                              std::filesystem::copy_options::recursive);
        Write("UI/TestWindow", WindowTemplate("TestWindow"));
        Write("UI/SpecialTestWindow", WindowTemplate("SpecialTestWindow"));
        Write("UI/TestPopup", WindowTemplate("TestPopup", R"({ "isPopUp": true })"));
        Write("UI/BackdropWindow",
              WindowTemplate("BackdropWindow",
                             R"({ "showBackground": true, "closeOnBackgroundClick": true })"));
        // Set before the context runs, so whatever the installer loads on the way finds its files.
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());

        context.AddInstaller(installer);
        context.Run();
    }

    // The name is a path below the folder without its extension: "UI/TestWindow" ends up in
    // UI/TestWindow.json.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir / (name + ".json")).parent_path());
        Engine::Testing::WriteFile(dir / (name + ".json"), text);
    }
    Thornvale::UI::IUIFactory& factory() { return *context.container().Resolve<Thornvale::UI::IUIFactory>(); }
    // Throws std::bad_cast if the bound factory is of another class.
    Thornvale::UI::UIFactory& uiFactory() { return dynamic_cast<Thornvale::UI::UIFactory&>(factory()); }
    std::string PathOf(const Engine::Component& component) const { return component.transform().GetPath(); }
};

}  // namespace WindowTest

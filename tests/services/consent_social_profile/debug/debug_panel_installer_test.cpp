/*
 * Runs the panel's installer against a real container, world and preferences file, and checks what
 * start-up leaves in them. A test seeds stored values first, then calls Prepare, which installs
 * the bindings, injects the initializer and steps the world until its task is done. From there the
 * results are read back through the controllers, the world's time scale and the stored keys.
 * Seeding has to come before Prepare, because the initializer applies stored values while it
 * registers the options. The binding test stops after InstallBindings and never runs the
 * initializer.
 */
#include "services/consent_social_profile/debug/debug_panel_installer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/boot/i_module_initializer.h"
#include "framework/tools/debug/debug_options_router.h"
#include "services/consent_social_profile/debug/debug_button.h"
#include "services/consent_social_profile/debug/debug_console.h"
#include "services/consent_social_profile/debug/debug_panel.h"
#include "services/consent_social_profile/debug/debug_panel_factory.h"
#include "services/consent_social_profile/debug/debug_view_parameter_controllers.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using namespace Thornvale::DebugPanel;

// The module installed over a preferences file, its initializer run as start-up runs it.
struct DebugModuleRun {
    // The world and the preferences are bound here, before InstallBindings, since the module's own
    // objects are resolved from the same container. Console output stays off for the life of the
    // rig and the destructor turns it on again, whatever it was before.
    DebugModuleRun() {
        Engine::Log::SetConsoleEnabled(false);
        container.Bind<Engine::World>().FromInstance(world);
        container.Bind<Engine::Prefs>().FromInstance(prefs);
    }
    ~DebugModuleRun() { Engine::Log::SetConsoleEnabled(true); }

    // Runs the initializer, given the registry it registers with (the module's own by default).
    void Prepare(std::shared_ptr<DebugOptionsRouter> router = nullptr) {
        // The bindings go in before the injection, which draws on this container.
        installer.InstallBindings(container);
        Engine::Injector injector(container);
        auto initializer = installer.moduleInitializer();
        initializer->Inject(injector);
        // The registry is replaced after Inject, so that injection cannot put the container's own
        // back. The cast is unchecked and relies on moduleInitializer() handing out an
        // Initializer.
        if (router) static_cast<DebugPanelInstaller::Initializer&>(*initializer).Router = router;
        // The task is carried on by the world's steps, so it must still be open here and finished
        // after them.
        Engine::Task<void> prepared = initializer->Prepare();
        EXPECT_FALSE(prepared.IsCompleted()) << "it waits one frame";
        world.Step(2);
        EXPECT_TRUE(prepared.IsCompletedSuccessfully());
    }
    // Float options come first and toggles after them, each group in its list's order, which is
    // why "Time Scale" leads the expected names. The container's registry is read, not one handed
    // to Prepare.
    std::vector<std::string> Names() {
        auto router = container.Resolve<DebugOptionsRouter>();
        std::vector<std::string> names;
        for (const auto& o : router->floatOptions->Options) names.push_back(o->Name);
        for (const auto& o : router->toggleOptions->Options) names.push_back(o->Name);
        return names;
    }

    // The order of these members matters: prefs takes its path from dir, and destruction runs
    // backwards, so the installer and the container go before the world, and the directory goes
    // last.
    Engine::Testing::TempDirectory dir;
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    Engine::World world;
    Engine::DiContainer container;
    DebugPanelInstaller installer;
};

using ButtonController = DebugViewParameterController<DebugButton, bool>;
using PopUpController = DebugViewParameterController<DebugConsolePopUp, bool>;
using PanelController = DebugViewParameterController<DebugPanel, float>;

TEST(DebugPanelInstaller, BindsEachControllerUnderItsOwnAndItsGenericType) {
    DebugModuleRun run;
    run.installer.InstallBindings(run.container);
    // Comparing the pointers proves one shared instance. With two, a value set through one type
    // would not be seen by whoever resolved the other.
    EXPECT_EQ(run.container.Resolve<DebugButtonVisibilityController>().get(),
              run.container.Resolve<ButtonController>().get());
    EXPECT_EQ(run.container.Resolve<DebugConsolePopUpVisibilityController>().get(),
              run.container.Resolve<PopUpController>().get());
    EXPECT_EQ(run.container.Resolve<DebugPanelAlphaController>().get(),
              run.container.Resolve<PanelController>().get());
    EXPECT_NE(run.container.TryResolve<IDebugPanelFactory>(), nullptr);
}

// A stored time scale is the player's file: one out of range (or no number) is brought into the
// option's 0 to 3 before it sets the game's speed, and stored so.
TEST(DebugPanelInstaller, TheTimeScaleSetsTheGamesSpeedFromTheStoreWithinItsRange) {
    struct Case {
        const char* stored;  // null: no entry
        float scale;
        const char* kept;
        size_t warnings;
    };
    // In-range text is kept as it is, with no warning. "1000000000" becomes 3 and "-4" becomes 0,
    // with one warning each, while "NaN" has no nearest bound and falls back to 1, also with a
    // warning. A missing entry gives 1 silently, and that 1 is written to the store.
    const Case cases[] = {
        {nullptr, 1.0f, "1", 0}, {"2.5", 2.5f, "2.5", 0}, {"1000000000", 3.0f, "3", 1},
        {"-4", 0.0f, "0", 1},    {"NaN", 1.0f, "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Each case gets a rig of its own, so no stored value or time scale carries over to the
        // next.
        DebugModuleRun run;
        if (c.stored) run.prefs->SetString("local:Time Scale", c.stored);
        // Opened before Prepare, because the warnings to count are raised while the stored value
        // is applied.
        Engine::LogCapture capture;
        run.Prepare();
        EXPECT_EQ(run.Names(),
                  (std::vector<std::string>{"Time Scale", "Visible debug button", "Visible debug console"}));
        EXPECT_FLOAT_EQ(run.world.time().timeScale(), c.scale);
        EXPECT_EQ(run.prefs->GetString("local:Time Scale"), c.kept);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), c.warnings);
    }
}

TEST(DebugPanelInstaller, TheVisibilitySwitchesDriveTheirControllers) {
    DebugModuleRun run;
    // The key is "local:" followed by the option's name, and a switch is stored as the text "True"
    // or "False".
    run.prefs->SetString("local:Visible debug button", "False");
    run.Prepare();
    EXPECT_FALSE(run.container.Resolve<DebugButtonVisibilityController>()->value());
    // Nothing was stored for the console, so its switch starts on.
    EXPECT_TRUE(run.container.Resolve<DebugConsolePopUpVisibilityController>()->value());
    auto router = run.container.Resolve<DebugOptionsRouter>();
    // Index 1 is "Visible debug console", the second toggle registered. SetValue has to reach both
    // the controller and the store, and the two checks below cover one each.
    router->toggleOptions->Options[1]->SetValue(false);
    EXPECT_FALSE(run.container.Resolve<DebugConsolePopUpVisibilityController>()->value());
    EXPECT_EQ(run.prefs->GetString("local:Visible debug console"), "False");
}

// A release build's registry: the three options are dropped, nothing is stored and the game's
// speed stays as the game set it.
TEST(DebugPanelInstaller, AReleaseRegistryKeepsNoOptionWritesNoKeyAndLeavesTheSpeed) {
    DebugModuleRun run;
    // A speed of 0.5 differs from the option's default of 1 and from the 2 stored below, so the
    // final check shows that neither was applied.
    run.world.time().SetTimeScale(0.5f);
    auto released = std::make_shared<DebugOptionsRouter>();
    // The second argument false makes each option list drop what is registered with it. The lists
    // still get the real preferences, so a stray write would show up in the key checks.
    released->floatOptions = std::make_shared<FloatOptions>(*run.prefs, false);
    released->toggleOptions = std::make_shared<ToggleOptions>(*run.prefs, false);
    released->invokableOptions = std::make_shared<InvokableOptions>(*run.prefs, false);
    run.prefs->SetString("local:Time Scale", "2");
    run.Prepare(released);
    EXPECT_FALSE(released->IsLive());
    EXPECT_TRUE(released->floatOptions->Options.empty());
    EXPECT_TRUE(released->toggleOptions->Options.empty());
    EXPECT_FLOAT_EQ(run.world.time().timeScale(), 0.5f);
    EXPECT_FALSE(run.prefs->HasKey("local:Visible debug button"));
    EXPECT_FALSE(run.prefs->HasKey("local:Visible debug console"));
    // With no option to drive it, the controller stays at false.
    EXPECT_FALSE(run.container.Resolve<DebugButtonVisibilityController>()->value());
}

}  // namespace

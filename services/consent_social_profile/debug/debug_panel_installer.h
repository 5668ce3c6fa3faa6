#pragma once
#include <memory>

#include "framework/boot/module_installer.h"

namespace Engine {
class World;
}

namespace Thornvale::DebugPanel {

class DebugButtonVisibilityController;
class DebugConsolePopUpVisibilityController;
class DebugOptionsRouter;
class DebugPanelAlphaController;

// The debug panel's module: its tab settings, the panel factory, the three view-parameter
// controllers, the option lists with their router and the console's log ring.
class DebugPanelInstaller final : public Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    // Registers the panel's own three options.
    class Initializer final : public Core::IModuleInitializer {
    public:
        static constexpr const char* kTimeScale = "Time Scale";
        static constexpr const char* kVisibleButton = "Visible debug button";
        static constexpr const char* kVisibleConsole = "Visible debug console";

        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<DebugOptionsRouter> Router;
        std::shared_ptr<DebugPanelAlphaController> AlphaController;
        std::shared_ptr<DebugButtonVisibilityController> ButtonVisibility;
        std::shared_ptr<DebugConsolePopUpVisibilityController> ConsoleVisibility;

    private:
        Engine::World* world_ = nullptr;
    };
};

}  // namespace Thornvale::DebugPanel

#pragma once
#include <memory>
#include <string_view>

#include "framework/boot/module_installer.h"

namespace Engine {
class World;
}
namespace Thornvale::DebugPanel {
class DebugOptionsRouter;
}

namespace Bowfolk {

class IDebugSwitches;

// The game's own module and composition root: binds the game's settings, save components and
// application-wide services, declares the game's signals and binds the two game flows, in a
// fixed order. A binding whose subsystem is not written yet is a comment in its place.
class BowfolkInstaller final : public Thornvale::Core::ModuleInstaller {
public:
    // Where the game's settings assets live.
    static constexpr std::string_view SettingsPath = "Settings";

    // Adds the game's options to the debug panel, then waits a frame.
    class Initializer final : public Thornvale::Core::IModuleInitializer {
    public:
        // The names the options are shown and saved under.
        static constexpr std::string_view kOverlayOption = "Graphy enabled";
        static constexpr std::string_view kFocusEnemyOption = "Focus enemy";
        static constexpr std::string_view kTargetFrameRateOption = "Target Frame Rate";

        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<Thornvale::DebugPanel::DebugOptionsRouter> DebugOptionsRouter;
        std::shared_ptr<IDebugSwitches> DebugConfig;

    private:
        Engine::World* world_ = nullptr;
    };

    void InstallBindings(Engine::DiContainer& container) override;
    std::shared_ptr<Thornvale::Core::IModuleInitializer> moduleInitializer() override;
};

}  // namespace Bowfolk

#pragma once
#include <memory>
#include <string_view>

#include "engine/core/fwd.h"
#include "engine/routines/task.h"
#include "framework/boot/i_module_initializer.h"
#include "framework/boot/module_installer.h"
#include "persistence/configs/config_type_registry.h"
#include "persistence/configs/json_config_filler.h"

namespace Thornvale::Configs {

// The config module: the signal, the converter registry, the fetch switch, the filler, the
// cache, the pipeline, and every config asset in "Configs/" bound under its own type and
// IConfig. The config types are the known ones plus every ConfigTypeRegistry bound before it.
class ConfigsInstaller : public Core::ModuleInstaller {
public:
    static constexpr std::string_view ConfigsPath = "Configs/";

    explicit ConfigsInstaller(std::shared_ptr<const ConfigTypeRegistry> extraTypes = {})
        : extraTypes_(std::move(extraTypes)) {}
    void InstallBindings(Engine::DiContainer& container) override;
    std::shared_ptr<Core::IModuleInitializer> moduleInitializer() override;

    // Registers the value converters once the modules initialise, then waits one frame.
    class Initializer final : public Core::IModuleInitializer {
    public:
        void Inject(Engine::Injector& injector) override;
        Engine::Task<void> Prepare() override;

        std::shared_ptr<JsonConvertersRegistry> ConfigsConfigurator;

    private:
        Engine::World* world_ = nullptr;
    };

private:
    std::shared_ptr<const ConfigTypeRegistry> extraTypes_;
};

}  // namespace Thornvale::Configs

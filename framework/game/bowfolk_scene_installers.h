#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/installer.h"
#include "engine/scene/component_registry.h"
#include "framework/game/bowfolk_bindings.h"

namespace Bowfolk {

// A scene's installer of the game: its fields reference the scene's own objects, which its rows
// bind into the scene's container (below the application-wide one). The rows come from the
// layers that own the bound classes.
class BowfolkSceneInstaller : public Engine::Component, public Engine::Installer, public ISceneFields {
public:
    void Visit(Engine::FieldVisitor& visitor) override;
    Engine::GameObject* Field(std::string_view name) const override;
    // Points a field at an object (scene data does this through Visit).
    void SetField(std::string_view name, Engine::GameObject* object);

protected:
    explicit BowfolkSceneInstaller(std::vector<std::string> fieldNames);
    // Logs which rows wait for their subsystems.
    void Report(std::string_view installer, const std::vector<std::string_view>& missing) const;

private:
    std::vector<std::pair<std::string, Engine::Ref<Engine::GameObject>>> fields_;
};

// The loading scene's installer.
class BowfolkLoaderInstaller final : public BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(BowfolkLoaderInstaller)

public:
    BowfolkLoaderInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

// The islands map's installer.
class BowfolkIslandsInstaller final : public BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(BowfolkIslandsInstaller)

public:
    BowfolkIslandsInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

// The battle scene's installer.
class BowfolkMainInstaller final : public BowfolkSceneInstaller {
    BOWFOLK_COMPONENT(BowfolkMainInstaller)

public:
    BowfolkMainInstaller();
    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Bowfolk

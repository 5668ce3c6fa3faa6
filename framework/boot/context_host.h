#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"

namespace Bowfolk {

class SceneContextComponent;

// Brings up the injection contexts of a world. The application-wide context is made on first
// use from the object template "ProjectContext" (its installer components, the application
// installer among them, run in it) and lives for the rest of the run; scene contexts that run
// by themselves run when their scene has been built, before its objects' Awake, and every scene
// context is disposed before its scene's objects go. Create it before the first scene loads.
class ContextHost final : public Engine::WorldSystem {
public:
    static constexpr std::string_view kProjectContextTemplate = "ProjectContext";

    explicit ContextHost(Engine::World& world);
    ~ContextHost() override;

    // Bindings of the run (preferences, data directory) added to the application-wide
    // container before its installers; set before it is made.
    void SetProjectBindings(std::function<void(Engine::DiContainer&)> bind) {
        projectBindings_ = std::move(bind);
    }

    // The application-wide context, made and run when first asked for. A failure of its
    // installers propagates (the context stays made, not running).
    Engine::ProjectContext& RunProjectContext();
    // Null until it has been made.
    Engine::ProjectContext* projectContext() const { return project_.get(); }

    // Disposes every scene context, then the application-wide context. Idempotent.
    void Shutdown();

private:
    void MakeProjectContext();
    void OnSceneBuilt(Engine::Scene& scene);
    void OnSceneUnloading(Engine::Scene& scene);

    Engine::World& world_;
    std::unique_ptr<Engine::ProjectContext> project_;
    Engine::Ref<Engine::GameObject> projectObject_;
    std::function<void(Engine::DiContainer&)> projectBindings_;
    Engine::Connection built_;
    Engine::Connection unloading_;
};

}  // namespace Bowfolk

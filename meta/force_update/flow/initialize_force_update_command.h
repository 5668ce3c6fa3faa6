#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"
#include "meta/force_update/view/force_update_window.h"

namespace Engine {
class DiContainer;
class SignalBus;
class World;
}  // namespace Engine
namespace Thornvale::ForceUpdate {
class ForceUpdateConfig;
class ForceUpdateSave;
class ForceUpdateSystem;
}  // namespace Thornvale::ForceUpdate
namespace Bowfolk::ForceUpdate::Flow {

// The start-up step that asks an outdated app to update: it puts up the loading scene's update
// prompt and holds start-up until the player postpones it; a forced update holds it for good.
class InitializeForceUpdateCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    // The prompt was postponed: start-up goes on.
    void OnClosed();

    std::shared_ptr<Thornvale::ForceUpdate::ForceUpdateSystem> System;
    std::shared_ptr<Thornvale::ForceUpdate::ForceUpdateConfig> Config;
    std::shared_ptr<Thornvale::ForceUpdate::ForceUpdateSave> Save;
    std::shared_ptr<Engine::SignalBus> SignalBus;

    View::ForceUpdateWindow* currentWindow() const { return currentWindow_.Get(); }

protected:
    void Execute() override;

private:
    // The first prompt window of a loaded scene, active or not.
    View::ForceUpdateWindow* FindWindow() const;

    Engine::DiContainer* container_ = nullptr;
    Engine::World* world_ = nullptr;
    Engine::Ref<View::ForceUpdateWindow> currentWindow_;
    Engine::Connection closed_;
};

}  // namespace Bowfolk::ForceUpdate::Flow

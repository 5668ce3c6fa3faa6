#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine
namespace Thornvale::ForceUpdate {
class ForceUpdateSystem;
}

namespace Bowfolk::ForceUpdate {

// Tells the update system of every prompt shown, however it was put up.
class ForceUpdateSystemAdapter final : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Inject(Engine::Injector& injector);
    void Initialize() override;
    void Dispose() override;

    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<Thornvale::ForceUpdate::ForceUpdateSystem> System;

private:
    Engine::Connection shown_;
};

// The battle scene's adapter: one, made when the scene's context starts.
void BindForceUpdateSystemAdapter(Engine::DiContainer& container);

}  // namespace Bowfolk::ForceUpdate

#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class SignalBus;
}

namespace Bowfolk {

// The application's root object: disabled in the loading scene until the start-up has run the
// injection contexts; when it starts it fixes the run settings, keeps itself across scene
// loads and fires StartApp, once per run.
class AppRoot final : public Engine::Component {
    BOWFOLK_COMPONENT(AppRoot)

public:
    static constexpr int kTargetFrameRate = 60;

    void Inject(Engine::Injector& injector) override;

protected:
    void Start() override;

private:
    std::shared_ptr<Engine::SignalBus> signalBus_;
};

}  // namespace Bowfolk

#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProgressService;
class SlingshotAttemptStarter;
class SlingshotShooter;

// The least of the mode's attempt flow: a settled shot registers its distance and ends the level
// as completed or failed by the finish line, and 0.3 s later the mode is back on its menu; a
// launch without a ticket starts the aim over, so input never waits on an offer that is not
// there yet. Replaced by the flow controller of issue "Slingshot upgrades, tickets, the attempt
// from first touch to result, its rewards, and the mode's flow commands".
class SlingshotGameFlowController final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotGameFlowController)

public:
    static constexpr float ReturnToMenuDelay = 0.3f;

    struct Services {
        Engine::SignalBus* SignalBus = nullptr;
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter;
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParent;
        std::shared_ptr<ISlingshotLevelProgressService> Progress;
        std::shared_ptr<SlingshotAttemptStarter> Starter;
    };

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { services_ = std::move(services); }

    void OnSettled();
    void OnTicketOfferRequested();

protected:
    void Start() override;

private:
    Services services_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace SlingshotGame

#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk {
class LevelService;
}

namespace SlingshotGame {

class ISlingshotSceneLoader;

// The main game's way into the slingshot mode: shown once the mode is switched on and the main
// game has reached its unlock level (decided when it starts), it shows the player's tickets and
// its press enters the mode.
class GoToSlingshotGameButton final : public Engine::Component {
    BOWFOLK_COMPONENT(GoToSlingshotGameButton)

public:
    void Inject(Engine::Injector& injector) override;
    // Writes the ticket count in the wallet's short form.
    void RefreshTickets();
    void Enter();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    std::shared_ptr<ISlingshotSceneLoader> SceneLoader_;
    std::shared_ptr<Thornvale::Wallet::IWallet> Wallet_;
    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig_;
    std::shared_ptr<Bowfolk::LevelService> LevelService_;
    Engine::Ref<Engine::Text> ticketsCount_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
    Engine::Connection walletUpdated_;
};

}  // namespace SlingshotGame

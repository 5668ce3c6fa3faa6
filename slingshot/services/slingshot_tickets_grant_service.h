#pragma once
#include <memory>

#include "slingshot/contracts/i_slingshot_tickets_grant_service.h"

namespace Engine {
class Injector;
}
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

class SlingshotGameConfig;

// Pays the slingshot tickets of a won main-game level straight into the wallet, once the mode is
// on and the level reached its unlock.
class SlingshotTicketsGrantService final : public Bowfolk::ISlingshotTicketsGrantService {
public:
    struct Services {
        std::shared_ptr<SlingshotGameConfig> Config;
        std::shared_ptr<Thornvale::Wallet::IWallet> Wallet;
        std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig;
        std::shared_ptr<Bowfolk::LevelService> LevelService;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { s_ = std::move(services); }

    // Called before the main game moves past the level it won; a negative TicketsPerWin pays none.
    Thornvale::Wallet::Money OnLevelWon() override;

private:
    Services s_;
};

}  // namespace SlingshotGame
